/*
 * Finds the links of a note paragraph by paragraph. FindLinks() searches plain text for a known
 * prefix, runs to a character that ends a link and trims the tail; BlockLinks() puts the
 * paragraph's anchors before those results, and LinkAt() picks the one under a document position.
 * Both sources are filtered through PlatformShell::LinkUrl(), so an address it finds invalid is
 * never reported.
 */
#include "mainwnd/LinkOverlay.h"

#include "platform/shell/PlatformShell.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

namespace LinkOverlay
{
namespace
{
// A link starts after a character that cannot belong to a word or a path.
const QRegularExpression& LinkStart()
{
    // Unicode properties make \w cover accented and non-Latin letters, so a prefix glued to such a
    // word does not count as a start either.
    static const QRegularExpression re(QStringLiteral(R"((?<![\w.@/\-])(?:https?://|ftp://|mailto:|www\.))"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

bool EndsLink(QChar c)
{
    return c.isSpace() || c == u'<' || c == u'>' || c == u'"' || c.category() == QChar::Other_Control ||
           c == QChar::ObjectReplacementCharacter || (c.unicode() >= 0xF000 && c.unicode() <= 0xF0FF);
}

// Sentence punctuation after a link is not part of it; a closing bracket is,
// when the link opened one.
qsizetype TrimEnd(QStringView text, qsizetype start, qsizetype end)
{
    // Repeats because trimming one character can expose another. For a tail "x_(y))." the full
    // stop goes, then one bracket, as two close but only one opens; "x_(y)" is balanced and stays.
    while (end > start)
    {
        const QChar c = text[end - 1];
        if (QStringView(u".,;:!?'").contains(c))
        {
            --end;
            continue;
        }
        if (c == u')' || c == u']')
        {
            const QChar open = c == u')' ? u'(' : u'[';
            const QStringView link = text.mid(start, end - start);
            if (link.count(open) < link.count(c))
            {
                --end;
                continue;
            }
        }
        break;
    }
    return end;
}
} // namespace

QList<LinkRange> FindLinks(QStringView text)
{
    QList<LinkRange> links;
    const QString subject = text.toString();
    qsizetype from = 0;
    while (from < text.size())
    {
        // The whole text is passed with an offset, not a substring, so the lookbehind still sees
        // the character before the offset.
        const QRegularExpressionMatch m = LinkStart().match(subject, from);
        if (!m.hasMatch())
            break;
        const qsizetype start = m.capturedStart();
        qsizetype end = m.capturedEnd();
        while (end < text.size() && !EndsLink(text[end]))
            ++end;
        // Set before trimming, so the search resumes after the whole run; two addresses joined by
        // a comma without a space count as one link.
        from = end;
        end = TrimEnd(text, start, end);
        const QString link = text.mid(start, end - start).toString();
        if (PlatformShell::LinkUrl(link).isValid())
            links.append({int(start), int(end - start), link});
    }
    return links;
}

QList<LinkRange> BlockLinks(const QTextBlock& block)
{
    QList<LinkRange> links;
    for (auto it = block.begin(); !it.atEnd(); ++it)
    {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        const QString address = format.isAnchor() ? format.anchorHref() : QString();
        if (address.isEmpty() || !PlatformShell::LinkUrl(address).isValid())
            continue;
        const int start = fragment.position() - block.position();
        // A format change inside an anchor, such as one bold word, splits it into several
        // fragments. Touching pieces with the same address are joined: 4 to 7 and 7 to 12 become
        // start 4, length 8.
        if (!links.isEmpty() && links.last().text == address &&
            links.last().start + links.last().length == start)
            links.last().length += fragment.length();
        else
            links.append({start, fragment.length(), address});
    }
    // Fixed before text links are appended, so each found link is compared with the anchors only.
    // An anchor skipped above for its address does not count, and its visible text can still yield
    // a link.
    const qsizetype anchors = links.size();
    for (const LinkRange& found : FindLinks(block.text()))
    {
        bool inAnchor = false;
        for (qsizetype i = 0; i < anchors && !inAnchor; ++i)
            inAnchor =
                found.start < links[i].start + links[i].length && links[i].start < found.start + found.length;
        if (!inAnchor)
            links.append(found);
    }
    return links;
}

std::optional<LinkRange> LinkAt(const QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    if (!block.isValid())
        return std::nullopt;
    const int offset = position - block.position();
    for (LinkRange link : BlockLinks(block))
    {
        // The end is exclusive: a link at offset 4 with length 8 covers offsets 4 to 11.
        // BlockLinks() does not sort by position, so a miss cannot end the loop early.
        if (offset < link.start || offset >= link.start + link.length)
            continue;
        link.start += block.position();
        return link;
    }
    return std::nullopt;
}

QTextCharFormat LinkFormat(const QString& link)
{
    QTextCharFormat format;
    format.setForeground(QColor(0, 0, 255));
    format.setFontUnderline(true);
    format.setUnderlineColor(QColor(0, 0, 255));
    // Kept as a private property and not as an anchor, which BlockLinks() would take for a link of
    // the note itself.
    format.setProperty(LinkProperty, link);
    return format;
}
} // namespace LinkOverlay
