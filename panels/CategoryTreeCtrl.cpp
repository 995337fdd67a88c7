#include "panels/CategoryTreeCtrl.h"

#include "mainwnd/NotesApp.h"
#include "panels/CategoryImages.h"
#include "widgets/LogFont.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>

namespace
{
constexpr int kLevels = 4;
constexpr int kDropDownHeight = 300;

const CCategoryTreeList& Forest()
{
    static const CCategoryTreeList none;
    return theApp ? theApp->m_CategoryForest : none;
}
} // namespace

CCategoryTreeCtrl::CCategoryTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    // Clicks never give the tree the focus: only the level combo takes it.
    setFocusPolicy(Qt::TabFocus);
}

CCategoryTreeCtrl::~CCategoryTreeCtrl()
{
    // The focus still moves while the base classes take the combo down.
    disconnect(m_focusWatch);
}

void CCategoryTreeCtrl::Init(QWidget* owner)
{
    m_pOwner = owner;
    // The editor initialises its tree at every showing: the indent is set
    // from the style's, never added to what the last showing left.
    resetIndentation();
    setIndentation(indentation() + 5);

    LOGFONT lf;
    lf.lfHeight = 17;
    lf.lfWeight = 700;
    setFont(LogFont::ToQFont(lf));

    if (!m_cboLevel)
    {
        m_cboLevel = new QComboBox(viewport());
        m_cboLevel->setObjectName(QStringLiteral("LevelCombo"));
        m_cboLevel->setProperty("controlId", int(IDC_LEVEL_COMBO));
        m_cboLevel->setEditable(true);
        m_cboLevel->setInsertPolicy(QComboBox::NoInsert);
        // A plain drop-down list: typing never completes a name by itself.
        m_cboLevel->setCompleter(nullptr);
        m_cboLevel->setPalette(QApplication::palette());
        m_cboLevel->hide();
        connect(m_cboLevel->lineEdit(), &QLineEdit::textEdited, this,
                &CCategoryTreeCtrl::OnCbnEditupdateCombo);
        connect(m_cboLevel, &QComboBox::activated, this, &CCategoryTreeCtrl::OnCbnSelchangeCombo);
        m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget* old, QWidget* now)
                               {
                                   if (IsComboWidget(old))
                                       OnCbnKillfocusCombo(now);
                               });
    }
    m_nEditedLevel = -1;
    m_Categories.Reset(false);

    m_ImageList = CategoryImageList(kCategoryLevelBitmaps);
    // The extra row height of the chain, kept small enough that the four
    // levels fit the editor's category box without scrolling.
    BuildCategoryChain(*this, m_ImageList, UNASSIGNED_NAME,
                       std::max(fontMetrics().height(), kCategoryImageSize.height()) + 5);
}

QTreeWidgetItem* CCategoryTreeCtrl::ChainItem(int position) const
{
    return CategoryChainItem(*this, position);
}

void CCategoryTreeCtrl::Fill(CNoteCategories categories)
{
    // Every level gets a record, so a note stored with fewer records (or
    // records that skip a level) shows and edits like any other.
    for (int level = 0; level < kLevels; ++level)
        if (!categories.FindLevel(level))
            categories.m_Levels.append(CCategoryLevel(level, UNASSIGNED_NAME, UNASSIGNED_NAME));
    m_Categories = categories;
    for (int position = 0; position < kLevels; ++position)
    {
        QTreeWidgetItem* item = ChainItem(position);
        if (!item)
            break;
        const CCategoryLevel* record = m_Categories.FindLevel(position);
        item->setText(0, QStringLiteral("- ") + record->m_strName);
        item->setData(0, Qt::UserRole, record->m_nLevel);
        item->setIcon(0, m_ImageList.value(record->IsAssigned() ? position : position + kLevels));
    }
    expandAll();
}

void CCategoryTreeCtrl::StoreLevels(CNoteCategories& out) const
{
    out.Reset(true);
    QString parent = UNASSIGNED_NAME;
    for (int position = 0; position < kLevels; ++position)
    {
        CCategoryLevel* record = out.FindLevel(position);
        if (!record)
        {
            parent = UNASSIGNED_NAME;
            continue;
        }
        // The names come from the working copy, not from the labels, so no
        // name is ever cut.
        record->m_nLevel = position;
        record->m_strParentName = parent;
        record->m_strName = m_Categories.LevelName(position).trimmed();
        if (record->m_strName.isEmpty())
            record->m_strName = UNASSIGNED_NAME;
        parent = record->m_strName;
    }
}

QString CCategoryTreeCtrl::ParentNameOf(int level) const
{
    if (level <= 0)
        return QString();
    const CCategoryLevel* record = m_Categories.FindLevel(level);
    QString parent = record ? record->m_strParentName : QString();
    if (parent.isEmpty() || parent == UNASSIGNED_NAME)
        parent = m_Categories.LevelName(level - 1);
    return parent;
}

void CCategoryTreeCtrl::ShowLevelCombo(int level)
{
    m_nEditedLevel = level;
    if (level < 0 || !m_cboLevel)
        return;
    const CCategoryLevel* record = m_Categories.FindLevel(level);
    if (!record)
        return;
    QStringList names = Forest().FillLevelCombo(level, ParentNameOf(level));
    // The list keeps its entries sorted as a sorted Windows combo does: by
    // name, ignoring case.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b)
                     { return a.compare(b, Qt::CaseInsensitive) < 0; });
    m_cboLevel->clear();
    m_cboLevel->addItems(names);
    const auto match =
        std::find_if(names.begin(), names.end(),
                     [&](const QString& n) { return n.startsWith(record->m_strName, Qt::CaseInsensitive); });
    if (match != names.end())
        m_cboLevel->setCurrentIndex(int(match - names.begin()));
    else
    {
        m_cboLevel->setCurrentIndex(-1);
        m_cboLevel->setEditText(record->m_strName);
    }
    m_cboLevel->setFocus(Qt::OtherFocusReason);
    // As a combo taking the focus does, the name is selected: typing replaces it.
    m_cboLevel->lineEdit()->selectAll();
}

QRect CCategoryTreeCtrl::LabelRect(const QTreeWidgetItem* item) const
{
    return CategoryItemLabelRect(*this, item);
}

void CCategoryTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    // Right clicks do nothing; a left click never selects an item.
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(point);
    HideCombo();
    m_nEditedLevel = -1;
    if (item)
    {
        const QRect row = visualItemRect(item);
        const QRect label = LabelRect(item);
        // On the icon or the label, not in the space to the right of it.
        if (point.x() < row.left() || point.x() > label.right())
            item = nullptr;
    }
    if (item)
    {
        const int level = item->data(0, Qt::UserRole).toInt();
        // A level can be chosen only below an assigned level.
        const CCategoryLevel* above = m_Categories.FindLevel(level - 1);
        if (level <= 0 || (above && above->IsAssigned()))
        {
            const QRect label = LabelRect(item);
            const int left = label.left();
            const int right = viewport()->width() - 5;
            m_cboLevel->setGeometry(left, label.top() + 1, std::max(40, right - left),
                                    m_cboLevel->sizeHint().height());
            m_cboLevel->setMaxVisibleItems(
                std::max(1, kDropDownHeight / std::max(1, m_cboLevel->fontMetrics().height() + 4)));
            m_cboLevel->show();
            m_cboLevel->raise();
            ShowLevelCombo(level);
        }
    }
    expandAll();
}

void CCategoryTreeCtrl::mouseReleaseEvent(QMouseEvent*) {}

void CCategoryTreeCtrl::mouseMoveEvent(QMouseEvent*) {}

void CCategoryTreeCtrl::mouseDoubleClickEvent(QMouseEvent*) {}

void CCategoryTreeCtrl::OnCbnEditupdateCombo(const QString& text)
{
    ChooseName(text);
}

void CCategoryTreeCtrl::OnCbnSelchangeCombo(int index)
{
    if (index < 0)
        return;
    ChooseName(m_cboLevel->itemText(index));
}

void CCategoryTreeCtrl::ChooseName(QString text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return;
    CCategoryLevel* record = m_Categories.FindLevel(m_nEditedLevel);
    if (!record)
        return;
    if (record->m_strName != text)
        m_Categories.ResetLevelsAbove(m_nEditedLevel);
    m_Categories.FindLevel(m_nEditedLevel)->m_strName = text;
    Fill(m_Categories);
}

bool CCategoryTreeCtrl::IsComboWidget(const QWidget* widget) const
{
    if (!widget || !m_cboLevel)
        return false;
    // The open drop-down list is a window of its own.
    return widget == m_cboLevel || m_cboLevel->isAncestorOf(widget) ||
           widget->window() == m_cboLevel->view()->window();
}

void CCategoryTreeCtrl::OnCbnKillfocusCombo(QWidget* now)
{
    if (m_cboLevel && m_cboLevel->isVisible() && !IsComboWidget(now))
        HideCombo();
}

void CCategoryTreeCtrl::HideCombo()
{
    if (m_cboLevel)
        m_cboLevel->hide();
}
