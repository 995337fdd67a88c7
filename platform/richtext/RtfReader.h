#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextCursor;
class QTextDocument;

// RTF into a QTextDocument: what rich-edit controls write, what word processors
// put on the clipboard, and whatever else arrives. Reading never fails outright;
// it keeps what it could read and says how it went.
//
// Numbering becomes the RtfBlockProps properties of the paragraphs; pictures
// become image resources named "rtfimage:<sha1 of their data>"; symbol-font
// characters are kept at U+F000 + their byte, with the font's family; the result
// of a HYPERLINK field is an anchor whose href is the field's address.
class RtfReader
{
public:
    enum class Status
    {
        Ok,
        NotRtf, // the text did not start with "{\rtf" and was read as plain text
        Damaged // unbalanced braces or a cut-off file: the readable part was kept
    };

    struct Result
    {
        Status status = Status::Ok;
        QStringList warnings; // code pages read as Windows-1252 in their stead
        bool lists = false;   // a paragraph read was numbered or bulleted
    };

    // Replaces the document's content. The undo history is cleared.
    static Result ReadDocument(const QByteArray& rtf, QTextDocument& document);
    static Result ReadDocument(const QString& rtf, QTextDocument& document);

    // Inserts at the cursor, replacing its selection, as one undo step. Paragraphs
    // ended by \par take their RTF formats (the first one is the cursor's paragraph);
    // the rest merges into the cursor's paragraph. Properties the RTF leaves open
    // come from the character format at the cursor.
    static Result InsertFragment(const QByteArray& rtf, QTextCursor& cursor);
    static Result InsertFragment(const QString& rtf, QTextCursor& cursor);

    // The bytes of RTF kept as text (a note body): characters beyond ASCII become \u escapes.
    static QByteArray ToBytes(const QString& rtf);
};
