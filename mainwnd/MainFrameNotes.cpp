// The main frame's commands that add notes and hand them to the print/save program.
#include "mainwnd/MainFrame.h"

#include "mainwnd/NoteHandOff.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/NoteSort.h"
#include "notesdb/SourceList.h"
#include "panels/ControlBarSheet.h"
#include "panels/SelectSourcesDlg.h"
#include "platform/Prompts.h"

// Runs the editor on a new note, with the last added note handed along, and on OK puts the result
// into the current list, which is then sorted, selected in and scrolled to.
void CMainFrame::OnAddNote()
{
    // There is one editor: while it is open, a capture pastes into it instead.
    if (theApp->m_dlgEditNote.isVisible())
        return;
    CNoteList& current = theApp->m_CurrentNotes;
    // A last added note that has left the current list is not used again; the test for a negative
    // id then decides whether the list's last note stands in.
    if (!current.FindNote(m_noteLastAdded.m_nId))
        m_noteLastAdded.Clear();
    // The count test keeps the index from becoming -1 on an empty list.
    if (m_noteLastAdded.m_nId < 0 && current.GetCount() > 0)
        m_noteLastAdded = *current.GetAt(current.GetCount() - 1);

    CNote newNote;
    theApp->m_dlgEditNote.SetNote(this, &newNote, m_noteLastAdded, theApp->m_bPasteAgentText);
    // The flag holds for one opening: reset before DoModal, it is gone even when the editor is
    // cancelled.
    theApp->m_bPasteAgentText = false;
    if (theApp->m_dlgEditNote.DoModal() != IDOK)
        return;

    m_noteLastAdded = newNote;
    const int sortId = theApp->m_nNoteSortID;
    // A new list is built with the note in front: new note 9 before 5 and 7 gives 9, 5, 7.
    if (sortId == SortAddToTop)
    {
        CNoteList merged;
        merged.AddNote(newNote);
        merged.AppendList(current);
        current = merged;
    }
    else
    {
        current.AddNote(newNote);
    }
    current.DestroyCardViews();
    current.ClearNewFlags();
    current.ReloadImages();
    current.ClearHighlights();
    // Sorting re-reads the sources, "Add: To Top" and "Add: To Bottom" too.
    current.Sort(sortId, sortId, theApp->m_Authors);
    current.SelectNote(newNote.m_nId);

    if (CNotesView* view = GetActiveView())
    {
        current.DestroyCardViews();
        if (newNote.m_nId > 0)
            view->m_nSelectedId = newNote.m_nId;
        view->RecalcAndInvalidate(false);
        SetTimer(TIMER_RECALC_CARDS);
        view->ScrollSelectedIntoView();
        // The list was empty before this note, so the view goes to the top instead of staying at
        // the selected card.
        if (current.GetCount() == 1)
        {
            current.DestroyCardViews();
            view->RecalcAndInvalidate(false);
            SetTimer(TIMER_RECALC_CARDS);
            view->ScrollToTop();
        }
    }
    m_wndCtrlBarSheet->RefreshActivePage();
    theApp->m_nTotalNotes += 1;
    UpdateTotalNotesPane();
    OnUpdateNotesInListPane();
}

void CMainFrame::OnSavePrint()
{
    if (theApp->m_CurrentNotes.GetCount() == 0)
    {
        Prompts().MessageBox(QStringLiteral("Unable to save, there are no notes in the current list."),
                             QStringLiteral("Invalid Notes"), PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    NoteHandOff::PrintNotes(theApp->m_CurrentNotes);
}

void CMainFrame::OnCreateBibliography()
{
    CSelectSourcesDlg dialog(this);
    // This dialog is accepted with YES_VALUE, not with the IDOK that OnAddNote tests for.
    if (dialog.DoModal() != YES_VALUE)
        return;
    CSourceList sources;
    dialog.GetSelectedSources(sources);
    NoteHandOff::PrintBibliography(sources);
}

void CMainFrame::OnDeleteNote()
{
    if (CNotesView* view = GetActiveView())
        view->DeleteSelectedNote();
}

void CMainFrame::OnDeleteCurrentNotes()
{
    if (CNotesView* view = GetActiveView())
        view->DeleteCurrentNotes();
}
