/*
 * Lets the user edit a category forest through a tree, by context menu or by dragging. A command
 * changes m_Forest first, and the items are then updated or rebuilt from it; items refer to
 * categories by id. Init has to run before Fill, since it sets the images and row height that new
 * items use. The mouse handlers replace the base tree's: a press notes an item, a move may start a
 * drag, and a release toggles the item or drops it through EndDrag and FinishDrop. Item pointers
 * kept between events have to be cleared when their items are deleted.
 */
#include "panels/EditCategoriesCtrl.h"

#include "panels/CategoryImages.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace
{
// All three roles sit on column 0. The name is kept apart from the visible text, so that sorting
// does not see the note count or the " >>".
constexpr int kIdRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kNameRole = Qt::UserRole + 2;
// Levels 1 to 4 with notes, the same without notes, then the dragged item.
const QList<int> kImageBitmaps = {136, 137, 138, 139, 141, 142, 143, 144, 156};
// Marks a closed top-level category that has subcategories; UpdateSuffix adds and removes it.
const QString kSuffix = QStringLiteral(" >>");

void Warn(const QString& text, const QString& caption)
{
    Prompts().MessageBox(text, caption, PromptButtons::Ok, PromptIcon::Warning);
}

void DuplicateNameMessage()
{
    Warn(QStringLiteral("There is already a category at this level with the same name."),
         QStringLiteral("Invalid Category Name"));
}
} // namespace

CEditCategoriesCtrl::CEditCategoriesCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Names change only through RenameCategory and its prompt, not by typing in the row.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Dragging is the tree's own, with the mouse: the forest decides every drop.
    setDragEnabled(false);
    // Opening and closing belongs to mouseReleaseEvent; the built-in double click would toggle a
    // second time.
    setExpandsOnDoubleClick(false);
    // However a category opens or closes (click, keyboard, drag), its " >>" follows.
    connect(this, &QTreeWidget::itemExpanded, this, &CEditCategoriesCtrl::UpdateSuffix);
    connect(this, &QTreeWidget::itemCollapsed, this, &CEditCategoriesCtrl::UpdateSuffix);
}

CEditCategoriesCtrl::~CEditCategoriesCtrl() = default;

void CEditCategoriesCtrl::Init(QWidget* owner)
{
    // Meant to run once, before Fill: a second call would widen the indentation by another 8
    // pixels.
    m_pOwner = owner;
    delete m_pDragImage;
    m_pDragImage = nullptr;
    m_bDragging = false;
    setIndentation(indentation() + 8);
    m_Forest.RemoveAll();
    m_ImageList = CategoryImageList(kImageBitmaps);
    setIconSize(kCategoryImageSize);
    // The taller of text and image plus 15 pixels: if the font is the taller at 16, rows are 31
    // high.
    m_nRowHeight = std::max(fontMetrics().height(), kCategoryImageSize.height()) + 15;
    QPalette colours = palette();
    colours.setColor(QPalette::Text, Qt::white);
    setPalette(colours);
}

void CEditCategoriesCtrl::Fill(CCategoryTreeList forest, COLORREF background)
{
    QPalette colours = palette();
    for (auto role : {QPalette::Base, QPalette::Window})
        colours.setColor(role, ColorFromColorref(background));
    setPalette(colours);
    m_Forest = forest;
    // clear() below deletes the items these point to, so they are dropped first.
    m_hDragItem = m_hDropTarget = m_hLastExpanded = m_hDropHilite = m_hPressed = nullptr;
    clearSelection();
    setCurrentItem(nullptr);
    clear();
    for (const CCategoryNode& tree : m_Forest)
        InsertNode(tree, nullptr);
    SortTopLevel();
    // InsertNode writes labels without the suffix, and only now are the children in place that
    // decide whether one is needed.
    for (int i = 0; i < topLevelItemCount(); ++i)
        UpdateSuffix(topLevelItem(i));
}

// ---- items -------------------------------------------------------------------

int CEditCategoriesCtrl::NodeIdOf(const QTreeWidgetItem* item)
{
    // Gives -1 for no item, so callers can pass currentItem() or a parent that may be null.
    return item ? item->data(0, kIdRole).toInt() : -1;
}

int CEditCategoriesCtrl::ImageOf(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kImageRole).toInt() : -1;
}

QString CEditCategoriesCtrl::LabelOf(const CCategoryNode& node) const
{
    // Three notes in "Work" give "Work (3)"; with none, the name stands alone.
    const int count = node.GetNotesAtThisLevel().GetCount();
    return count > 0 ? QStringLiteral("%1 (%2)").arg(node.m_strName).arg(count) : node.m_strName;
}

int CEditCategoriesCtrl::ImageOfNode(const CCategoryNode& node) const
{
    // An index into kImageBitmaps. Depth 1 with notes gives 1, bitmap 137; without notes it gives
    // 1 + 4 = 5, bitmap 142. Depths beyond 3 share the level 4 picture.
    return std::min(node.GetDepth(), 3) + (node.m_NoteIds.GetCount() == 0 ? 4 : 0);
}

void CEditCategoriesCtrl::SetImage(QTreeWidgetItem* item, int image)
{
    // The number is stored beside the icon so that ImageOf can read it back when a drag has to
    // restore it.
    item->setData(0, kImageRole, image);
    item->setIcon(0, m_ImageList.value(image));
}

// Inserts the node and, by recursion, everything below it. topIndex matters only without a parent:
// RebuildTopLevelTree uses it to put a tree back in its old place, while -1 or less appends.
QTreeWidgetItem* CEditCategoriesCtrl::InsertNode(const CCategoryNode& node, QTreeWidgetItem* parent,
                                                 int topIndex)
{
    auto* item = new QTreeWidgetItem;
    item->setData(0, kIdRole, node.m_nId);
    item->setData(0, kNameRole, node.m_strName);
    item->setText(0, LabelOf(node));
    item->setSizeHint(0, QSize(1, m_nRowHeight));
    SetImage(item, ImageOfNode(node));
    if (parent)
        parent->addChild(item);
    else if (topIndex >= 0)
        insertTopLevelItem(std::min(topIndex, topLevelItemCount()), item);
    else
        addTopLevelItem(item);
    for (const CCategoryNode& child : node.m_Children)
        InsertNode(child, item);
    // Sorted once all children are in; each deeper level was sorted by its own call.
    SortChildren(item);
    return item;
}

// Sorts one level only: the children of parent, or the top-level items when parent is null.
void CEditCategoriesCtrl::SortChildren(QTreeWidgetItem* parent)
{
    // Alphabetical by name, ignoring case, as the tree sorts its items.
    QList<QTreeWidgetItem*> items;
    // Filled only for top-level items, in step with items.
    QList<bool> expanded;
    if (parent)
        items = parent->takeChildren();
    else
        while (topLevelItemCount() > 0)
        {
            expanded.append(topLevelItem(0)->isExpanded());
            items.append(takeTopLevelItem(0));
        }
    // Positions are sorted rather than the items, so that items and expanded keep matching
    // indexes. The names b, A, c give the order 1, 0, 2.
    QList<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    // Stable, so names that differ only in case keep their present order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b)
                     {
                         return items[a]
                                    ->data(0, kNameRole)
                                    .toString()
                                    .compare(items[b]->data(0, kNameRole).toString(), Qt::CaseInsensitive) <
                                0;
                     });
    for (int i : order)
    {
        if (parent)
            parent->addChild(items[i]);
        else
        {
            addTopLevelItem(items[i]);
            // Taking an item out of the tree forgets whether it was open.
            items[i]->setExpanded(expanded[i]);
        }
    }
}

// Builds the label anew from the category instead of editing the text, so an earlier suffix falls
// away. A closed top-level "Work (3)" with subcategories reads "Work (3) >>"; a nested item never
// gets the suffix.
void CEditCategoriesCtrl::UpdateSuffix(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const CCategoryNode* node = m_Forest.FindById(NodeIdOf(item));
    QString label = node ? LabelOf(*node) : item->text(0);
    if (!item->parent() && item->childCount() > 0 && !item->isExpanded())
        label += kSuffix;
    item->setText(0, label);
}

void CEditCategoriesCtrl::UpdateItemText(QTreeWidgetItem* item, bool withAncestors)
{
    // Without withAncestors the loop ends after the first item; with it, it climbs to the top
    // level. A null item does nothing, which callers use when a lookup finds no item.
    for (; item; item = withAncestors ? item->parent() : nullptr)
    {
        if (const CCategoryNode* node = m_Forest.FindById(NodeIdOf(item)))
        {
            item->setData(0, kNameRole, node->m_strName);
            SetImage(item, ImageOfNode(*node));
        }
        UpdateSuffix(item);
    }
}

QTreeWidgetItem* CEditCategoriesCtrl::TopLevelOf(QTreeWidgetItem* item)
{
    while (item && item->parent())
        item = item->parent();
    return item;
}

// Strict: an item is not its own ancestor, so callers that need that case test for equality too. A
// null item gives false.
bool CEditCategoriesCtrl::IsAncestorOf(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* item)
{
    for (const QTreeWidgetItem* i = item ? item->parent() : nullptr; i; i = i->parent())
        if (i == ancestor)
            return true;
    return false;
}

// Replaces the whole top-level tree that contains item with fresh items made from the forest. Item
// pointers into that tree are invalid afterwards, so callers look items up again by id. Returns
// null when the category is gone from the forest.
QTreeWidgetItem* CEditCategoriesCtrl::RebuildTopLevelTree(QTreeWidgetItem* item)
{
    QTreeWidgetItem* top = TopLevelOf(item);
    if (!top)
        return nullptr;
    // Place and id are read now, because top is deleted below.
    const int index = indexOfTopLevelItem(top);
    const int id = NodeIdOf(top);
    // Held pointers into this tree would dangle after the delete; those into other trees stay.
    for (QTreeWidgetItem** held :
         {&m_hDragItem, &m_hDropTarget, &m_hLastExpanded, &m_hDropHilite, &m_hPressed})
        if (*held && (*held == top || IsAncestorOf(top, *held)))
            *held = nullptr;
    delete top;
    const CCategoryNode* node = m_Forest.FindById(id);
    if (!node)
        return nullptr;
    QTreeWidgetItem* rebuilt = InsertNode(*node, nullptr, index);
    UpdateSuffix(rebuilt);
    return rebuilt;
}

// Searches depth first, starting with top itself.
QTreeWidgetItem* CEditCategoriesCtrl::FindItemInTree(QTreeWidgetItem* top, int id) const
{
    if (!top)
        return nullptr;
    if (NodeIdOf(top) == id)
        return top;
    for (int i = 0; i < top->childCount(); ++i)
        if (QTreeWidgetItem* found = FindItemInTree(top->child(i), id))
            return found;
    return nullptr;
}

QTreeWidgetItem* CEditCategoriesCtrl::FindItemById(int id) const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (QTreeWidgetItem* found = FindItemInTree(topLevelItem(i), id))
            return found;
    return nullptr;
}

void CEditCategoriesCtrl::ExpandPathTo(QTreeWidgetItem* item)
{
    if (!item)
        return;
    // Only the ancestors are opened here; the next call opens the item and everything below it.
    for (QTreeWidgetItem* i = item->parent(); i; i = i->parent())
        i->setExpanded(true);
    expandRecursively(indexFromItem(item));
    UpdateSuffix(TopLevelOf(item));
}

// A null item leaves the tree with no selection and no current item. The menu commands act on
// currentItem(), so this also decides what they work on.
void CEditCategoriesCtrl::SelectOnly(QTreeWidgetItem* item)
{
    clearSelection();
    setCurrentItem(item);
    if (item)
        item->setSelected(true);
}

// Takes an id rather than an item, so it can be called right after a rebuild has replaced the
// items. An unknown id changes nothing.
void CEditCategoriesCtrl::ShowItem(int id)
{
    QTreeWidgetItem* item = FindItemById(id);
    if (!item)
        return;
    ExpandPathTo(item);
    SelectOnly(item);
    scrollToItem(item);
}

void CEditCategoriesCtrl::SetDropHilite(QTreeWidgetItem* item)
{
    if (m_hDropHilite == item)
        return;
    // An empty brush returns the old row to its normal background. m_hDropHilite therefore has to
    // point to a living item or be null.
    if (m_hDropHilite)
        m_hDropHilite->setBackground(0, QBrush());
    m_hDropHilite = item;
    if (item)
        item->setBackground(0, palette().brush(QPalette::Highlight));
}

QRect CEditCategoriesCtrl::LabelRect(const QTreeWidgetItem* item) const
{
    return CategoryItemLabelRect(*this, item);
}

QTreeWidgetItem* CEditCategoriesCtrl::HitItem(const QPoint& point) const
{
    QTreeWidgetItem* item = itemAt(point);
    if (!item)
        return nullptr;
    const QRect row = visualItemRect(item);
    // A hit runs from the left of the item's row to the end of its label. The space to the right
    // of the label counts as empty, both for clicks and for drops.
    return point.x() >= row.left() && point.x() <= LabelRect(item).right() ? item : nullptr;
}

// ---- mouse ---------------------------------------------------------------------

void CEditCategoriesCtrl::mousePressEvent(QMouseEvent* event)
{
    // The base handler is not called, so the tree's own selecting and toggling on a press does not
    // happen.
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::RightButton)
        OnRButtonDown(point);
    else if (event->button() == Qt::LeftButton)
        OnLButtonDown(point);
}

void CEditCategoriesCtrl::OnLButtonDown(const QPoint& point)
{
    QTreeWidgetItem* item = HitItem(point);
    // Null for a press on empty space, which then starts no drag and toggles nothing on release.
    m_hPressed = item;
    m_ptPressed = point;
    // Elsewhere the click does nothing.
    if (item)
        SelectOnly(item);
}

void CEditCategoriesCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Small movements stay a click; the drag starts once the pointer has gone the platform's drag
    // distance from the press.
    if (!m_bDragging && m_hPressed && (event->buttons() & Qt::LeftButton) &&
        (point - m_ptPressed).manhattanLength() >= QApplication::startDragDistance())
        OnTvnBegindrag(m_hPressed, point);
    // Runs for the move that started the drag too, so target and highlight are right from the
    // first event.
    if (m_bDragging)
        OnMouseMove(point);
}

void CEditCategoriesCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_bDragging)
        EndDrag();
    else if (m_hPressed)
    {
        // A click without a drag opens or closes the category.
        m_hPressed->setExpanded(!m_hPressed->isExpanded());
        UpdateSuffix(m_hPressed);
    }
    // Cleared after a drop as well as a click, so the next move cannot start a drag from this
    // press.
    m_hPressed = nullptr;
}

// Swallowed on purpose: the second press arrives as this event and sets no m_hPressed, so the
// second release does nothing and a double click toggles just once.
void CEditCategoriesCtrl::mouseDoubleClickEvent(QMouseEvent*) {}

void CEditCategoriesCtrl::keyPressEvent(QKeyEvent* event)
{
    // Esc ends a drag where it began; only without a drag does it close the dialog.
    if (m_bDragging && event->key() == Qt::Key_Escape)
    {
        StopTracking();
        PutBack();
        // The button may still be down: without this, the next move would start a new drag and the
        // release would toggle the category.
        m_hPressed = nullptr;
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

int CEditCategoriesCtrl::TrackPopupMenu(QMenu& menu, const QPoint& globalPos)
{
    // Gives the id stored in the chosen action, or 0 when the menu is closed without a choice,
    // which matches no command.
    const QAction* chosen = menu.exec(globalPos);
    return chosen ? chosen->data().toInt() : 0;
}

void CEditCategoriesCtrl::OnRButtonDown(const QPoint& point)
{
    QMenu menu(this);
    const auto add = [&menu](const QString& text, int id) { menu.addAction(text)->setData(id); };
    QTreeWidgetItem* item = HitItem(point);
    if (item)
    {
        // The commands read currentItem(), so the clicked category has to be selected before the
        // menu opens.
        SelectOnly(item);
        const CCategoryNode* node = m_Forest.FindById(NodeIdOf(item));
        // The unassigned category gets no menu; it cannot be renamed, deleted or given
        // subcategories.
        if (!node || node->m_nId == UNASSIGNED_ID)
            return;
        add(QStringLiteral("Rename Category"), ID_EDITCAT_RENAME);
        menu.addSeparator();
        // Depth counts from 0, so levels 1 to 3 can take a subcategory and level 4 cannot.
        if (node->GetDepth() < 3)
            add(QStringLiteral("Create New Subcategory"), ID_EDITCAT_NEW_SUB);
        add(QStringLiteral("Delete Category"), ID_EDITCAT_DELETE);
    }
    else
    {
        SelectOnly(nullptr);
        add(QStringLiteral("Create New Level 1 Category"), ID_EDITCAT_NEW_LEVEL1);
    }
    switch (TrackPopupMenu(menu, viewport()->mapToGlobal(point)))
    {
    case ID_EDITCAT_NEW_LEVEL1:
        CreateLevel1Category();
        break;
    case ID_EDITCAT_NEW_SUB:
        CreateSubcategory();
        break;
    case ID_EDITCAT_DELETE:
        DeleteCategory();
        break;
    case ID_EDITCAT_RENAME:
        RenameCategory();
        break;
    default:
        break;
    }
}

// ---- menu commands ---------------------------------------------------------------

void CEditCategoriesCtrl::CreateLevel1Category()
{
    QString name;
    if (!Prompts().GetText(QStringLiteral("New Level 1 Category"), QString(), name) ||
        name.trimmed().isEmpty())
    {
        SelectOnly(nullptr);
        return;
    }
    name = name.trimmed();
    // An id not in the forest asks about the level-1 names.
    if (m_Forest.NameExistsAtLevel(-1, name))
    {
        DuplicateNameMessage();
        SelectOnly(nullptr);
        return;
    }
    // The node goes in with id 0; the id that AddTree returns is the one used from here on.
    const int id = m_Forest.AddTree(CCategoryNode(0, name));
    const CCategoryNode* node = m_Forest.FindById(id);
    if (!node)
        return;
    QTreeWidgetItem* item = InsertNode(*node, nullptr);
    SortTopLevel();
    SelectOnly(item);
    scrollToItem(item);
}

void CEditCategoriesCtrl::CreateSubcategory()
{
    CCategoryNode* parent = m_Forest.FindById(NodeIdOf(currentItem()));
    if (!parent || parent->m_nId == UNASSIGNED_ID || parent->GetDepth() >= 3)
        return;
    QString name;
    // The parent's level is its depth + 1 and the child's one more: a parent at depth 1 asks for a
    // "New Level 3 Category".
    const QString caption = QString::asprintf("New Level %d Category", parent->GetDepth() + 2);
    if (!Prompts().GetText(caption, QString(), name) || name.trimmed().isEmpty())
        return;
    name = name.trimmed();
    // NameExistsAtLevel takes the id of a category on the level to search, so the first child
    // stands for the siblings. Without children only the reserved names are checked.
    const CCategoryNode* first = parent->GetChildAt(0);
    if (CCategoryTreeList::IsReservedName(name) || (first && m_Forest.NameExistsAtLevel(first->m_nId, name)))
    {
        DuplicateNameMessage();
        return;
    }
    const int id = m_Forest.GetMaxId() + 1;
    const int parentId = parent->m_nId;
    if (!parent->InsertSubtree(CCategoryNode(id, name)))
        return;
    // The new category has no item yet; the rebuild creates it, and ShowItem then finds it by id.
    RebuildTopLevelTree(FindItemById(parentId));
    ShowItem(id);
}

void CEditCategoriesCtrl::RenameCategory()
{
    QTreeWidgetItem* item = currentItem();
    const CCategoryNode* node = m_Forest.FindById(NodeIdOf(item));
    if (!node || node->m_nId == UNASSIGNED_ID)
        return;
    // The prompt starts from the present name.
    QString name = node->m_strName;
    if (!Prompts().GetText(QStringLiteral("Rename Category"), QString(), name) || name.trimmed().isEmpty())
        return;
    if (!m_Forest.RenameCategory(node->m_nId, name.trimmed()))
        return;
    UpdateItemText(item);
    if (!item->parent())
        SortTopLevel();
    else
        SortChildren(item->parent());
    // SortChildren takes items out and adds them again, so the selection is set afresh afterwards.
    SelectOnly(item);
    scrollToItem(item);
}

void CEditCategoriesCtrl::DeleteCategory()
{
    QTreeWidgetItem* item = currentItem();
    const CCategoryNode* node = m_Forest.FindById(NodeIdOf(item));
    if (!node || node->m_nId == UNASSIGNED_ID)
        return;
    const QString text =
        QString::asprintf("Do you wish to delete the Level %d category \"%s\", and all its subcategories?",
                          node->GetDepth() + 1, node->m_strName.toUtf8().constData());
    if (Prompts().MessageBox(text, QStringLiteral("Delete Category?"), PromptButtons::YesNo,
                             PromptIcon::Question) != IDYES)
        return;
    // Copied before the forest changes, since node may not outlive the deletion.
    const int id = node->m_nId;
    if (!node->m_pParent)
    {
        // Deleting a level 1 category goes through the unassigned category, whose label and
        // picture are refreshed below. A refusal leaves the items untouched.
        if (!m_Forest.UnassignCategoryNotes(id, false))
            return;
        QTreeWidgetItem* unassigned = nullptr;
        for (int i = 0; i < topLevelItemCount() && !unassigned; ++i)
            if (NodeIdOf(topLevelItem(i)) == UNASSIGNED_ID)
                unassigned = topLevelItem(i);
        UpdateItemText(unassigned);
        // The deleted item must not remain as the pressed one.
        if (m_hPressed == item)
            m_hPressed = nullptr;
        delete item;
        ShowItem(UNASSIGNED_ID);
        return;
    }
    // Read before the deletion, because the parent is reached through node.
    const int parentId = node->m_pParent->m_nId;
    if (!m_Forest.DeleteCategory(id))
        return;
    // item still stands in the tree although its category is gone, so it can lead to the top-level
    // tree to rebuild. The rebuild deletes it.
    RebuildTopLevelTree(item);
    ShowItem(parentId);
}

// ---- dragging ------------------------------------------------------------------------

void CEditCategoriesCtrl::OnTvnBegindrag(QTreeWidgetItem* item, const QPoint& point)
{
    m_hDragItem = item;
    m_nMoveCount = 0;
    m_hDropTarget = nullptr;
    m_hLastExpanded = nullptr;
    m_bDragging = true;

    // The drag image: the item's picture, following the pointer.
    const QRect rect = visualItemRect(item);
    // Rendered before SetImage below swaps the icon, so the moving picture shows the item as it
    // normally looks.
    QPixmap picture(rect.size());
    picture.fill(Qt::transparent);
    viewport()->render(&picture, QPoint(), QRegion(rect));
    delete m_pDragImage;
    m_pDragImage = new QLabel(viewport());
    // The label lies under the pointer and would otherwise receive the mouse events meant for the
    // viewport.
    m_pDragImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_pDragImage->setPixmap(picture);
    m_pDragImage->resize(picture.size());
    // Keeps the pointer 16 pixels right of and 13 below the picture's corner, the same offset as
    // in OnMouseMove.
    m_pDragImage->move(point - QPoint(16, 13));
    m_pDragImage->show();

    // Saved before the dragged picture replaces it; PutBack and EndDrag restore it from here.
    m_nSavedImage = ImageOf(item);
    SetImage(item, kDraggedImage);
    SetDropHilite(item);
    // The tree's mouse events arrive at its viewport: a grab on the tree itself
    // would take every move and the release away from the drag, and the
    // dialog's buttons with them.
    viewport()->grabMouse();
}

void CEditCategoriesCtrl::OnMouseMove(const QPoint& point)
{
    setFocus(Qt::MouseFocusReason);
    if (!m_bDragging || !m_hDragItem)
        return;
    if (m_pDragImage)
        m_pDragImage->hide();
    // The count starts at 0, so the first 11 moves of a drag set the picture again.
    if (m_nMoveCount <= 10)
    {
        SetImage(m_hDragItem, kDraggedImage);
        ++m_nMoveCount;
    }

    QTreeWidgetItem* item = HitItem(point);
    if (item && item != m_hDragItem)
    {
        // Closes the top-level category hovered before, unless it contains the dragged item or the
        // one now under the pointer.
        if (m_hLastExpanded && m_hLastExpanded != item && !IsAncestorOf(m_hLastExpanded, m_hDragItem) &&
            !IsAncestorOf(m_hLastExpanded, item))
        {
            m_hLastExpanded->setExpanded(false);
            UpdateSuffix(m_hLastExpanded);
        }
        // Only top-level items are remembered, so passing over a subcategory does not change which
        // tree closes next.
        if (!item->parent())
            m_hLastExpanded = item;
        if (!item->isExpanded() && item->childCount() > 0)
        {
            item->setExpanded(true);
            UpdateSuffix(item);
        }
        m_hDropTarget = item;
        SetDropHilite(item);
    }
    else if (item == m_hDragItem && item)
    {
        // Over itself the dragged item becomes the target, which EndDrag treats as no move.
        SetDropHilite(nullptr);
        m_hDropTarget = m_hDragItem;
    }
    else
    {
        // Just right of a label: the category the pointer left closes again.
        const QPoint left = point - QPoint(90, 0);
        // With the pointer at x = 300 the test point is x = 210: a label that ends at 200 lets the
        // category close, one that ends at 250 keeps it open.
        QTreeWidgetItem* row = itemAt(left);
        if (row && left.x() > LabelRect(row).right() && m_hLastExpanded &&
            !IsAncestorOf(m_hLastExpanded, m_hDragItem))
        {
            m_hLastExpanded->setExpanded(false);
            UpdateSuffix(m_hLastExpanded);
            m_hLastExpanded = nullptr;
        }
        clearSelection();
        SetDropHilite(nullptr);
        // A null target means empty space, which EndDrag takes as a wish for a new level 1
        // category.
        m_hDropTarget = nullptr;
    }

    // Scrolls one step per mouse move, in the last 4 pixels at the bottom or at and above the top
    // edge. The grab delivers points outside the viewport too.
    QScrollBar* bar = verticalScrollBar();
    if (point.y() >= viewport()->height() - 4 && bar->value() < bar->maximum())
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    else if (point.y() <= 0 && bar->value() > bar->minimum())
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);

    if (m_pDragImage)
    {
        m_pDragImage->move(point - QPoint(16, 13));
        m_pDragImage->show();
        m_pDragImage->raise();
    }
}

// Ends a drag that changed nothing: the item gets its saved picture and the selection back, and
// the forest is not touched.
void CEditCategoriesCtrl::PutBack()
{
    if (m_hDragItem)
    {
        SetImage(m_hDragItem, m_nSavedImage);
        SelectOnly(m_hDragItem);
    }
    ForgetDrag();
}

// Ends the mouse side of a drag only. m_hDragItem and m_hDropTarget stay set, because EndDrag and
// PutBack still need them.
void CEditCategoriesCtrl::StopTracking()
{
    delete m_pDragImage;
    m_pDragImage = nullptr;
    m_hLastExpanded = nullptr;
    // Before any question of the drop: its box must get the mouse.
    if (QWidget::mouseGrabber() == viewport())
        viewport()->releaseMouse();
    m_bDragging = false;
}

void CEditCategoriesCtrl::ForgetDrag()
{
    m_hDragItem = m_hDropTarget = nullptr;
    SetDropHilite(nullptr);
}

void CEditCategoriesCtrl::EndDrag()
{
    StopTracking();
    QTreeWidgetItem* dragged = m_hDragItem;
    QTreeWidgetItem* target = m_hDropTarget;
    // Ids outlive the items, which may be deleted below; -1 as targetId stands for empty space.
    const int movedId = NodeIdOf(dragged);
    int targetId = target ? NodeIdOf(target) : -1;

    // Nothing to do on itself, its present parent or something below it. A top-level category
    // dropped on empty space ends here too, since its parent and the target are both null.
    if (!dragged || target == dragged || target == dragged->parent() || IsAncestorOf(dragged, target))
    {
        PutBack();
        return;
    }

    const bool wasUnassigned = movedId == UNASSIGNED_ID;
    const bool toEmptySpace = !target;
    const bool toUnassigned = targetId == UNASSIGNED_ID;
    const CCategoryNode* moved = m_Forest.FindById(movedId);
    bool done = moved != nullptr;
    // Only a subcategory reaches this question, as top-level ones were put back above.
    if (done && toEmptySpace && !wasUnassigned)
    {
        const QString text =
            QString::asprintf("Do you wish to create a new Level 1 category called \"%s\",\n "
                              "and move all its attached notes into it?",
                              moved->m_strName.toUtf8().constData());
        done = Prompts().MessageBox(text, QStringLiteral("Create New Level 1 Category?"),
                                    PromptButtons::YesNo, PromptIcon::Question) == IDYES;
    }
    if (done)
    {
        // Three kinds of drop: the unassigned category gives its notes to the target, a drop on
        // the unassigned category unassigns the moved one, and the rest is a move. MoveCategory
        // gets -1 for empty space.
        if (wasUnassigned)
            done = m_Forest.AssignUnassignedNotes(targetId);
        else if (toUnassigned)
            done = m_Forest.UnassignCategoryNotes(movedId, true);
        else
            done = m_Forest.MoveCategory(movedId, targetId);
    }
    // Reached when the user says no or the forest refuses the change; the beep tells the user that
    // nothing moved.
    if (!done)
    {
        PutBack();
        QApplication::beep();
        return;
    }

    // The unassigned item stays in the tree after its drop, so it has to lose the dragged picture.
    SetImage(dragged, m_nSavedImage);
    SetDropHilite(nullptr);
    // Read before the item is deleted; a top-level item gives -1.
    const int formerParentId = NodeIdOf(dragged->parent());
    if (!wasUnassigned)
    {
        if (m_hPressed == dragged || IsAncestorOf(dragged, m_hPressed))
            m_hPressed = nullptr;
        // Cleared with the delete, so nothing reaches the old item through it. FinishDrop makes
        // new items from the forest.
        m_hDragItem = nullptr;
        delete dragged;
    }
    FinishDrop(movedId, targetId, wasUnassigned, toEmptySpace, toUnassigned, formerParentId);
    ForgetDrag();
}

void CEditCategoriesCtrl::FinishDrop(int movedId, int targetId, bool wasUnassigned, bool toEmptySpace,
                                     bool toUnassigned, int formerParentId)
{
    // Refreshes the place the notes came from, up to its top level. A former parent of -1 finds no
    // item and updates nothing.
    UpdateItemText(FindItemById(wasUnassigned ? UNASSIGNED_ID : formerParentId), true);
    if (toEmptySpace)
    {
        if (const CCategoryNode* node = m_Forest.FindById(movedId))
        {
            InsertNode(*node, nullptr);
            SortTopLevel();
            ShowItem(movedId);
        }
        else
        {
            RebuildTopLevelTree(FindItemById(targetId));
            ShowItem(targetId);
        }
    }
    else if (toUnassigned)
    {
        // The moved item is already deleted, so only the unassigned category's own label and
        // picture need refreshing.
        UpdateItemText(FindItemById(UNASSIGNED_ID));
        ShowItem(UNASSIGNED_ID);
    }
    else
    {
        // Rebuilding the target's whole tree brings in the moved category together with its
        // subcategories.
        RebuildTopLevelTree(FindItemById(targetId));
        // The target is shown instead when only notes were assigned or the moved id is no longer
        // in the forest.
        const bool showMoved = !wasUnassigned && m_Forest.FindById(movedId);
        ShowItem(showMoved ? movedId : targetId);
    }
}
