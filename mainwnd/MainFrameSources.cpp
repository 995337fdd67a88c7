// The main frame's source browser command: the cards show what the browser
// changed.
#include "mainwnd/MainFrame.h"

#include "mainwnd/NotesApp.h"
#include "notesdb/NoteList.h"
#include "panels/ControlBarSheet.h"
#include "panels/ViewSourcesDlg.h"
#include "platform/Prompts.h"

void CMainFrame::OnViewSources()
{
    CViewSourcesDlg dialog(this, -1, false);
    if (dialog.DoModal() != IDOK)
        return;
    CNoteList& current = theApp->m_CurrentNotes;
    // Sorting takes every note's source afresh from Sources.dat first.
    current.Sort(theApp->m_nNoteSortID, theApp->m_nNoteSortID, theApp->m_Authors);
    RefreshView(SCROLL_NOTES_TOP, 0);
    m_wndCtrlBarSheet->RefreshActivePage();
}
