/*
 * Shows the key-word model as a tree and turns mouse input into model changes. Init must come
 * before Fill, which takes its icons from m_images. Tree items and model items share the same
 * numbering, so after a change Sync can copy label and image across by index. Left clicks then
 * hand the selection over, while menu commands that the model returns as an Action are carried out
 * here on the notes.
 */
#include "panels/KeyWordTreeCtrlSel.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/KeyWordApply.h"
#include "panels/CategoryImages.h"
#include "panels/ControlBarSheet.h"
#include "panels/SideBarNoteActions.h"
#include "platform/Prompts.h"
#include "tools/CommandGate.h"

#include <QPointer>

namespace
{
using Model = CKeyWordSelectionModel;
const QColor kBackground(102, 51, 0);
constexpr int kMaskBitmap = 203;
} // namespace

CKeyWordTreeCtrlSel::CKeyWordTreeCtrlSel(QWidget* parent) : CSelTreeCtrl(parent)
{
    setObjectName(QStringLiteral("CKeyWordTreeCtrlSel"));
    setRootIsDecorated(false);
}

// The model's Image() is the index into m_images, 0 for plain and 1 for ticked, so the order of
// the two pictures matters.
void CKeyWordTreeCtrlSel::Init(QWidget* page)
{
    m_pPage = page;
    // Plain, then ticked.
    m_images = TreeImageList({214, 213}, kMaskBitmap);
    setIconSize(QSize(18, 20));
    SetColours(kBackground);
}

void CKeyWordTreeCtrlSel::Fill(CKeyWordList index, CIdList noteIds)
{
    m_model.Fill(index, noteIds);
    m_bSyncing = true;
    ResetTreeItems(m_model.ItemCount());
    QList<QTreeWidgetItem*> items;
    // Made in model order, which is what lets the rest of the class use one index for both.
    for (int i = 0; i < m_model.ItemCount(); ++i)
        items.append(MakeTreeItem(i));
    addTopLevelItems(items);
    m_bSyncing = false;
    Sync();
    // A hidden tree must not take the focus from the page in use. ClearCaret follows because a Qt
    // item view may make an item current when it gains the focus.
    if (isVisible())
        setFocus();
    ClearCaret();
    EnsureSelectionVisible();
}

// Goes over all items, as picking the notes of one word can change the counts of others.
void CKeyWordTreeCtrlSel::Sync()
{
    for (int i = 0; i < m_model.ItemCount(); ++i)
        SetLabelAndImage(i, m_model.Label(i), m_images.value(m_model.Image(i)), m_model.Image(i));
}

// The model decides where to scroll; the tree only tells it what is in view and applies the
// answer.
void CKeyWordTreeCtrlSel::EnsureSelectionVisible()
{
    ApplyTarget(m_model.EnsureSelectionVisible([this](int item) { return IsShown(item); }));
}

void CKeyWordTreeCtrlSel::ShowNote(int noteId)
{
    ApplyTarget(m_model.ShowNote(noteId, [this](int item) { return IsShown(item); }));
}

void CKeyWordTreeCtrlSel::OnLButtonDown(const QPoint& point)
{
    CCommandGate& gate = CCommandGate::Instance();
    // A click that arrives while another command is running is dropped.
    if (gate.IsBusy())
        return;
    // Lives to the end of the function, so the gate is held during HandOver as well.
    const CCommandGate::Hold command(CCommandGate::Holder::Command);
    int item = -1;
    const Hit hit = HitTest(point, &item);
    if (hit == Hit::Icon || hit == Hit::Label)
        m_model.Click(item);
    Sync();
    HandOver(m_model.Selection());
}

void CKeyWordTreeCtrlSel::OnRButtonDown(const QPoint& point, const QPoint& global)
{
    RunContextMenu(
        point, global, [this](int at) { return at >= 0 ? m_model.ItemMenu(at) : Model::SpaceMenu(); },
        [this](int item, int id)
        {
            // The word itself: the tree may be rebuilt by what follows.
            const CKeyWord word = item >= 0 ? m_model.Word(item) : CKeyWord();
            // Selection commands are finished inside this call and come back as None; the others
            // leave the model as it was and are handled in the switch.
            const Model::Action action = m_model.RunCommand(item, id);
            Sync();
            switch (action)
            {
            case Model::Action::Attach:
            case Model::Action::Detach:
                ApplyKeyWordToListNotes(word, action == Model::Action::Attach);
                break;
            case Model::Action::Print:
                PrintNotes(word.m_NoteIds);
                break;
            case Model::Action::Export:
                ExportNotes(word.m_NoteIds);
                break;
            case Model::Action::Delete:
                DeleteNotes(word.m_NoteIds);
                break;
            case Model::Action::None:
                break;
            }
        },
        [this] { return m_model.Selection(); });
}

// The word is taken by value, because refreshing the active page may refill this tree while the
// name is still needed for the message.
void CKeyWordTreeCtrlSel::ApplyKeyWordToListNotes(CKeyWord word, bool attach)
{
    if (!theApp)
        return;
    const KeyWordApply::Result result = KeyWordApply::Apply(theApp->m_CurrentNotes, theApp->m_KeyWords,
                                                            theApp->m_NoteFileIndex, word, attach);
    theApp->m_CurrentNotes.ClearNewFlags();
    if (CMainFrame* frame = Frame())
    {
        frame->RefreshView(CMainFrame::REFRESH_FIRST_SELECTED_INTO_VIEW, 0);
        if (frame->m_wndCtrlBarSheet)
            frame->m_wndCtrlBarSheet->RefreshActivePage();
    }
    // The views are refreshed before this point, so they are up to date while the warning is open.
    if (result.notChanged.GetCount() == 0)
        return;
    QStringList ids;
    // Lists at most 20 ids to keep the message short: with 25 unchanged notes it shows 20 ids and
    // "...", while the count still says 25.
    for (int i = 0; i < result.notChanged.GetCount() && i < 20; ++i)
        ids.append(QString::number(result.notChanged.GetAt(i)));
    if (result.notChanged.GetCount() > 20)
        ids.append(QStringLiteral("..."));
    Prompts().MessageBox(
        QStringLiteral("The key word \"%1\" could not be %2 %3 of the notes (ids %4): their note files could "
                       "not be read completely or written. These notes were not changed.")
            .arg(word.m_strWord, attach ? QStringLiteral("attached to") : QStringLiteral("removed from"))
            .arg(result.notChanged.GetCount())
            .arg(ids.join(QStringLiteral(", "))),
        QStringLiteral("Key Word Not Changed"), PromptButtons::Ok, PromptIcon::Warning);
}

void CKeyWordTreeCtrlSel::PrintNotes(CIdList noteIds)
{
    CSideBarNoteActions::PrintNotes(noteIds);
}

void CKeyWordTreeCtrlSel::ExportNotes(CIdList noteIds)
{
    CSideBarNoteActions::ExportNotes(noteIds);
}

void CKeyWordTreeCtrlSel::DeleteNotes(CIdList noteIds)
{
    CSideBarNoteActions::DeleteNotes(this, noteIds);
}
