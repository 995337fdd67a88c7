#pragma once

#include <QString>

class CNoteList;

// What the commands that hand a list of notes on share: the print/save
// program's hand-off, and the archive save dialog with its report.
namespace NoteHandOff
{
// Writes the print hand-off file and starts the print/save program; a file
// that could not be written is reported and starts nothing.
bool PrintNotes(const CNoteList& notes);

// The save dialog of an archive; empty when cancelled.
QString AskArchivePath(const QString& caption);
// A count above 0 reports success (its text takes the count), below 0 the
// failure; 0 reports nothing.
void ReportArchiveResult(int result, const QString& success, const QString& failure,
                         const QString& failureCaption);
} // namespace NoteHandOff
