/*
 * Turns rich text into plain text by two routes that keep the same rules. A document is walked
 * block by block, while RTF goes through the parser into a sink that collects only text, so no
 * document is built. Both routes put the separator between paragraphs, not after the last one, and
 * exchange QChar::LineSeparator for the caller's line break.
 */
#include "platform/richtext/RtfPlainText.h"

#include "platform/richtext/RtfParser.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfSink.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace
{
// Follows the document builder's paragraph rule: the last \par of the input
// closes the last paragraph instead of opening a new one.
class PlainTextSink : public RtfSink
{
public:
    PlainTextSink(const QString& separator, QChar lineBreak) : m_separator(separator), m_lineBreak(lineBreak)
    {
    }

    void AddText(const QString& text, const RtfCharState&) override
    {
        BreakIfPending();
        const qsizetype from = m_text.size();
        m_text += text;
        // Only the run just added is scanned, since earlier text has been converted already.
        if (m_lineBreak != QChar::LineSeparator)
            for (qsizetype i = from; i < m_text.size(); ++i)
                if (m_text[i] == QChar::LineSeparator)
                    m_text[i] = m_lineBreak;
    }
    // A picture counts as one character whatever the image holds, so a null image still leaves its
    // mark.
    void AddImage(const QImage&, const QSizeF&, const QString&, const RtfCharState&) override
    {
        BreakIfPending();
        m_text += QChar::ObjectReplacementCharacter;
    }
    // The separator is only noted here and written when more content or another paragraph end
    // follows. So "a\par b\par" gives "a", separator, "b", while "a\par\par" gives "a" and one
    // separator.
    void EndParagraph(const RtfParaState&, const RtfCharState&) override
    {
        BreakIfPending();
        m_pendingBreak = true;
    }
    void Finish(const RtfParaState&, const RtfCharState&) override {}

    QString Text() const { return m_text; }

private:
    void BreakIfPending()
    {
        if (m_pendingBreak)
            m_text += m_separator;
        m_pendingBreak = false;
    }

    const QString m_separator;
    const QChar m_lineBreak;
    QString m_text;
    bool m_pendingBreak = false;
};

QString Range(const QTextDocument& document, int from, int to, const QString& separator, QChar lineBreak)
{
    QString out;
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next())
    {
        // A block's length includes its paragraph mark. With blocks "ab" and "cd" the marks are at
        // 2 and 5; for the range 0 to 5 only the first lies before the end and adds a separator.
        const int mark = block.position() + block.length() - 1;
        const int start = qMax(from, block.position());
        const int end = qMin(to, mark);
        if (end > start)
            out += block.text().mid(start - block.position(), end - start);
        if (mark < to)
            out += separator;
    }
    if (lineBreak != QChar::LineSeparator)
        out.replace(QChar::LineSeparator, lineBreak);
    return out;
}
} // namespace

namespace RtfPlainText
{
QString FromDocument(const QTextDocument& document, const QString& paragraphSeparator, QChar lineBreak)
{
    // The mark of the last paragraph is never part of the text.
    return Range(document, 0, document.characterCount() - 1, paragraphSeparator, lineBreak);
}

QString FromSelection(const QTextCursor& cursor, const QString& paragraphSeparator, QChar lineBreak)
{
    if (!cursor.document())
        return QString();
    return Range(*cursor.document(), cursor.selectionStart(), cursor.selectionEnd(), paragraphSeparator,
                 lineBreak);
}

QString FromRtf(const QByteArray& rtf, const QString& paragraphSeparator, QChar lineBreak)
{
    PlainTextSink sink(paragraphSeparator, lineBreak);
    RtfParser parser;
    parser.Parse(rtf, sink);
    return sink.Text();
}

QString FromRtf(const QString& rtf, const QString& paragraphSeparator, QChar lineBreak)
{
    return FromRtf(RtfReader::ToBytes(rtf), paragraphSeparator, lineBreak);
}
} // namespace RtfPlainText
