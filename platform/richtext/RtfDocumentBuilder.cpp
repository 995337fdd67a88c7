/*
 * Turns the parser's calls into edits at a text cursor. Text and pictures go in first, and a
 * paragraph's format is applied when its end is reported, to the block the cursor is then in. In a
 * whole document the break after a paragraph is held back until more content or another paragraph
 * end arrives, so a closing \par leaves no empty paragraph behind. In a fragment the break is made
 * at once, and the new block gets the formats saved from the cursor at construction.
 */
#include "platform/richtext/RtfDocumentBuilder.h"

#include "platform/richtext/RtfBlockProps.h"
#include "platform/richtext/RtfProperties.h"

#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace
{
constexpr double kTwipsPerPixel = RtfBlockProps::kTwipsPerPixel;
}

RtfDocumentBuilder::RtfDocumentBuilder(QTextCursor& cursor, const RtfTables& tables, bool wholeDocument)
    : m_cursor(cursor), m_tables(tables), m_whole(wholeDocument)
{
    // These are read before anything is inserted, since later edits change what the cursor
    // reports. For a whole document they stay empty, so nothing is inherited.
    if (!m_whole)
    {
        m_base = cursor.charFormat();
        // Next to a picture the cursor reports the picture's format; text takes only its font.
        // Pasted into a link, text is a link only where its own fields say so.
        for (int id :
             {int(QTextFormat::ObjectType), int(QTextFormat::ImageName), int(QTextFormat::ImageWidth),
              int(QTextFormat::ImageHeight), int(QTextFormat::IsAnchor), int(QTextFormat::AnchorHref)})
            m_base.clearProperty(id);
        m_tailBlock = cursor.blockFormat();
        m_tailBlockChar = cursor.blockCharFormat();
    }
}

QTextCharFormat RtfDocumentBuilder::CharFormat(const RtfCharState& s)
{
    // The state alone is the key, so the font, colour and link entries it refers to must be in the
    // tables before its first use; a later change would not reach a cached format.
    for (const auto& cached : m_cache)
        if (cached && cached->state == s)
            return cached->format;
    QTextCharFormat f = m_base;
    if (const RtfFont* font = m_tables.Font(s.font); font && !font->name.isEmpty())
        f.setFontFamilies({font->name});
    // Sizes come in half points, so 23 gives 11.5. Without a size, a whole document gets 12 points
    // and a fragment keeps the cursor's size.
    if (s.halfPoints > 0)
        f.setFontPointSize(s.halfPoints / 2.0);
    else if (m_whole)
        f.setFontPointSize(12);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    // Each property costs every run its time in the document's format table:
    // the rare ones are set only where they are used or override the cursor's.
    if (s.underline == RtfUnderline::None || s.underline == RtfUnderline::Single)
        f.setFontUnderline(s.underline == RtfUnderline::Single);
    else
        f.setUnderlineStyle(QTextCharFormat::UnderlineStyle(s.underline));
    f.setFontStrikeOut(s.strike);
    if (s.caps != 0 || f.hasProperty(QTextFormat::FontCapitalization))
        f.setFontCapitalization(s.caps == 1   ? QFont::SmallCaps
                                : s.caps == 2 ? QFont::AllUppercase
                                              : QFont::MixedCase);
    f.setVerticalAlignment(s.vertical == 1   ? QTextCharFormat::AlignSuperScript
                           : s.vertical == 2 ? QTextCharFormat::AlignSubScript
                                             : QTextCharFormat::AlignNormal);
    // A negative index keeps the cursor's text colour; an index without a table colour clears it.
    // The background below has no such keep case.
    if (s.foreground >= 0)
    {
        if (const auto color = m_tables.Color(s.foreground))
            f.setForeground(*color);
        else
            f.clearForeground();
    }
    if (const auto color = m_tables.Color(s.background))
        f.setBackground(*color);
    else
        f.clearBackground();
    // Links count from 1, with 0 for no link: link 2 reads links[1].
    if (s.link > 0 && s.link <= m_tables.links.size())
    {
        f.setAnchor(true);
        f.setAnchorHref(m_tables.links[s.link - 1]);
    }
    // The slots are filled in a ring, so the oldest entry is overwritten once all eight are taken.
    m_cache[m_cacheNext] = CachedFormat{s, f};
    m_cacheNext = (m_cacheNext + 1) % m_cache.size();
    return f;
}

QTextBlockFormat RtfDocumentBuilder::BlockFormat(const RtfParaState& p) const
{
    QTextBlockFormat f;
    static const Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify};
    f.setAlignment(kAlign[qBound(0, p.align, 3)]);
    f.setLeftMargin(p.leftIndent / kTwipsPerPixel);
    f.setTextIndent(p.firstIndent / kTwipsPerPixel);
    f.setRightMargin(p.rightIndent / kTwipsPerPixel);
    f.setTopMargin(p.spaceBefore / kTwipsPerPixel);
    f.setBottomMargin(p.spaceAfter / kTwipsPerPixel);
    // A multiple counts 240 as one line, so 360 gives 150 percent. Otherwise a positive value is a
    // minimum height (300 twips, 20 pixels) and a negative one an exact height (-240 twips, 16
    // pixels). Zero leaves Qt's default.
    if (p.lineSpacing > 0 && p.lineMultiple)
        f.setLineHeight(p.lineSpacing * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (p.lineSpacing > 0)
        f.setLineHeight(p.lineSpacing / kTwipsPerPixel, QTextBlockFormat::MinimumHeight);
    else if (p.lineSpacing < 0)
        f.setLineHeight(-p.lineSpacing / kTwipsPerPixel, QTextBlockFormat::FixedHeight);
    if (!p.tabs.isEmpty())
    {
        // Indexed by the tab's kind, so the order must match the values of RtfTab's kinds.
        static const QTextOption::TabType kTypes[] = {QTextOption::LeftTab, QTextOption::CenterTab,
                                                      QTextOption::RightTab, QTextOption::DelimiterTab};
        QList<QTextOption::Tab> tabs;
        for (const RtfTab& t : p.tabs)
            tabs.append(QTextOption::Tab(t.position / kTwipsPerPixel, kTypes[t.kind],
                                         t.kind == RtfTab::Decimal ? QChar(u'.') : QChar()));
        f.setTabPositions(tabs);
    }
    if (const auto color = m_tables.Color(p.background))
        f.setBackground(*color);
    if (p.listStyle != RtfBlockProps::ListNone)
    {
        // The marker hangs at the first-line indent; the text starts a tab further on.
        // The text's margin, indent + tab, is written as \li: it stays within what \li may say.
        const int tab = qMin(p.listTab > 0       ? p.listTab
                             : p.firstIndent < 0 ? -p.firstIndent
                                                 : RtfBlockProps::kDefaultListTab,
                             RtfProperties::kMaxTwips);
        const int indent = qBound(0, p.leftIndent + p.firstIndent, RtfProperties::kMaxTwips - tab);
        // Must come after the margin and first-line indent set above, which it replaces. With left
        // indent 720, first indent -360 and no list tab, tab and indent are both 360, so the text
        // starts at 48 pixels.
        RtfBlockProps::ApplyList(f, p.listStyle, p.listStart, indent, tab);
        if (p.listStyle != RtfBlockProps::ListBullet)
        {
            // Both texts are stored even when empty, because an absent text after the number would
            // be read as ")".
            f.setProperty(RtfBlockProps::ListTextBefore, p.listBefore);
            f.setProperty(RtfBlockProps::ListTextAfter, p.listAfter);
        }
        else if (!p.listBullet.isEmpty())
            f.setProperty(RtfBlockProps::ListBulletText, p.listBullet);
    }
    return f;
}

void RtfDocumentBuilder::BreakIfPending()
{
    if (!m_pendingBreak)
        return;
    m_pendingBreak = false;
    // Empty formats keep the new paragraph from inheriting those of the one before.
    m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
}

void RtfDocumentBuilder::AddText(const QString& text, const RtfCharState& state)
{
    BreakIfPending();
    if (state.underlineWords && state.underline != RtfUnderline::None)
        InsertWordUnderlined(text, CharFormat(state));
    else
        m_cursor.insertText(text, CharFormat(state));
}

// Qt underlines whole runs: the spaces between the words go in without a line.
void RtfDocumentBuilder::InsertWordUnderlined(const QString& text, const QTextCharFormat& format)
{
    QTextCharFormat spaces = format;
    spaces.setUnderlineStyle(QTextCharFormat::NoUnderline);
    qsizetype start = 0;
    // Cuts the text into alternating runs of spaces and non-spaces: "ab  cd" becomes three
    // inserts. Other formatting, such as strikeout, stays on the spaces.
    while (start < text.size())
    {
        const bool space = text[start].isSpace();
        qsizetype end = start + 1;
        while (end < text.size() && text[end].isSpace() == space)
            ++end;
        m_cursor.insertText(text.mid(start, end - start), space ? spaces : format);
        start = end;
    }
}

void RtfDocumentBuilder::AddImage(const QImage& image, const QSizeF& size, const QString& key,
                                  const RtfCharState& state)
{
    Q_UNUSED(state);
    BreakIfPending();
    // The key names the picture in the document's resources, so different pictures need different
    // keys; a repeated key replaces the earlier image.
    const QString name = QStringLiteral("rtfimage:") + key;
    m_cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(size.width());
    f.setHeight(size.height());
    m_cursor.insertImage(f);
}

void RtfDocumentBuilder::FormatParagraph(const RtfParaState& para, const RtfCharState& mark)
{
    // Stays set once any paragraph had a list style.
    m_builtList |= para.listStyle != RtfBlockProps::ListNone;
    m_cursor.setBlockFormat(BlockFormat(para));
    // The mark's format gives an empty paragraph its font and height.
    m_cursor.setBlockCharFormat(CharFormat(mark));
}

void RtfDocumentBuilder::EndParagraph(const RtfParaState& para, const RtfCharState& mark)
{
    // Must precede the formatting: with two paragraph ends in a row, the second would otherwise
    // reformat the first paragraph instead of making an empty one.
    BreakIfPending();
    FormatParagraph(para, mark);
    if (m_whole)
        m_pendingBreak = true;
    else
        m_cursor.insertBlock(m_tailBlock, m_tailBlockChar);
}

void RtfDocumentBuilder::Finish(const RtfParaState& para, const RtfCharState& mark)
{
    // A fragment's tail keeps the format of the paragraph it joins, and a pending break means the
    // last paragraph is already formatted. Only an unterminated last paragraph of a whole document
    // still needs its formats.
    if (!m_whole || m_pendingBreak)
        return;
    FormatParagraph(para, mark);
}
