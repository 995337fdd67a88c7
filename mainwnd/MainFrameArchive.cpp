// The main frame's archive commands: exporting the current list and backing
// up every note.
#include "mainwnd/MainFrame.h"

#include "mainwnd/NoteHandOff.h"
#include "mainwnd/NotesApp.h"
#include "platform/Prompts.h"
#include "tools/SkinProgressDlg.h"

using NoteHandOff::ArchiveTexts;
using NoteHandOff::AskArchivePath;
using NoteHandOff::ReportArchiveResult;

void CMainFrame::OnExportNotes()
{
    if (theApp->m_CurrentNotes.GetCount() == 0)
    {
        Prompts().MessageBox(QStringLiteral("There are no notes in the current list."),
                             QStringLiteral("Invalid Notes"), PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    const QString path = AskArchivePath(QStringLiteral("Export Notes"));
    if (path.isEmpty())
        return;
    QStringList leftOut;
    const int result =
        theApp->m_CurrentNotes.ExportNotes(path, theApp->m_Authors, &theApp->Progress(), &leftOut);
    ReportArchiveResult(
        result, leftOut,
        {QStringLiteral("All  *%1*  of your current notes have been successfully exported!"),
         QStringLiteral("%1 of your current notes have been exported, but this could not be included:\n\n%2"),
         QStringLiteral("Export Incomplete"),
         QStringLiteral("The export has failed, please contact support if problem persists."),
         QStringLiteral("Export Failed")});
}

void CMainFrame::ImportFile(const QString& path)
{
    // Importing archives arrives with the import dialogs; until then nothing is imported.
    Prompts().MessageBox(QStringLiteral("Importing archives is not available in this version:\n%1").arg(path),
                         QStringLiteral("Import Failed"), PromptButtons::Ok, PromptIcon::Warning);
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
    CNoteList all;
    QStringList leftOut;
    for (const QString& file : all.LoadAllNotes())
        leftOut << QStringLiteral("Notes of %1, which could not be read completely").arg(file);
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
        if (!leftOut.isEmpty())
            Prompts().MessageBox(texts.failure + QStringLiteral("\n\n") + leftOut.join(u'\n'),
                                 texts.failureCaption, PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    ReportArchiveResult(all.ExportNotes(path, theApp->m_Authors, &progress, &leftOut), leftOut, texts);
}
