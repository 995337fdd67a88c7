/*
 * Marks misspelt words in a document through QSyntaxHighlighter, whose formats live in the block
 * layouts and not in the text itself. highlightBlock asks the service for the words of a paragraph
 * and stores each word inside its format. MarkAt finds such a range again from a position, and
 * ReplaceMark uses the stored word to make sure the text is still the same.
 */
#include "platform/spell/SpellHighlighter.h"

#include "platform/NamedColors.h"
#include "platform/spell/SpellService.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

// m_markFormat is computed from m_flags and m_color, so the class must declare those two before
// it.
SpellHighlighter::SpellHighlighter(QTextDocument* document, SpellService* service)
    : QSyntaxHighlighter(document), m_service(service),
      m_flags(SpellMark::Color | SpellMark::Italic | SpellMark::Underline),
      m_color(NamedColors::ColorFromIndex(9)), m_markFormat(MarkFormat(m_flags, m_color))
{
    if (service)
        connect(service, &SpellService::spellingChanged, this, &SpellHighlighter::RecheckAll);
}

QTextCharFormat SpellHighlighter::MarkFormat(int flags, COLORREF color)
{
    QTextCharFormat format;
    const QColor c = ColorFromColorref(color);
    if (flags & SpellMark::Color)
        format.setForeground(c);
    if (flags & SpellMark::Bold)
        format.setFontWeight(QFont::Bold);
    if (flags & SpellMark::Italic)
        format.setFontItalic(true);
    if (flags & SpellMark::Underline)
    {
        format.setFontUnderline(true);
        // The underline takes the mark colour even when the text colour flag is off.
        format.setUnderlineColor(c);
    }
    if (flags & SpellMark::Strike)
        format.setFontStrikeOut(true);
    return format;
}

void SpellHighlighter::SetMarkStyle(int flags, COLORREF color)
{
    if (flags == m_flags && color == m_color)
        return;
    m_flags = flags;
    m_color = color;
    m_markFormat = MarkFormat(flags, color);
    RecheckAll();
}

void SpellHighlighter::SetCheckingEnabled(bool on)
{
    if (on == m_enabled)
        return;
    m_enabled = on;
    // Calls rehighlight directly, as RecheckAll does nothing when checking is off and the old
    // marks would stay.
    rehighlight();
}

void SpellHighlighter::RecheckAll()
{
    if (m_enabled)
        rehighlight();
}

void SpellHighlighter::ClearMarks()
{
    // While the flag is set highlightBlock sets no format, which drops the marks. Checking stays
    // enabled, so they return with the next recheck or edit of a block.
    m_clearing = true;
    rehighlight();
    m_clearing = false;
}

void SpellHighlighter::highlightBlock(const QString& text)
{
    if (!m_enabled || m_clearing || !m_service)
        return;
    for (const SpellWord& w : m_service->Misspellings(text))
    {
        QTextCharFormat format = m_markFormat;
        format.setProperty(MarkProperty, text.mid(w.start, w.length));
        setFormat(int(w.start), int(w.length), format);
    }
}

std::optional<SpellMarkRange> SpellHighlighter::MarkAt(int position) const
{
    if (!document())
        return std::nullopt;
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid() || !block.layout())
        return std::nullopt;
    const int offset = position - block.position();
    for (const QTextLayout::FormatRange& r : block.layout()->formats())
    {
        // Both ends count, so a cursor just behind the word still finds it: start 4 and length 3
        // match offsets 4 to 7.
        if (!r.format.hasProperty(MarkProperty) || offset < r.start || offset > r.start + r.length)
            continue;
        return SpellMarkRange{block.position() + r.start, r.length,
                              r.format.property(MarkProperty).toString()};
    }
    return std::nullopt;
}

bool SpellHighlighter::ReplaceMark(const SpellMarkRange& mark, const QString& replacement)
{
    // characterCount includes the final paragraph separator: with 5 letters it is 6, so a mark may
    // end at 5 at most.
    if (!document() || mark.position < 0 || mark.length <= 0 ||
        mark.position + mark.length >= document()->characterCount())
        return false;
    QTextCursor cursor(document());
    cursor.setPosition(mark.position);
    cursor.setPosition(mark.position + mark.length, QTextCursor::KeepAnchor);
    // The text may have changed since MarkAt; a stale mark replaces nothing.
    if (cursor.selectedText() != mark.word)
        return false;
    cursor.beginEditBlock();
    cursor.insertText(replacement);
    cursor.endEditBlock();
    return true;
}
