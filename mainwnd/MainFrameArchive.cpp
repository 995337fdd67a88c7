// The main frame's archive commands: exporting the current list, backing
// up every note and importing an archive.
#include "mainwnd/MainFrame.h"

#include "mainwnd/NoteHandOff.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "notesdb/ImportTypes.h"
#include "panels/ControlBarSheet.h"
#include "panels/ImportNotesDlg.h"
#include "platform/Prompts.h"
#include "tools/CommandGate.h"
#include "tools/SkinProgressDlg.h"

using NoteHandOff::ArchiveTexts;
using NoteHandOff::AskArchivePath;
using NoteHandOff::ReportArchiveResult;

void CMainFrame::OnExportNotes()
{
    // Tested before a path is asked for, so the user does not choose a file for an export that has
    // nothing to write.
    if (theApp->m_CurrentNotes.GetCount() == 0)
    {
        Prompts().MessageBox(QStringLiteral("There are no notes in the current list."),
                             QStringLiteral("Invalid Notes"), PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    const QString path = AskArchivePath(QStringLiteral("Export Notes"));
    if (path.isEmpty())
        return;
    // Filled by the export with what could not be included, so a partial result can be told from a
    // complete one in the report.
    QStringList leftOut;
    const int result =
        theApp->m_CurrentNotes.ExportNotes(path, theApp->m_Authors, &theApp->Progress(), &leftOut);
    // The texts go in by position: the complete result, the incomplete one with its caption, then
    // the failure with its caption. %1 stands for the number of notes and %2 for what was left
    // out.
    ReportArchiveResult(
        result, leftOut,
        {QStringLiteral("All  *%1*  of your current notes have been successfully exported!"),
         QStringLiteral("%1 of your current notes have been exported, but this could not be included:\n\n%2"),
         QStringLiteral("Export Incomplete"),
         QStringLiteral("The export has failed, please contact support if problem persists."),
         QStringLiteral("Export Failed")});
}

void CMainFrame::OnImportNotes()
{
    const QString path = Prompts().GetOpenFileName(QStringLiteral("Import Notes"), QString(),
                                                   QStringLiteral("Tallowin Export Files (*.wqe)"));
    // An empty path means the dialog was cancelled, which ends the command without a message.
    if (!path.isEmpty())
        ImportFile(path);
}

bool CMainFrame::ChooseImportNotes(CNoteList& imported, CNoteList& existing, const QString& importFolder,
                                   ImportChoice& choice)
{
    // The choice is filled in after OK alone; on cancelling it stays as the caller made it, and
    // false tells the import to stop.
    CImportNotesDlg dialog(&imported, &existing, this, importFolder);
    if (dialog.DoModal() != IDOK)
        return false;
    choice.chosen = dialog.ResultList();
    choice.displayImported = dialog.DisplayImported();
    return true;
}

void CMainFrame::ImportFile(const QString& path)
{
    // A path handed on by another program arrives here outside any command.
    const CCommandGate::Hold command(CCommandGate::Holder::Command);
    // When the command comes from the menu, OnCommand already has a hold, so the two holds nest
    // here.
    CNotesApp& app = *theApp;
    // Taken before the import because the current list is emptied further down; these ids are what
    // brings it back if the user does not want to see the imported notes.
    const CIdList before = app.m_CurrentNotes.GetNoteIds();
    const ImportDatabase database{app.m_Sources,    app.m_Authors,      app.m_NoteFileIndex,
                                  app.m_nMaxNoteID, app.m_nMaxAuthorID, app.m_nHighestSourceId};
    ImportReport report;
    CNoteList imported;
    // The import calls back into ChooseImportNotes with the archive's notes and the existing ones,
    // so the dialog runs in the middle of this call. The report carries back the stored ids, the
    // skipped items and the reason for a failure.
    const int result = imported.ImportArchive(
        path, database,
        [this](CNoteList& list, CNoteList& existing, const QString& folder, ImportChoice& choice)
        { return ChooseImportNotes(list, existing, folder, choice); },
        &app.Progress(), &report);

    // Just a positive result touches the settings and the list. After any other result the list
    // stays as it was and a message follows below.
    if (result > 0)
    {
        app.SaveSettings();
        // Every index is rebuilt from the files, the notes to show kept as they are read.
        ApplyViewList(CIdList());
        EnableDeleteNoteItem(false);
        m_noteLastAdded.Clear();
        // With 1, 2 in the list and 10, 11 imported, the list becomes 10, 11 if the user asked to
        // see the imported notes, and 1, 2 again if not. Passing the same ids to LoadAllData lets
        // the list be filled from the preloaded notes.
        const CIdList& shown = report.displayImported ? report.storedIds : before;
        app.LoadAllData(&shown);
        if (report.displayImported)
        {
            // Imported notes are marked new and follow the user's sort choice, while the former
            // list goes through RestoreViewList and gets neither. Preloaded notes are dropped in
            // both cases so that a later change does not pick up old copies.
            ApplyViewList(shown);
            app.m_PreloadedNotes.Clear();
        }
        else
        {
            RestoreViewList(shown);
        }
        m_wndCtrlBarSheet->RefreshActivePage();
        UpdateTotalNotesPane();
        if (CNotesView* view = GetActiveView())
            view->update();
    }
    if (result == kImportNewerVersion)
    {
        Prompts().MessageBox(
            QStringLiteral("The file you are trying to import was created in an updated version of Tallowin, "
                           "please go to \"Help->Check for program updates\" to download and install the "
                           "latest version."),
            QStringLiteral("Import Failed"), PromptButtons::Ok, PromptIcon::Warning);
        // This case has its own message, so the general report below must not follow it.
        return;
    }
    // The reason says whether the archive or the writing was at fault.
    const QString failure = report.failure.isEmpty()
                                ? QStringLiteral("The import has failed, the import file could be corrupt.")
                                : QStringLiteral("The import has failed.\n\n") + report.failure;
    ReportArchiveResult(result, report.skipped,
                        {QStringLiteral("All  *%1*  of your notes have been successfully imported!"),
                         QStringLiteral("%1 of your notes have been imported, but this could not be taken "
                                        "from the archive:\n\n%2"),
                         QStringLiteral("Import Incomplete"), failure, QStringLiteral("Import Failed")});
}

void CMainFrame::OnBackupNotes()
{
    const QString path = AskArchivePath(QStringLiteral("Backup Notes"));
    if (path.isEmpty())
        return;
    CSkinProgressDlg& progress = theApp->Progress();
    progress.SetRange(0, 15);
    progress.ShowProgress(true);
    progress.SetMessage(QStringLiteral("Loading notes..."));
    progress.StepIt();
    // A list of its own, so a backup covers the notes in the files and leaves the current list
    // untouched.
    CNoteList all;
    QStringList leftOut;
    // A file that cannot be read completely does not stop the backup; its name is kept for the
    // report and the remaining notes are still exported.
    for (const QString& file : all.LoadAllNotes())
        leftOut << QStringLiteral("Notes of %1, which could not be read completely").arg(file);
    // Hidden before a message can appear; the same dialog is then handed to the export.
    progress.ShowProgress(false);
    const ArchiveTexts texts{
        QStringLiteral("All  *%1*  of your notes have been successfully backed up!"),
        QStringLiteral("%1 of your notes have been backed up, but this could not be included:\n\n%2"),
        QStringLiteral("Backup Incomplete"),
        QStringLiteral("The backup has failed, please contact support if problem persists."),
        QStringLiteral("Backup Failed")};
    // An empty database exports nothing and is not an error; one whose files
    // could not be read is.
    if (all.GetCount() == 0)
    {
        // With no notes loaded, unread files mean failure, and their names are added to the
        // message one per line. Without such files the command ends silently.
        if (!leftOut.isEmpty())
            Prompts().MessageBox(texts.failure + QStringLiteral("\n\n") + leftOut.join(u'\n'),
                                 texts.failureCaption, PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    ReportArchiveResult(all.ExportNotes(path, theApp->m_Authors, &progress, &leftOut), leftOut, texts);
}
