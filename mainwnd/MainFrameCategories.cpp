// The main frame's category command: the category-tree editor, and the notes
// rewritten from the forest it saved.
#include "mainwnd/MainFrame.h"

#include "mainwnd/NotesApp.h"
#include "notesdb/NoteList.h"
#include "panels/ControlBarSheet.h"
#include "panels/EditCategoriesDlg.h"
#include "platform/Prompts.h"

void CMainFrame::OnEditCategoryTrees()
{
    CEditCategoriesDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;

    theApp->ShowBusy(QStringLiteral("Updating Category Changes...."));
    const QStringList failed =
        CNoteList::UpdateCategoriesInAllFiles(CCategoryTreeList(theApp->m_CategoryForest));
    CNoteList& current = theApp->m_CurrentNotes;
    current.ApplyCategoryTree(CCategoryTreeList(theApp->m_CategoryForest));
    current.Sort(theApp->m_nNoteSortID, theApp->m_nNoteSortID, theApp->m_Authors);
    RefreshView(SCROLL_NOTES_TOP, 0);
    theApp->ShowBusy(QString());
    m_wndCtrlBarSheet->RefreshActivePage();
    // A file that could not be read whole, or not written, keeps its notes'
    // old categories: say which, never report the change as done for them.
    if (!failed.isEmpty())
        Prompts().MessageBox(QStringLiteral("The category changes could not be saved into these note files; "
                                            "their notes keep their former categories:\n\n%1")
                                 .arg(failed.join(u'\n')),
                             QStringLiteral("Category Changes Not Saved"), PromptButtons::Ok,
                             PromptIcon::Warning);
}
