/*
 * Connects the parser to the builder that writes into a text document, either replacing a whole
 * document or inserting at a cursor. Every entry point ends in one shared read, which gathers the
 * status, the warnings and whether a list was built. The text overloads first turn their input
 * into ASCII bytes.
 */
#include "platform/richtext/RtfReader.h"

#include "platform/richtext/RtfDocumentBuilder.h"
#include "platform/richtext/RtfParser.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace
{
RtfReader::Status StatusOf(RtfParser::Status s)
{
    switch (s)
    {
    case RtfParser::Status::NotRtf:
        return RtfReader::Status::NotRtf;
    case RtfParser::Status::Damaged:
        return RtfReader::Status::Damaged;
    default:
        return RtfReader::Status::Ok;
    }
}

RtfReader::Result Read(const QByteArray& rtf, QTextCursor& cursor, bool whole)
{
    RtfParser parser;
    // The builder works with the parser's own tables, so the parser is declared first and outlives
    // it.
    RtfDocumentBuilder builder(cursor, parser.Tables(), whole);
    RtfReader::Result result;
    result.status = StatusOf(parser.Parse(rtf, builder));
    result.warnings = parser.Warnings();
    result.lists = builder.BuiltList();
    return result;
}
} // namespace

RtfReader::Result RtfReader::ReadDocument(const QByteArray& rtf, QTextDocument& document)
{
    document.clear();
    const bool undo = document.isUndoRedoEnabled();
    // Switching undo off drops the history and keeps the load out of it; the former setting comes
    // back after the edit block is closed.
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    // One edit block: the cursor does not lay text out after every insertion.
    cursor.beginEditBlock();
    const Result result = Read(rtf, cursor, true);
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
    return result;
}

RtfReader::Result RtfReader::ReadDocument(const QString& rtf, QTextDocument& document)
{
    return ReadDocument(ToBytes(rtf), document);
}

RtfReader::Result RtfReader::InsertFragment(const QByteArray& rtf, QTextCursor& cursor)
{
    // The removal belongs inside the edit block, or undo would need two steps.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const Result result = Read(rtf, cursor, false);
    cursor.endEditBlock();
    return result;
}

RtfReader::Result RtfReader::InsertFragment(const QString& rtf, QTextCursor& cursor)
{
    return InsertFragment(ToBytes(rtf), cursor);
}

QByteArray RtfReader::ToBytes(const QString& rtf)
{
    // Stored RTF is nearly always plain ASCII: one bulk conversion then.
    if (std::all_of(rtf.cbegin(), rtf.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return rtf.toLatin1();
    QByteArray out;
    out.reserve(rtf.size());
    for (QChar c : rtf)
    {
        if (c.unicode() < 0x80)
            out.append(char(c.unicode()));
        else
            out += "{\\uc1\\u" + QByteArray::number(qint16(c.unicode())) + "?}";
    }
    return out;
}
