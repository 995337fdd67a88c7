/*
 * Draws the category tree of a CCategorySelectionModel and passes clicks and menu commands on to
 * it. The model holds the marks, labels, expansion and picked notes; the tree items only mirror
 * them, matched by item number. After a change to the model, Sync copies its state to the items.
 * Note actions come back from the model as a request, and are carried out here on note ids
 * collected from the model.
 */
#include "panels/CategoryTreeCtrlSel.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "panels/CategoryImages.h"
#include "panels/SideBarNoteActions.h"
#include "tools/CommandGate.h"

#include <QPainter>
#include <QPointer>

namespace
{
using Model = CCategorySelectionModel;
const QColor kBackground(0, 0, 75);
} // namespace

CCategoryTreeCtrlSel::CCategoryTreeCtrlSel(QWidget* parent) : CSelTreeCtrl(parent)
{
    setObjectName(QStringLiteral("CCategoryTreeCtrlSel"));
}

void CCategoryTreeCtrlSel::Init(QWidget* page)
{
    m_pPage = page;
    // Adds to the current indent, so every further call would widen it again.
    setIndentation(indentation() + 4);
    // Levels 1 to 4 unmarked, then marked.
    m_images = CategoryImageList({170, 171, 172, 173, 174, 175, 176, 177});
    setIconSize(kCategoryImageSize);
    SetColours(kBackground);
}

// ---- Filling and syncing ----

void CCategoryTreeCtrlSel::Fill(CCategoryTreeList forest, CIdList noteIds)
{
    // Without an application object the tree for notes without category gets an empty list.
    m_model.Fill(forest, noteIds, theApp ? theApp->m_UnassignedNoteIds : CIdList());
    BuildItems();
    if (isVisible())
        setFocus();
    // Comes before EnsureSelectionVisible, whose target may name a new caret item that clearing
    // afterwards would lose.
    ClearCaret();
    EnsureSelectionVisible();
}

// Creates one tree item per model item under the same number. The subtrees are put together
// detached and added in one go; Sync has to follow, since Qt ignores setExpanded on an item that
// is not yet in a tree.
void CCategoryTreeCtrlSel::BuildItems()
{
    m_bSyncing = true;
    ResetTreeItems(m_model.ItemCount());
    // A std::function, because the lambda calls itself for the children.
    std::function<QTreeWidgetItem*(int)> make = [&](int item)
    {
        QTreeWidgetItem* treeItem = MakeTreeItem(item);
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

// Refreshes every item, not just the clicked one, as a single pick can change marks and counts
// elsewhere in the tree. The flag is a plain bool without nesting: it is down again when Sync
// returns, whatever it was before.
void CCategoryTreeCtrlSel::Sync()
{
    m_bSyncing = true;
    for (int i = 0; i < m_model.ItemCount(); ++i)
    {
        QTreeWidgetItem* treeItem = TreeItem(i);
        // The image number is also the index into m_images: a marked item at depth 1 has image 1 +
        // 4 = 5, the sixth bitmap, 175.
        const int image = m_model.Image(i);
        SetLabelAndImage(i, m_model.Label(i), m_images.value(image), image);
        if (treeItem->isExpanded() != m_model.IsExpanded(i))
            treeItem->setExpanded(m_model.IsExpanded(i));
    }
    m_bSyncing = false;
}

// ---- Geometry ----

void CCategoryTreeCtrlSel::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    // A light triangle in the indent before an item with subcategories: the
    // style's own would be dark on the dark background.
    const int item = ItemOf(itemFromIndex(index));
    if (item < 0 || !m_model.HasChildren(item))
        return;
    const int size = 8;
    // Centred in the last indent step, next to the item, however deep it lies. With an indent of
    // 24 the box starts at rect.right() - 24 + 8, that is 16 pixels left of the right edge.
    const QRect box(rect.right() - indentation() + (indentation() - size) / 2, rect.center().y() - size / 2,
                    size, size);
    QPolygonF arrow;
    // Points down when expanded, right when collapsed. The added pixels and halves make up for
    // QRect's right and bottom lying one pixel inside its real edge.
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

void CCategoryTreeCtrlSel::EnsureSelectionVisible()
{
    // The model chooses what to scroll to, but only the widget knows the scroll position, so the
    // model asks for it through the callback.
    ApplyTarget(m_model.EnsureSelectionVisible([this](int item) { return IsAboveFirstVisible(item); }));
}

void CCategoryTreeCtrlSel::ShowNote(int noteId)
{
    ApplyTarget(m_model.ShowNote(noteId, [this](int item) { return IsAboveFirstVisible(item); }));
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
    // The ids are gathered before the action starts: item numbers hold only until the next Fill,
    // while note ids do not depend on it.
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

void CCategoryTreeCtrlSel::SetModelExpanded(int item, bool expanded)
{
    m_model.SetExpanded(item, expanded);
}

void CCategoryTreeCtrlSel::OnLButtonDown(const QPoint& point)
{
    ClickItemAt(m_model, point);
}

void CCategoryTreeCtrlSel::OnLButtonDblClk(const QPoint& point)
{
    // While a command is running the double click is dropped before it can change the selection.
    if (CCommandGate::Instance().IsBusy())
        return;
    int item = -1;
    // Only a hit on the label counts; elsewhere the double click leaves the model as it is.
    if (HitTest(point, &item) == Hit::Label)
    {
        m_model.DoubleClickLabel(item);
        Sync();
    }
}

void CCategoryTreeCtrlSel::OnRButtonDown(const QPoint& point, const QPoint& global)
{
    // The first callback supplies the menu, with a negative item meaning the empty space below the
    // tree; the second runs the chosen command.
    RunContextMenu(
        point, global, [this](int at) { return at >= 0 ? m_model.ItemMenu(at) : Model::SpaceMenu(); },
        [this](int item, int id)
        {
            bool withSubtree = false;
            const Model::NoteAction action = m_model.RunCommand(item, id, &withSubtree);
            // Shows the new selection before a note action begins. Selection commands are finished
            // by now and return None, so the call below does nothing for them.
            Sync();
            RunNoteAction(action, item, withSubtree);
        },
        [this] { return m_model.Selection(); });
}
