#pragma once

#include <QByteArray>
#include <QString>

class QTextCursor;
class QTextDocument;

// The plain text a rich-edit control gives for its content: paragraphs separated
// (not ended) by a carriage return, a line break (\line) as a vertical tab, a
// picture as U+FFFC, list markers left out. Both the note's plain-text field and
// text comparisons use it.
namespace RtfPlainText
{
inline const QString kParagraphSeparator = QStringLiteral("\r");
constexpr QChar kLineBreak = u'\v';

QString FromDocument(const QTextDocument& document, const QString& paragraphSeparator = kParagraphSeparator,
                     QChar lineBreak = kLineBreak);
// The selected text of the cursor, in the same form.
QString FromSelection(const QTextCursor& cursor, const QString& paragraphSeparator = kParagraphSeparator,
                      QChar lineBreak = kLineBreak);
// Straight from RTF without building a document; the same text FromDocument
// gives after RtfReader::ReadDocument.
QString FromRtf(const QByteArray& rtf, const QString& paragraphSeparator = kParagraphSeparator,
                QChar lineBreak = kLineBreak);
QString FromRtf(const QString& rtf, const QString& paragraphSeparator = kParagraphSeparator,
                QChar lineBreak = kLineBreak);
} // namespace RtfPlainText
