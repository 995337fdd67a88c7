/*
 * Shows a category path as a chain of four nested items and writes the shown choices into a note's
 * levels. Init builds the chain; Fill then puts the names into the items and each level number
 * into the item's user data. A left press reads that number back, checks the level above in the
 * path Fill kept, and reports the pick through categoryPicked. ApplyToNoteCategories takes the
 * choices from the item texts, so it depends on the label format Fill writes.
 */
#include "panels/CategoryTreeCtrlImp.h"

#include "panels/CategoryImages.h"

#include <QMouseEvent>

namespace
{
constexpr int kLevels = 4;

// The second half of the image list stands for "<DO NOT MODIFY>": level 2 gives image 6 with that
// choice and image 2 with any other.
int ImageOf(int level, const QString& choice)
{
    return choice == DO_NOT_MODIFY_NAME ? level + kLevels : level;
}
} // namespace

CCategoryTreeCtrlImp::CCategoryTreeCtrlImp(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("1023"));
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The chain is always open: no branch marks.
    setStyleSheet(QStringLiteral("QTreeView::branch { image: none; }"));
}

CCategoryTreeCtrlImp::~CCategoryTreeCtrlImp() = default;

void CCategoryTreeCtrlImp::Init(QWidget* notify)
{
    m_pNotify = notify;
    m_Path.Reset(false);
    m_ImageList = CategoryImageList(kCategoryLevelBitmaps);
    BuildCategoryChain(*this, m_ImageList, SET_UNASSIGNED_NAME);
}

QTreeWidgetItem* CCategoryTreeCtrlImp::LevelItem(int level) const
{
    return CategoryChainItem(*this, level);
}

void CCategoryTreeCtrlImp::Fill(CNoteCategories path, int select)
{
    m_Path = path;
    clearSelection();
    for (int i = 0; i < kLevels; ++i)
    {
        QTreeWidgetItem* item = LevelItem(i);
        const CCategoryLevel* record = m_Path.GetLevelAt(i);
        // Items after the first gap keep the text and level they had before.
        if (!item || !record)
            break;
        item->setText(0, QStringLiteral("- ") + record->m_strName);
        item->setData(0, Qt::UserRole, record->m_nLevel);
        item->setIcon(0, m_ImageList.value(ImageOf(i, record->m_strName)));
        if (record->m_nLevel == select)
        {
            item->setSelected(true);
            setCurrentItem(item);
        }
    }
    expandAll();
}

// Works from the top down, because each level's resulting name is the parent of the next. For a
// note at A / B / C and the choices "<DO NOT MODIFY>", "X", "<DO NOT MODIFY>", the third level
// stays C but its parent becomes X.
bool CCategoryTreeCtrlImp::ApplyToNoteCategories(CNoteCategories& categories) const
{
    bool changed = false;
    // Starts empty, not unassigned: otherwise level 0 would count as lying below an unassigned
    // level and its own choice would be ignored.
    QString parent;
    for (int i = 0; i < kLevels; ++i)
    {
        CCategoryLevel* record = categories.FindLevel(i);
        const QTreeWidgetItem* item = LevelItem(i);
        if (!record || !item)
        {
            parent = UNASSIGNED_NAME;
            continue;
        }
        record->m_nLevel = i;
        record->m_strParentName = parent;
        if (parent == UNASSIGNED_NAME)
        {
            // Every level below an unassigned one is unassigned.
            record->m_strName = UNASSIGNED_NAME;
        }
        else
        {
            if (i == 0)
                record->m_strParentName = UNASSIGNED_NAME;
            // Drops the "- " that Fill puts before the name.
            const QString choice = item->text(0).trimmed().mid(2);
            if (choice == SET_UNASSIGNED_NAME)
            {
                record->m_strName = UNASSIGNED_NAME;
                changed = true;
            }
            else if (choice != DO_NOT_MODIFY_NAME)
            {
                record->m_strName = choice;
                changed = true;
            }
        }
        parent = record->m_strName;
    }
    return changed;
}

void CCategoryTreeCtrlImp::mousePressEvent(QMouseEvent* event)
{
    // Right presses do nothing, as in the other category trees.
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(point);
    if (item && point.x() > CategoryItemLabelRect(*this, item).right())
        item = nullptr;
    int picked = -1;
    clearSelection();
    if (item)
    {
        const int level = item->data(0, Qt::UserRole).toInt();
        const CCategoryLevel* above = m_Path.FindLevel(level - 1);
        // Level 0 has nothing above it; a deeper level stays open to picking below "<DO NOT
        // MODIFY>".
        if (level == 0 || (level > 0 && above && above->m_strName != SET_UNASSIGNED_NAME))
        {
            item->setSelected(true);
            setCurrentItem(item);
            picked = level;
        }
    }
    expandAll();
    // Emitted last, when the selection is settled, so a slot can call Fill without this handler
    // undoing it.
    emit categoryPicked(picked);
}

void CCategoryTreeCtrlImp::mouseReleaseEvent(QMouseEvent*) {}

void CCategoryTreeCtrlImp::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt delivers the second press of a quick pair as a double click; without this it would pick
    // nothing.
    mousePressEvent(event);
}
