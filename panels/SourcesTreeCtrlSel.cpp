/*
 * Shows the sources selection model as a tree and passes clicks and menu commands back to it. The
 * model owns picks, marks and expansion; the tree items are a picture of it that Sync refreshes
 * after a change. Init has to load the images before the first Fill, which fills the model, builds
 * the items under the same numbers and scrolls to the selection.
 */
#include "panels/SourcesTreeCtrlSel.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "panels/CategoryImages.h"
#include "panels/SideBarNoteActions.h"
#include "tools/CommandGate.h"

#include <QPointer>

namespace
{
using Model = CSourcesSelectionModel;
const QColor kBackground(51, 102, 0);
constexpr int kMaskBitmap = 203;
} // namespace

CSourcesTreeCtrlSel::CSourcesTreeCtrlSel(QWidget* parent) : CSelTreeCtrl(parent)
{
    setObjectName(QStringLiteral("CSourcesTreeCtrlSel"));
}

void CSourcesTreeCtrlSel::Init(QWidget* page)
{
    m_pPage = page;
    // Source, group, then both ticked.
    m_images = TreeImageList({199, 200, 201, 202}, kMaskBitmap);
    setIconSize(QSize(18, 20));
    SetColours(kBackground);
}

void CSourcesTreeCtrlSel::Fill(CSourceList sources, CIdList noteIds)
{
    int grouping = FilterAuthors;
    if (theApp)
    {
        // A value the tree does not know is saved as the grouping it used.
        theApp->m_nCtrlBarSortSrc = Model::Grouping(theApp->m_nCtrlBarSortSrc);
        grouping = theApp->m_nCtrlBarSortSrc;
    }
    // Without an application the tree still fills, but with an empty author list and no item for
    // notes without a source.
    m_model.Fill(sources, theApp ? theApp->m_Authors : CAuthorList(), noteIds,
                 theApp ? theApp->m_NoSourceNoteIds : CIdList(), grouping);
    BuildItems();
    if (isVisible())
        setFocus();
    // Comes after setFocus, because a Qt item view may choose a current item by itself when it
    // gains focus.
    ClearCaret();
    EnsureSelectionVisible();
}

void CSourcesTreeCtrlSel::BuildItems()
{
    // The flag marks changes that come from the model. Sync sets and clears it itself, so it does
    // not nest and is released before that call.
    m_bSyncing = true;
    ResetTreeItems(m_model.ItemCount());
    QList<QTreeWidgetItem*> top;
    for (int item : m_model.TopLevelItems())
    {
        QTreeWidgetItem* treeItem = MakeTreeItem(item);
        for (int child : m_model.Children(item))
            treeItem->addChild(MakeTreeItem(child));
        top.append(treeItem);
    }
    addTopLevelItems(top);
    m_bSyncing = false;
    // Expansion is applied only now, since a QTreeWidgetItem cannot be expanded before it belongs
    // to a tree.
    Sync();
}

void CSourcesTreeCtrlSel::Sync()
{
    m_bSyncing = true;
    for (int i = 0; i < m_model.ItemCount(); ++i)
    {
        // The image number is also the position in the list loaded by Init: a marked group gives 1
        // + 2 = 3, the last one.
        const int image = m_model.Image(i);
        SetLabelAndImage(i, m_model.Label(i), m_images.value(image), image);
        QTreeWidgetItem* treeItem = TreeItem(i);
        // Only real differences are applied, which avoids needless expand and collapse signals.
        if (treeItem && treeItem->childCount() > 0 && treeItem->isExpanded() != m_model.IsExpanded(i))
            treeItem->setExpanded(m_model.IsExpanded(i));
    }
    m_bSyncing = false;
}

void CSourcesTreeCtrlSel::EnsureSelectionVisible()
{
    ApplyTarget(m_model.EnsureSelectionVisible([this](int item) { return IsShown(item); }));
}

void CSourcesTreeCtrlSel::ShowNote(int noteId)
{
    ApplyTarget(m_model.ShowNote(noteId, [this](int item) { return IsShown(item); }));
}

// Records expansion in the model; otherwise the next Sync would put the old state back.
void CSourcesTreeCtrlSel::SetModelExpanded(int item, bool expanded)
{
    m_model.SetExpanded(item, expanded);
}

void CSourcesTreeCtrlSel::OnLButtonDown(const QPoint& point)
{
    ClickItemAt(m_model, point);
}

// A position of -1 stands for the empty space and brings up the menu for the whole tree.
void CSourcesTreeCtrlSel::OnRButtonDown(const QPoint& point, const QPoint& global)
{
    RunContextMenu(
        point, global, [this](int at) { return at >= 0 ? m_model.ItemMenu(at) : Model::SpaceMenu(); },
        [this](int item, int id)
        {
            // The notes themselves: a delete rebuilds the tree.
            const CIdList notes = item >= 0 ? m_model.NotesOf(item) : CIdList();
            const Model::Action action = m_model.RunCommand(item, id);
            // Get, Remove and the two selection commands are finished once this has run. It comes
            // before the switch so the tree matches the model when printing, exporting or deleting
            // starts.
            Sync();
            switch (action)
            {
            case Model::Action::Print:
                PrintNotes(notes);
                break;
            case Model::Action::Export:
                ExportNotes(notes);
                break;
            case Model::Action::Delete:
                DeleteNotes(notes);
                break;
            case Model::Action::None:
                break;
            }
        },
        [this] { return m_model.Selection(); });
}

void CSourcesTreeCtrlSel::PrintNotes(CIdList noteIds)
{
    CSideBarNoteActions::PrintNotes(noteIds);
}

void CSourcesTreeCtrlSel::ExportNotes(CIdList noteIds)
{
    CSideBarNoteActions::ExportNotes(noteIds);
}

void CSourcesTreeCtrlSel::DeleteNotes(CIdList noteIds)
{
    CSideBarNoteActions::DeleteNotes(this, noteIds);
}
