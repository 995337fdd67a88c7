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
    static QByteArray Write(const QTextDocument& document);
    // The characters from..to (document positions); a paragraph whose end lies
    // inside the range is written with its \par, a cut one without.
    static QByteArray Write(const QTextDocument& document, int from, int to);
    // The cursor's selection; an empty selection gives a document without text.
    static QByteArray Write(const QTextCursor& selection);

    // The same bytes as text, the form a note keeps its body in.
    static QString WriteString(const QTextDocument& document);
};
