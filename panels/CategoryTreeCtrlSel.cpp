#include "panels/CategoryTreeCtrlSel.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "panels/CategoryImages.h"
#include "panels/SideBarNoteActions.h"
#include "tools/CommandGate.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace
{
using Model = CCategorySelectionModel;

constexpr int kModelItemRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
const QColor kBackground(0, 0, 75);

// Draws an item as the tree shows it: its image, then its label, highlighted
// only behind the text while it is the hot or the selected item. Gives the
// places of image and label for the hit test too.
class CSelTreeDelegate : public QStyledItemDelegate
{
public:
    explicit CSelTreeDelegate(CCategoryTreeCtrlSel* tree) : QStyledItemDelegate(tree), m_pTree(tree) {}

    QStyleOptionViewItem Option(const QStyleOptionViewItem& base, const QModelIndex& index) const
    {
        QStyleOptionViewItem option = base;
        initStyleOption(&option, index);
        return option;
    }

    QRect IconRect(const QStyleOptionViewItem& option) const
    {
        const QStyle* style = option.widget ? option.widget->style() : nullptr;
        return style ? style->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, option.widget)
                     : QRect();
    }

    QRect LabelRect(const QStyleOptionViewItem& option) const
    {
        const QStyle* style = option.widget ? option.widget->style() : nullptr;
        if (!style)
            return {};
        QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, option.widget);
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1;
        text.setWidth(std::min(text.width(), option.fontMetrics.horizontalAdvance(option.text) + 2 * margin));
        return text;
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Twelve pixels taller than a plain item.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 12);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& base, const QModelIndex& index) const override
    {
        const QStyleOptionViewItem option = Option(base, index);
        const int item = index.data(kModelItemRole).toInt();
        const bool lit = item == m_pTree->HotItem() || (option.state & QStyle::State_Selected);
        const QRect icon = IconRect(option);
        option.icon.paint(painter, icon, option.decorationAlignment, QIcon::Normal);
        const QRect label = LabelRect(option);
        painter->save();
        if (lit)
            painter->fillRect(label, option.palette.highlight());
        painter->setPen(lit ? option.palette.color(QPalette::HighlightedText)
                            : option.palette.color(QPalette::Text));
        painter->setFont(option.font);
        painter->drawText(label, Qt::AlignCenter | Qt::TextSingleLine, option.text);
        painter->restore();
    }

private:
    CCategoryTreeCtrlSel* m_pTree;
};

const CSelTreeDelegate* DelegateOf(const QAbstractItemView* view)
{
    return static_cast<const CSelTreeDelegate*>(view->itemDelegate());
}
} // namespace

CCategoryTreeCtrlSel::CCategoryTreeCtrlSel(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("CCategoryTreeCtrlSel"));
    setColumnCount(1);
    setHeaderHidden(true);
    // Long labels scroll sideways rather than being cut short.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
    setSortingEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    setMouseTracking(true);
    setFrameShape(QFrame::StyledPanel);
    setItemDelegate(new CSelTreeDelegate(this));

    // Expansion changed by the keyboard or by scrolling an item into view.
    const auto follow = [this](QTreeWidgetItem* treeItem, bool expanded)
    {
        if (m_bSyncing)
            return;
        m_model.SetExpanded(ItemOf(treeItem), expanded);
        Sync();
    };
    connect(this, &QTreeWidget::itemExpanded, this, [follow](QTreeWidgetItem* i) { follow(i, true); });
    connect(this, &QTreeWidget::itemCollapsed, this, [follow](QTreeWidgetItem* i) { follow(i, false); });
}

void CCategoryTreeCtrlSel::Init(QWidget* page)
{
    m_pPage = page;
    setIndentation(indentation() + 4);
    // Levels 1 to 4 unmarked, then marked.
    m_images = CategoryImageList({170, 171, 172, 173, 174, 175, 176, 177});
    setIconSize(kCategoryImageSize);
    QPalette colours = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    {
        colours.setColor(group, QPalette::Base, kBackground);
        colours.setColor(group, QPalette::Window, kBackground);
        colours.setColor(group, QPalette::Text, Qt::white);
        colours.setColor(group, QPalette::WindowText, Qt::white);
    }
    setPalette(colours);
    setAutoFillBackground(true);
}

// ---- Filling and syncing ----

void CCategoryTreeCtrlSel::Fill(CCategoryTreeList forest, CIdList noteIds)
{
    m_nHotItem = -1;
    m_model.Fill(forest, noteIds, theApp ? theApp->m_UnassignedNoteIds : CIdList());
    BuildItems();
    if (isVisible())
        setFocus();
    ClearCaret();
    EnsureSelectionVisible();
}

void CCategoryTreeCtrlSel::BuildItems()
{
    m_bSyncing = true;
    clear();
    m_treeItems.assign(size_t(m_model.ItemCount()), nullptr);
    std::function<QTreeWidgetItem*(int)> make = [&](int item)
    {
        auto* treeItem = new QTreeWidgetItem;
        treeItem->setData(0, kModelItemRole, item);
        treeItem->setData(0, kImageRole, -1);
        m_treeItems[size_t(item)] = treeItem;
        for (int child : m_model.Children(item))
            treeItem->addChild(make(child));
        return treeItem;
    };
    QList<QTreeWidgetItem*> top;
    for (int item : m_model.TopLevelItems())
        top.append(make(item));
    addTopLevelItems(top);
    m_bSyncing = false;
    Sync();
}

void CCategoryTreeCtrlSel::Sync()
{
    m_bSyncing = true;
    for (int i = 0; i < m_model.ItemCount(); ++i)
    {
        QTreeWidgetItem* treeItem = m_treeItems[size_t(i)];
        const QString label = m_model.Label(i);
        if (treeItem->text(0) != label)
            treeItem->setText(0, label);
        const int image = m_model.Image(i);
        if (treeItem->data(0, kImageRole).toInt() != image)
        {
            treeItem->setData(0, kImageRole, image);
            treeItem->setIcon(0, m_images.value(image));
        }
        if (treeItem->isExpanded() != m_model.IsExpanded(i))
            treeItem->setExpanded(m_model.IsExpanded(i));
    }
    m_bSyncing = false;
}

QTreeWidgetItem* CCategoryTreeCtrlSel::TreeItem(int item) const
{
    return item >= 0 && size_t(item) < m_treeItems.size() ? m_treeItems[size_t(item)] : nullptr;
}

int CCategoryTreeCtrlSel::ItemOf(const QTreeWidgetItem* treeItem) const
{
    return treeItem ? treeItem->data(0, kModelItemRole).toInt() : -1;
}

// ---- Geometry ----

QStyleOptionViewItem CCategoryTreeCtrlSel::ItemOption(int item) const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex index = indexFromItem(TreeItem(item));
    option.rect = visualRect(index);
    return DelegateOf(this)->Option(option, index);
}

QRect CCategoryTreeCtrlSel::IconRect(int item) const
{
    return TreeItem(item) ? DelegateOf(this)->IconRect(ItemOption(item)) : QRect();
}

QRect CCategoryTreeCtrlSel::LabelRect(int item) const
{
    return TreeItem(item) ? DelegateOf(this)->LabelRect(ItemOption(item)) : QRect();
}

CCategoryTreeCtrlSel::Hit CCategoryTreeCtrlSel::HitTest(const QPoint& point, int* item) const
{
    if (item)
        *item = -1;
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return Hit::Nowhere;
    const int hit = ItemOf(itemFromIndex(index));
    const QRect row = visualRect(index);
    if (point.x() < row.left())
    {
        // The expand button stands in the indent just before the item.
        if (!m_model.HasChildren(hit) || point.x() < row.left() - indentation())
            return Hit::Nowhere;
        if (item)
            *item = hit;
        return Hit::Button;
    }
    Hit where = Hit::Nowhere;
    if (IconRect(hit).contains(point))
        where = Hit::Icon;
    else if (LabelRect(hit).contains(point))
        where = Hit::Label;
    if (item && where != Hit::Nowhere)
        *item = hit;
    return where;
}

bool CCategoryTreeCtrlSel::IsAboveFirstVisible(int item) const
{
    const QTreeWidgetItem* treeItem = TreeItem(item);
    return treeItem && visualItemRect(treeItem).top() < 0;
}

void CCategoryTreeCtrlSel::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    // A light triangle in the indent before an item with subcategories: the
    // style's own would be dark on the dark background.
    const int item = ItemOf(itemFromIndex(index));
    if (item < 0 || !m_model.HasChildren(item))
        return;
    const int size = 8;
    const QRect box(rect.right() - indentation() + (indentation() - size) / 2, rect.center().y() - size / 2,
                    size, size);
    QPolygonF arrow;
    if (m_model.IsExpanded(item))
        arrow << box.topLeft() << QPointF(box.right() + 1, box.top())
              << QPointF(box.center().x() + 0.5, box.bottom());
    else
        arrow << box.topLeft() << QPointF(box.right(), box.center().y() + 0.5)
              << box.bottomLeft() + QPointF(0, 1);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(200, 210, 255));
    painter->drawPolygon(arrow);
    painter->restore();
}

// ---- Bringing things into view ----

void CCategoryTreeCtrlSel::ApplyTarget(const CCategorySelectionModel::ViewTarget& target)
{
    Sync();
    if (QTreeWidgetItem* scroll = TreeItem(target.scrollTo))
        scrollToItem(scroll);
    if (QTreeWidgetItem* caret = TreeItem(target.caret))
        setCurrentItem(caret);
    if (target.scrollLeft)
        horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void CCategoryTreeCtrlSel::EnsureSelectionVisible()
{
    ApplyTarget(m_model.EnsureSelectionVisible([this](int item) { return IsAboveFirstVisible(item); }));
}

void CCategoryTreeCtrlSel::ShowNote(int noteId)
{
    ApplyTarget(m_model.ShowNote(noteId, [this](int item) { return IsAboveFirstVisible(item); }));
}

void CCategoryTreeCtrlSel::ClearCaret()
{
    clearSelection();
    setCurrentIndex(QModelIndex());
}

// ---- Note actions ----

void CCategoryTreeCtrlSel::CollectNoteIds(CIdList& out, int item, bool withSubtree) const
{
    m_model.CollectNoteIds(out, item, withSubtree);
}

void CCategoryTreeCtrlSel::PrintNotes(int item, bool withSubtree)
{
    CIdList ids;
    CollectNoteIds(ids, item, withSubtree);
    CSideBarNoteActions::PrintNotes(ids);
}

void CCategoryTreeCtrlSel::ExportNotes(int item, bool withSubtree)
{
    CIdList ids;
    CollectNoteIds(ids, item, withSubtree);
    CSideBarNoteActions::ExportNotes(ids);
}

void CCategoryTreeCtrlSel::DeleteNotes(int item, bool withSubtree)
{
    CIdList ids;
    CollectNoteIds(ids, item, withSubtree);
    CSideBarNoteActions::DeleteNotes(this, ids);
}

void CCategoryTreeCtrlSel::RunNoteAction(CCategorySelectionModel::NoteAction action, int item,
                                         bool withSubtree)
{
    switch (action)
    {
    case Model::NoteAction::Print:
        PrintNotes(item, withSubtree);
        break;
    case Model::NoteAction::Export:
        ExportNotes(item, withSubtree);
        break;
    case Model::NoteAction::Delete:
        DeleteNotes(item, withSubtree);
        break;
    case Model::NoteAction::None:
        break;
    }
}

// ---- Mouse ----

CMainFrame* CCategoryTreeCtrlSel::Frame() const
{
    if (auto* frame = qobject_cast<CMainFrame*>(window()))
        return frame;
    return theApp ? theApp->MainFrame() : nullptr;
}

void CCategoryTreeCtrlSel::HandOver()
{
    if (CMainFrame* frame = Frame())
        frame->ApplyViewList(m_model.Selection());
    setFocus();
    ClearCaret();
}

void CCategoryTreeCtrlSel::mousePressEvent(QMouseEvent* event)
{
    // Clicks never select items: the tree's own handling is left out.
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(point);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(point, event->globalPosition().toPoint());
    event->accept();
}

void CCategoryTreeCtrlSel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void CCategoryTreeCtrlSel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(event->position().toPoint());
    event->accept();
}

void CCategoryTreeCtrlSel::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->position().toPoint());
    if (event->buttons() == Qt::NoButton)
        QTreeWidget::mouseMoveEvent(event);
}

void CCategoryTreeCtrlSel::leaveEvent(QEvent* event)
{
    SetHotItem(-1);
    QTreeWidget::leaveEvent(event);
}

void CCategoryTreeCtrlSel::OnLButtonDown(const QPoint& point)
{
    CCommandGate& gate = CCommandGate::Instance();
    if (gate.IsBusy())
        return;
    const CCommandGate::Hold command(CCommandGate::Holder::Command);
    int item = -1;
    switch (HitTest(point, &item))
    {
    case Hit::Icon:
        m_model.ClickIcon(item);
        break;
    case Hit::Label:
        m_model.ClickLabel(item);
        break;
    case Hit::Button:
        m_model.SetExpanded(item, !m_model.IsExpanded(item));
        break;
    case Hit::Nowhere:
        break;
    }
    Sync();
    HandOver();
}

void CCategoryTreeCtrlSel::OnLButtonDblClk(const QPoint& point)
{
    if (CCommandGate::Instance().IsBusy())
        return;
    int item = -1;
    if (HitTest(point, &item) == Hit::Label)
    {
        m_model.DoubleClickLabel(item);
        Sync();
    }
}

void CCategoryTreeCtrlSel::OnRButtonDown(const QPoint& point, const QPoint& global)
{
    CCommandGate& gate = CCommandGate::Instance();
    if (gate.IsBusy())
        return;
    const CCommandGate::Hold command(CCommandGate::Holder::Command);
    int item = -1;
    const Hit hit = HitTest(point, &item);
    const bool onItem = hit == Hit::Icon || hit == Hit::Label;
    if (!onItem)
        item = -1;
    SetHotItem(item);

    QMenu menu(this);
    for (const Model::MenuEntry& entry : onItem ? m_model.ItemMenu(item) : Model::SpaceMenu())
    {
        if (entry.id == 0)
            menu.addSeparator();
        else
            menu.addAction(entry.text)->setData(entry.id);
    }
    const QPointer<CCategoryTreeCtrlSel> alive(this);
    const QAction* chosen = menu.exec(global);
    if (!alive)
        return;
    SetHotItem(-1);
    const int id = chosen ? chosen->data().toInt() : 0;
    if (id != 0)
    {
        bool withSubtree = false;
        const Model::NoteAction action = m_model.RunCommand(item, id, &withSubtree);
        Sync();
        // A delete rebuilds the tree through the side bar's refresh.
        RunNoteAction(action, item, withSubtree);
        if (!alive)
            return;
        if (CMainFrame* frame = Frame())
            frame->ApplyViewList(m_model.Selection());
    }
    setFocus();
    ClearCaret();
}

void CCategoryTreeCtrlSel::OnMouseMove(const QPoint& point)
{
    // Typing in another window is never interrupted.
    if (isActiveWindow())
        setFocus(Qt::MouseFocusReason);
    ClearCaret();
    int item = -1;
    const Hit hit = HitTest(point, &item);
    SetHotItem(hit == Hit::Icon || hit == Hit::Label ? item : -1);
}

void CCategoryTreeCtrlSel::SetHotItem(int item)
{
    if (item == m_nHotItem)
        return;
    m_nHotItem = item;
    viewport()->update();
}
