#pragma once

#include <QString>
#include <QStringList>

class CNoteList;
class CSourceList;

// What the commands that hand a list of notes on share: the print/save
// program's hand-off, and the archive save dialog with its report.
namespace NoteHandOff
{
// Writes the print hand-off file and starts the print/save program; a file
// that could not be written is reported and starts nothing.
bool PrintNotes(const CNoteList& notes);
// Writes the bibliography hand-off from the sources, in their order and
// formatting (they are formatted as they are written), and starts the
// print/save program on it; an empty list does nothing, a file that could not
// be written is reported and starts nothing.
bool PrintBibliography(CSourceList& sources);

// The save dialog of an archive; empty when cancelled.
QString AskArchivePath(const QString& caption);

// The report of an archive command. success takes the count; incomplete takes
// the count and the lines of what was left out.
struct ArchiveTexts
{
    QString success;
    QString incomplete;
    QString incompleteCaption;
    QString failure;
    QString failureCaption;
};
// A count above 0 reports success, or what was left out when leftOut has
// lines, so an archive that lacks something is never a complete success;
// below 0 the failure; 0 reports nothing.
void ReportArchiveResult(int result, const QStringList& leftOut, const ArchiveTexts& texts);
} // namespace NoteHandOff
