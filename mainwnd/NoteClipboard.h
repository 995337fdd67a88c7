#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QMimeData;
class QTextCursor;

// What the note editor puts on the clipboard and takes from it. Notes hold
// only what the RTF writer can express, so pasted HTML is reduced to that by
// going through a document and the writer; RTF goes to the reader as it is.
namespace NoteClipboard
{
// The RTF types read, the first one also written.
QStringList RtfMimeTypes();

// The selection as RTF and as plain text (paragraphs separated by line feeds).
QMimeData* MimeDataFromSelection(const QTextCursor& cursor);

// Whether the data holds RTF, HTML or text.
bool CanInsert(const QMimeData* data);

// The data as RTF: RTF as it came, HTML converted; empty for plain text only.
QByteArray RtfOf(const QMimeData* data);

// HTML in the form the writer gives: lists become numbered or bulleted
// paragraphs, indents become margins, pictures only from data: URLs (no file
// or network is read), links plain text in the link's look.
QByteArray RtfFromHtml(const QString& html);

// The data's text with Windows and old Mac line ends as line feeds.
QString PlainTextOf(const QMimeData* data);

// Pastes the data over the cursor's selection in one undo step: RTF and HTML
// through the RTF reader, text in the cursor's format, either without stray
// control characters. What would make the document longer than limit
// characters is cut from the end of what came in; returns how many characters
// were cut. The cursor ends after the pasted text.
int Insert(const QMimeData* data, QTextCursor& cursor, int limit);
} // namespace NoteClipboard
