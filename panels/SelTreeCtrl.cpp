/*
 * Ties item numbers to the rows of a QTreeWidget: MakeTreeItem stores the number in the row and
 * the row in m_treeItems, so that TreeItem and ItemOf translate both ways. ResetTreeItems has to
 * come first, as it empties the tree and sizes that table. One delegate computes the image and
 * label rectangles for painting and for HitTest, so what lights up is what can be hit. Commands
 * from the menu end in the frame's ApplyViewList, after which the tree takes the focus and drops
 * its current item.
 */
#include "panels/SelTreeCtrl.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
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
constexpr int kModelItemRole = Qt::UserRole;
// The index of the image set last, kept beside the icon because QIcon offers no comparison.
constexpr int kImageRole = Qt::UserRole + 1;

// Draws an item as the tree shows it: its image, then its label, highlighted
// only behind the text while it is the hot or the selected item. Gives the
// places of image and label for the hit test too.
class CSelTreeDelegate : public QStyledItemDelegate
{
public:
    explicit CSelTreeDelegate(CSelTreeCtrl* tree) : QStyledItemDelegate(tree), m_pTree(tree) {}

    // Fills in the text, icon, font and state of the index, which the style needs before it can
    // lay out either rectangle.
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
        // The style's text rectangle can be wider than the words, so it is cut to the text plus a
        // margin on both sides. With 200 pixels of room, a text of 80 and a margin of 3, the label
        // is min(200, 86) = 86 wide.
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
        // A hot item is lit without being selected, so the state flag alone would miss it.
        const bool lit = item == m_pTree->HotItem() || (option.state & QStyle::State_Selected);
        const QRect icon = IconRect(option);
        // The Normal mode leaves the image untinted on a selected row; only the label shows the
        // selection.
        option.icon.paint(painter, icon, option.decorationAlignment, QIcon::Normal);
        const QRect label = LabelRect(option);
        // The view paints further rows with the same painter, so pen and font must not leak out.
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
    CSelTreeCtrl* m_pTree;
};

// The cast holds only while the delegate installed by the constructor is not replaced by one of
// another class.
const CSelTreeDelegate* DelegateOf(const QAbstractItemView* view)
{
    return static_cast<const CSelTreeDelegate*>(view->itemDelegate());
}
} // namespace

CSelTreeCtrl::CSelTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    // Long labels scroll sideways rather than being cut short.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The only column is also the last one; stretched, it would take the viewport's width and not
    // that of its contents.
    header()->setStretchLastSection(false);
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(false);
    setSortingEnabled(false);
    // The menu is opened from mousePressEvent; with this policy the widget leaves context menu
    // events to its parent.
    setContextMenuPolicy(Qt::NoContextMenu);
    // Without tracking, moves arrive only while a button is held, and no item would turn hot under
    // the pointer.
    setMouseTracking(true);
    setFrameShape(QFrame::StyledPanel);
    setItemDelegate(new CSelTreeDelegate(this));

    // Carries an expansion made in the tree over to the model and then syncs. Signals that come
    // while m_bSyncing is set are dropped; otherwise a Sync that opens or closes items would start
    // another one.
    const auto follow = [this](QTreeWidgetItem* treeItem, bool expanded)
    {
        if (m_bSyncing)
            return;
        SetModelExpanded(ItemOf(treeItem), expanded);
        Sync();
    };
    connect(this, &QTreeWidget::itemExpanded, this, [follow](QTreeWidgetItem* i) { follow(i, true); });
    connect(this, &QTreeWidget::itemCollapsed, this, [follow](QTreeWidgetItem* i) { follow(i, false); });
}

// The base stores nothing, so a tree that wants to keep an expansion has to override this; a Sync
// follows straight after the call.
void CSelTreeCtrl::SetModelExpanded(int item, bool expanded)
{
    Q_UNUSED(item);
    Q_UNUSED(expanded);
}

void CSelTreeCtrl::HandOver(const CIdList& selection)
{
    if (CMainFrame* frame = Frame())
        frame->ApplyViewList(selection);
    // The focus comes before ClearCaret because an item view without a current item can make one
    // current when it gains the focus. OnMouseMove keeps the same order.
    setFocus();
    ClearCaret();
}

void CSelTreeCtrl::SetColours(const QColor& background)
{
    QPalette colours = palette();
    // All three groups are set, so the colours stay when the window is inactive or the tree
    // disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    {
        colours.setColor(group, QPalette::Base, background);
        colours.setColor(group, QPalette::Window, background);
        colours.setColor(group, QPalette::Text, Qt::white);
        colours.setColor(group, QPalette::WindowText, Qt::white);
    }
    setPalette(colours);
    setAutoFillBackground(true);
}

// ---- Items ----

void CSelTreeCtrl::ResetTreeItems(int count)
{
    // clear() deletes the tree items, so the table of pointers and the hot number, which belong to
    // them, are reset in the same call.
    clear();
    m_nHotItem = -1;
    m_treeItems.assign(size_t(count), nullptr);
}

// The item must be at least 0 and below the count last given to ResetTreeItems, as the table is
// written without a check. Until the caller inserts the new tree item, nothing owns it.
QTreeWidgetItem* CSelTreeCtrl::MakeTreeItem(int item)
{
    auto* treeItem = new QTreeWidgetItem;
    treeItem->setData(0, kModelItemRole, item);
    treeItem->setData(0, kImageRole, -1);
    m_treeItems[size_t(item)] = treeItem;
    return treeItem;
}

void CSelTreeCtrl::SetLabelAndImage(int item, const QString& label, const QIcon& image, int imageIndex)
{
    QTreeWidgetItem* treeItem = TreeItem(item);
    if (!treeItem)
        return;
    if (treeItem->text(0) != label)
        treeItem->setText(0, label);
    // The index stands for the image: a different icon passed under the same index is not taken
    // over.
    if (treeItem->data(0, kImageRole).toInt() != imageIndex)
    {
        treeItem->setData(0, kImageRole, imageIndex);
        treeItem->setIcon(0, image);
    }
}

bool CSelTreeCtrl::ItemHasChildren(int item) const
{
    const QTreeWidgetItem* treeItem = TreeItem(item);
    return treeItem && treeItem->childCount() > 0;
}

// Takes numbers out of range too: -1, one past the end and an item not made yet all give null,
// which the callers here test for.
QTreeWidgetItem* CSelTreeCtrl::TreeItem(int item) const
{
    return item >= 0 && size_t(item) < m_treeItems.size() ? m_treeItems[size_t(item)] : nullptr;
}

int CSelTreeCtrl::ItemOf(const QTreeWidgetItem* treeItem) const
{
    return treeItem ? treeItem->data(0, kModelItemRole).toInt() : -1;
}

// ---- Geometry ----

QStyleOptionViewItem CSelTreeCtrl::ItemOption(int item) const
{
    QStyleOptionViewItem option;
    // Starts from the view's own option, as painting does, and adds the row's present place, so
    // the rectangles follow scrolling.
    initViewItemOption(&option);
    const QModelIndex index = indexFromItem(TreeItem(item));
    option.rect = visualRect(index);
    return DelegateOf(this)->Option(option, index);
}

QRect CSelTreeCtrl::IconRect(int item) const
{
    return TreeItem(item) ? DelegateOf(this)->IconRect(ItemOption(item)) : QRect();
}

QRect CSelTreeCtrl::LabelRect(int item) const
{
    return TreeItem(item) ? DelegateOf(this)->LabelRect(ItemOption(item)) : QRect();
}

CSelTreeCtrl::Hit CSelTreeCtrl::HitTest(const QPoint& point, int* item) const
{
    if (item)
        *item = -1;
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return Hit::Nowhere;
    const int hit = ItemOf(itemFromIndex(index));
    const QRect row = visualRect(index);
    // With an indentation of 20 and a row starting at x = 40, x from 20 to 39 is the button of an
    // item with children, and anything below 20 is nowhere.
    if (point.x() < row.left())
    {
        // The expand button stands in the indent just before the item.
        if (!ItemHasChildren(hit) || point.x() < row.left() - indentation())
            return Hit::Nowhere;
        if (item)
            *item = hit;
        return Hit::Button;
    }
    // The rest of the row, such as the space to the right of a short label, stays Nowhere and
    // leaves the item at -1.
    Hit where = Hit::Nowhere;
    if (IconRect(hit).contains(point))
        where = Hit::Icon;
    else if (LabelRect(hit).contains(point))
        where = Hit::Label;
    if (item && where != Hit::Nowhere)
        *item = hit;
    return where;
}

// True as soon as the item's top edge is scrolled out, even if its lower part still shows. An item
// in a closed branch has an empty rectangle with top 0 and gives false.
bool CSelTreeCtrl::IsAboveFirstVisible(int item) const
{
    const QTreeWidgetItem* treeItem = TreeItem(item);
    return treeItem && visualItemRect(treeItem).top() < 0;
}

bool CSelTreeCtrl::IsShown(int item) const
{
    const QTreeWidgetItem* treeItem = TreeItem(item);
    if (!treeItem)
        return false;
    const QRect rect = visualItemRect(treeItem);
    // The empty rectangle of an item in a closed branch would pass both comparisons, with top 0
    // and bottom -1; isValid() rules it out.
    return rect.isValid() && rect.top() >= 0 && rect.bottom() <= viewport()->height();
}

// ---- Bringing things into view ----

void CSelTreeCtrl::ApplyTarget(const ViewTarget& target)
{
    // Sync may replace tree items, so they are looked up only after it.
    Sync();
    if (QTreeWidgetItem* scroll = TreeItem(target.scrollTo))
        scrollToItem(scroll);
    if (QTreeWidgetItem* caret = TreeItem(target.caret))
        setCurrentItem(caret);
    // Comes last, since scrolling to an item or making it current can also move the view sideways.
    if (target.scrollLeft)
        horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

// Qt keeps the selection and the current index apart, so both are dropped.
void CSelTreeCtrl::ClearCaret()
{
    clearSelection();
    setCurrentIndex(QModelIndex());
}

// ---- Mouse ----

CMainFrame* CSelTreeCtrl::Frame() const
{
    // When the tree's window is not the main frame, the application's frame is used, or null
    // without an application.
    if (auto* frame = qobject_cast<CMainFrame*>(window()))
        return frame;
    return theApp ? theApp->MainFrame() : nullptr;
}

int CSelTreeCtrl::RunMenu(const QList<MenuEntry>& entries, const QPoint& global, bool* alive)
{
    QMenu menu(this);
    for (const MenuEntry& entry : entries)
    {
        // An id of 0 marks a separator, and so 0 is free to mean that nothing was chosen.
        if (entry.id == 0)
            menu.addSeparator();
        else
            menu.addAction(entry.text)->setData(entry.id);
    }
    const QPointer<CSelTreeCtrl> stillHere(this);
    const QAction* chosen = menu.exec(global);
    *alive = !stillHere.isNull();
    return *alive && chosen ? chosen->data().toInt() : 0;
}

int CSelTreeCtrl::ContextMenuAt(const QPoint& point, const QPoint& global,
                                const std::function<QList<MenuEntry>(int item)>& menuOf, int* item,
                                bool* alive)
{
    const Hit hit = HitTest(point, item);
    // HitTest also gives an item for its expand button; a right click there is turned into one on
    // the empty space.
    if (hit != Hit::Icon && hit != Hit::Label)
        *item = -1;
    SetHotItem(*item);
    const int id = RunMenu(menuOf(*item), global, alive);
    if (*alive)
        SetHotItem(-1);
    return id;
}

void CSelTreeCtrl::RunContextMenu(const QPoint& point, const QPoint& global,
                                  const std::function<QList<MenuEntry>(int item)>& menuOf,
                                  const std::function<void(int item, int id)>& command,
                                  const std::function<CIdList()>& selection)
{
    if (CCommandGate::Instance().IsBusy())
        return;
    // Held while the menu is open, since its event loop goes on delivering events, and while the
    // chosen command runs.
    const CCommandGate::Hold hold(CCommandGate::Holder::Command);
    int item = -1;
    bool alive = true;
    const int id = ContextMenuAt(point, global, menuOf, &item, &alive);
    if (!alive)
        return;
    if (id != 0)
    {
        // A delete rebuilds the tree through the side bar's refresh.
        const QPointer<CSelTreeCtrl> self(this);
        command(item, id);
        // The command can destroy this tree, so no member may be used before this check.
        if (!self)
            return;
        // The selection is asked for only now, so the list takes in what the command changed.
        if (CMainFrame* frame = Frame())
            frame->ApplyViewList(selection());
    }
    setFocus();
    ClearCaret();
}

void CSelTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    // Clicks never select items: the tree's own handling is left out.
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(point);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(point, event->globalPosition().toPoint());
    event->accept();
}

// The base class never got the press, so it does not get the release either.
void CSelTreeCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

// Qt sends the second press of a double click here and not to mousePressEvent, so OnLButtonDown
// runs once for the pair.
void CSelTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        OnLButtonDblClk(event->position().toPoint());
    event->accept();
}

void CSelTreeCtrl::OnLButtonDblClk(const QPoint&)
{
    // Swallowed: a double click is no command of its own.
}

void CSelTreeCtrl::mouseMoveEvent(QMouseEvent* event)
{
    OnMouseMove(event->position().toPoint());
    // With a button held, the base class would start selecting by dragging.
    if (event->buttons() == Qt::NoButton)
        QTreeWidget::mouseMoveEvent(event);
}

void CSelTreeCtrl::leaveEvent(QEvent* event)
{
    // No more moves come once the pointer is outside, so nothing else would put the light out.
    SetHotItem(-1);
    QTreeWidget::leaveEvent(event);
}

void CSelTreeCtrl::OnMouseMove(const QPoint& point)
{
    // Typing in another window is never interrupted.
    if (isActiveWindow())
        setFocus(Qt::MouseFocusReason);
    ClearCaret();
    int item = -1;
    const Hit hit = HitTest(point, &item);
    SetHotItem(hit == Hit::Icon || hit == Hit::Label ? item : -1);
}

void CSelTreeCtrl::SetHotItem(int item)
{
    // Moves within one item are frequent and need no repaint. A real change repaints the whole
    // viewport, as the old and the new item both look different.
    if (item == m_nHotItem)
        return;
    m_nHotItem = item;
    viewport()->update();
}
