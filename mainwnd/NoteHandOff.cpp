/*
 * Runs the print/save hand-offs and the dialogs around archive export. PrintNotes and
 * PrintBibliography each give HandOff a write callback, the texts to show and the arguments;
 * HandOff writes first and starts the program only when the callback reports success.
 * ReportArchiveResult turns a count and a list of omissions into at most one message box.
 */
#include "mainwnd/NoteHandOff.h"

#include "mainwnd/NotesApp.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "platform/AppPaths.h"
#include "platform/Prompts.h"
#include "platform/shell/PlatformShell.h"

#include <QCoreApplication>
#include <functional>

namespace
{
// Writes a hand-off file under the busy notice and starts the print/save
// program with the arguments; a file that could not be written would show
// what an earlier hand-off left, so it is reported and nothing starts.
bool HandOff(const QString& busy, const std::function<bool()>& write, const QString& failure,
             const QString& caption, const QStringList& arguments)
{
    theApp->ShowBusy(busy);
    const bool written = write();
    // The notice ends on both outcomes and before the warning below, so it is never left up behind
    // the message box.
    theApp->ShowBusy(QString());
    if (!written)
    {
        Prompts().MessageBox(failure, caption, PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    PlatformShell::StartDetached(AppPaths::JoinPath(QCoreApplication::applicationDirPath(), "Folvane"),
                                 arguments);
    return true;
}
} // namespace

namespace NoteHandOff
{
bool PrintNotes(const CNoteList& notes)
{
    // Capturing by reference is fine here because HandOff calls the lambda before it returns.
    return HandOff(QStringLiteral("Preparing Preview...."),
                   [&]
                   {
                       return notes.WritePrintPreviewFile(
                           theApp->GetFullPath(QStringLiteral("Data Files/PrintPreview.rkf")),
                           theApp->m_Authors);
                   },
                   QStringLiteral("The notes could not be prepared for saving or printing."),
                   QStringLiteral("Save/Print Failed"), {});
}

bool PrintBibliography(CSourceList& sources)
{
    // Tested before HandOff, so an empty list shows no notice and leaves the file of an earlier
    // hand-off untouched.
    if (sources.GetCount() == 0)
        return false;
    // One path serves both the writer and the program's argument, so the two cannot drift apart.
    const QString path = theApp->GetFullPath(QStringLiteral("Data Files/Bib.dat"));
    return HandOff(QStringLiteral("Preparing Sources...."),
                   [&] { return sources.WriteBibliographyFile(path, theApp->m_Authors); },
                   QStringLiteral("The bibliography could not be prepared for saving or printing."),
                   QStringLiteral("Create Bibliography Failed"), {path});
}

QString AskArchivePath(const QString& caption)
{
    return Prompts().GetSaveFileName(caption, QString(), QStringLiteral("Tallowin Export Files (*.wqe)"),
                                     QStringLiteral("wqe"));
}

void ReportArchiveResult(int result, const QStringList& leftOut, const ArchiveTexts& texts)
{
    // The count goes in before the joined lines, so incomplete needs its lowest place marker for
    // the count and the next for the lines. With result 5 and two lines left out, the warning is
    // shown; a result of 0 stays silent even when leftOut has lines.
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
