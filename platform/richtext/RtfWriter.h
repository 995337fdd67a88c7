#pragma once

#include <QByteArray>
#include <QString>

class QTextCursor;
class QTextDocument;

// A QTextDocument, or a part of it, as compact 7-bit RTF in the form rich-edit
// controls write: font and colour tables, \viewkind4\uc1, one \par a paragraph.
// The same document always gives the same bytes, and RtfReader reads them back
// to the same document.
//
// Every run carries its \f and \fs, so a zoom that rewrites the \fs values scales
// all text. Numbered paragraphs (the RtfBlockProps properties) are written as
// \pn groups with a \pntext fallback holding their marker, so readers without
// numbering still show the numbers. Characters of Windows-1252 are written as
// \'hh, symbol-font characters (U+F020 to U+F0FF) as \'hh in a \fcharset2 font,
// all others as \uN?. Pictures become {\pict\pngblip ...} groups, and text
// anchored to an address a {\field{\*\fldinst{HYPERLINK "address"}}{\fldrslt ...}}.
class RtfWriter
{
public:
    // How a control word meets the text after it. Compact: a space only where the
    // text would run on into the word, as rich-edit controls write (the form note
    // files keep). Delimited: a space before any text, as word processors write,
    // for readers that take the character after a control word for its delimiter.
    enum class Form
    {
        Compact,
        Delimited
    };

    static QByteArray Write(const QTextDocument& document, Form form = Form::Compact);
    // The characters from..to (document positions); a paragraph whose end lies
    // inside the range is written with its \par, a cut one without.
    static QByteArray Write(const QTextDocument& document, int from, int to, Form form = Form::Compact);
    // The cursor's selection; an empty selection gives a document without text.
    static QByteArray Write(const QTextCursor& selection, Form form = Form::Compact);

    // The same bytes as text, the form a note keeps its body in.
    static QString WriteString(const QTextDocument& document);
};
