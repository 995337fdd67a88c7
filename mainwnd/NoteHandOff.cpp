#include "mainwnd/NoteHandOff.h"

#include "mainwnd/NotesApp.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "platform/AppPaths.h"
#include "platform/Prompts.h"
#include "platform/shell/PlatformShell.h"

#include <QCoreApplication>

namespace
{
QString PrintProgram()
{
    return AppPaths::JoinPath(QCoreApplication::applicationDirPath(), "Folvane");
}
} // namespace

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
    PlatformShell::StartDetached(PrintProgram(), {});
    return true;
}

bool PrintBibliography(CSourceList sources)
{
    if (sources.GetCount() == 0)
        return false;
    theApp->ShowBusy(QStringLiteral("Preparing Sources...."));
    const QString path = theApp->GetFullPath(QStringLiteral("Data Files/Bib.dat"));
    const bool written = sources.WriteBibliographyFile(path, theApp->m_Authors);
    theApp->ShowBusy(QString());
    // The print/save program would show the previous bibliography.
    if (!written)
    {
        Prompts().MessageBox(QStringLiteral("The bibliography could not be prepared for saving or printing."),
                             QStringLiteral("Create Bibliography Failed"), PromptButtons::Ok,
                             PromptIcon::Warning);
        return false;
    }
    PlatformShell::StartDetached(PrintProgram(), {path});
    return true;
}

QString AskArchivePath(const QString& caption)
{
    return Prompts().GetSaveFileName(caption, QString(), QStringLiteral("Tallowin Export Files (*.wqe)"),
                                     QStringLiteral("wqe"));
}

void ReportArchiveResult(int result, const QStringList& leftOut, const ArchiveTexts& texts)
{
    if (result > 0 && leftOut.isEmpty())
        Prompts().MessageBox(texts.success.arg(result), QStringLiteral("Finished!"), PromptButtons::Ok,
                             PromptIcon::Information);
    else if (result > 0)
        Prompts().MessageBox(texts.incomplete.arg(result).arg(leftOut.join(u'\n')), texts.incompleteCaption,
                             PromptButtons::Ok, PromptIcon::Warning);
    else if (result < 0)
        Prompts().MessageBox(texts.failure, texts.failureCaption, PromptButtons::Ok, PromptIcon::Warning);
}
} // namespace NoteHandOff
