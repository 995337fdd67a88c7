/*
 * Runs the print, export and delete commands for a set of note ids. Each one first loads the notes
 * through LoadNotes and stops when none could be loaded. Printing and archive reports then go
 * through NoteHandOff, while deleting is left to the main frame's active notes view.
 */
#include "panels/SideBarNoteActions.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/NoteHandOff.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "notesdb/NoteList.h"
#include "platform/Prompts.h"
#include "tools/SkinProgressDlg.h"

namespace
{
// Needs theApp to exist. The result can hold fewer notes than ids, which ExportNotes uses to count
// the unread ones.
CNoteList LoadNotes(const CIdList& noteIds)
{
    CNoteList notes;
    notes.LoadNotes(noteIds, theApp->m_NoteFileIndex, &theApp->Progress());
    return notes;
}
} // namespace

void CSideBarNoteActions::PrintNotes(CIdList noteIds)
{
    const CNoteList notes = LoadNotes(noteIds);
    if (notes.GetCount() == 0)
        return;
    NoteHandOff::PrintNotes(notes);
}

void CSideBarNoteActions::ExportNotes(CIdList noteIds)
{
    const CNoteList notes = LoadNotes(noteIds);
    const NoteHandOff::ArchiveTexts texts{
        QStringLiteral("Your  *%1*  notes have been successfully exported!"),
        QStringLiteral("%1 of your notes have been exported, but this could not be included:\n\n%2"),
        QStringLiteral("Export Incomplete"),
        QStringLiteral("The export has failed, please contact support if problem persists."),
        QStringLiteral("Export Failed")};
    // Notes whose files are damaged or gone are named, so that an archive
    // missing them is never reported as complete.
    QStringList leftOut;
    // With 5 ids and 3 loaded notes the line reads "2 note(s) whose files could not be read".
    if (const int unread = noteIds.GetCount() - notes.GetCount(); unread > 0)
        leftOut << QStringLiteral("%1 note(s) whose files could not be read").arg(unread);
    // Ids without one readable note end in the failure message; an empty id list ends silently.
    if (notes.GetCount() == 0)
    {
        if (!leftOut.isEmpty())
            Prompts().MessageBox(texts.failure + QStringLiteral("\n\n") + leftOut.join(u'\n'),
                                 texts.failureCaption, PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    const QString path = NoteHandOff::AskArchivePath(QStringLiteral("Export Notes"));
    if (path.isEmpty())
        return;
    // leftOut goes in already holding the unread line, so the report covers both stages.
    const int result = notes.ExportNotes(path, theApp->m_Authors, &theApp->Progress(), &leftOut);
    NoteHandOff::ReportArchiveResult(result, leftOut, texts);
}

void CSideBarNoteActions::DeleteNotes(const QWidget* tree, CIdList noteIds)
{
    const CNoteList notes = LoadNotes(noteIds);
    if (notes.GetCount() == 0)
        return;
    // A null tree, a window that is not a CMainFrame or a frame without an active view ends this
    // without deleting.
    CMainFrame* frame = tree ? qobject_cast<CMainFrame*>(tree->window()) : nullptr;
    if (CNotesView* view = frame ? frame->GetActiveView() : nullptr)
        view->DeleteNotes(notes);
}
