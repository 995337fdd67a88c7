#include "mainwnd/NoteHandOff.h"

#include "mainwnd/NotesApp.h"
#include "notesdb/NoteList.h"
#include "platform/AppPaths.h"
#include "platform/Prompts.h"
#include "platform/shell/PlatformShell.h"

#include <QCoreApplication>

namespace NoteHandOff
{
bool PrintNotes(const CNoteList& notes)
{
    theApp->ShowBusy(QStringLiteral("Preparing Preview...."));
    const bool written = notes.WritePrintPreviewFile(
        theApp->GetFullPath(QStringLiteral("Data Files/PrintPreview.rkf")), theApp->m_Authors);
    theApp->ShowBusy(QString());
    // A hand-off that could not be written would show the previous notes.
    if (!written)
    {
        Prompts().MessageBox(QStringLiteral("The notes could not be prepared for saving or printing."),
                             QStringLiteral("Save/Print Failed"), PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    PlatformShell::StartDetached(AppPaths::JoinPath(QCoreApplication::applicationDirPath(), "Folvane"), {});
    return true;
}

QString AskArchivePath(const QString& caption)
{
    return Prompts().GetSaveFileName(caption, QString(), QStringLiteral("Tallowin Export Files (*.wqe)"),
                                     QStringLiteral("wqe"));
}

void ReportArchiveResult(int result, const QString& success, const QString& failure,
                         const QString& failureCaption)
{
    if (result > 0)
        Prompts().MessageBox(success.arg(result), QStringLiteral("Finished!"), PromptButtons::Ok,
                             PromptIcon::Information);
    else if (result < 0)
        Prompts().MessageBox(failure, failureCaption, PromptButtons::Ok, PromptIcon::Warning);
}
} // namespace NoteHandOff
