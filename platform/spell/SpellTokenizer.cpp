/*
 * Cuts text into words in two levels. Split() walks over whitespace-delimited chunks, stepping
 * over tags and domain-like chunks on request, and ScanChunk() finds the words inside each
 * remaining chunk and has Classify() set their flags. Words carry offsets into the original text,
 * so a caller can mark them there, and Normalize() gives the form to look up. SplitCompound()
 * takes a word from Split() apart again at its hyphens.
 */
#include "platform/spell/SpellTokenizer.h"

namespace
{
// Sets units to the UTF-16 units to advance, 2 for a surrogate pair. A lone surrogate is returned
// as it is with 1, so a scan over broken text still moves on. The index must lie inside the text.
char32_t CodePointAt(QStringView text, qsizetype i, qsizetype* units)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
    {
        *units = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    *units = 1;
    return c.unicode();
}

bool IsWordChar(char32_t cp)
{
    // Combining marks count, so an accent stored as its own character after the letter does not
    // break the word.
    return QChar::isLetterOrNumber(cp) || QChar::isMark(cp);
}

bool IsApostrophe(QChar c)
{
    return c == u'\'' || c == u'\u2019' || c == u'\u02BC';
}

bool IsHyphen(QChar c)
{
    return c == u'-' || c == u'\u2010' || c == u'\u2011';
}

bool IsWordCharAt(QStringView text, qsizetype i, qsizetype end)
{
    if (i >= end)
        return false;
    qsizetype units = 1;
    return IsWordChar(CodePointAt(text, i, &units));
}

// Finds HTML tags; remembers the last '>' found, so that a text full of '<'
// without any '>' is still scanned once.
class MarkupFinder
{
public:
    explicit MarkupFinder(QStringView text) : m_text(text) {}

    // The end (past '>') of a tag starting at i, or -1.
    qsizetype TagEndAt(qsizetype i)
    {
        if (m_text[i] != u'<' || i + 1 >= m_text.size())
            return -1;
        const QChar next = m_text[i + 1];
        // A '<' before a space or a digit, as in "a < b" or "x<3", is plain text and not a tag.
        const bool opens = (next.unicode() < 128 && next.isLetter()) || next == u'/' || next == u'!';
        if (!opens)
            return -1;
        if (m_gt != -2 && (m_gt == -1 || m_gt > i))
            return m_gt == -1 ? -1 : m_gt + 1;
        m_gt = m_text.indexOf(u'>', i + 1);
        return m_gt == -1 ? -1 : m_gt + 1;
    }

private:
    QStringView m_text;
    qsizetype m_gt = -2; // -2 not searched yet, -1 none left
};

// Sets the digit and capitals flags of a word from its characters.
void Classify(QStringView text, SpellWord& word)
{
    bool hasUpper = false;
    bool hasLower = false;
    qsizetype units = 1;
    for (qsizetype i = word.start; i < word.end(); i += units)
    {
        const char32_t cp = CodePointAt(text, i, &units);
        word.hasDigit = word.hasDigit || QChar::isNumber(cp);
        hasUpper = hasUpper || QChar::isUpper(cp);
        hasLower = hasLower || QChar::isLower(cp);
    }
    // At least one capital is required, so "2024" has a digit but is not all capitals, while "MP3"
    // is both.
    word.allCaps = hasUpper && !hasLower;
}

void ScanChunk(QStringView text, qsizetype begin, qsizetype end, QList<SpellWord>& words)
{
    qsizetype i = begin;
    while (i < end)
    {
        qsizetype units = 1;
        if (!IsWordChar(CodePointAt(text, i, &units)))
        {
            i += units;
            continue;
        }
        SpellWord word;
        word.start = i;
        while (i < end)
        {
            if (IsWordChar(CodePointAt(text, i, &units)))
            {
                i += units;
                continue;
            }
            const QChar c = text[i];
            // A joiner belongs to the word only when a word character follows within the chunk:
            // "don't" stays whole, "dogs'" ends before the apostrophe, and "a--b" gives "a" and
            // "b".
            if ((IsApostrophe(c) || IsHyphen(c)) && IsWordCharAt(text, i + 1, end))
            {
                word.hasHyphen = word.hasHyphen || IsHyphen(c);
                ++i;
                continue;
            }
            break;
        }
        word.length = i - word.start;
        Classify(text, word);
        words.append(word);
    }
}

// Two lower-case letters at least keep "e.g" and "end.Then" from passing as host names.
bool IsLowerAsciiLabel(QStringView label)
{
    if (label.size() < 2)
        return false;
    for (QChar c : label)
        if (c < u'a' || c > u'z')
            return false;
    return true;
}

bool IsHostLabel(QStringView label)
{
    if (label.isEmpty())
        return false;
    for (QChar c : label)
        if (!(c.isLetterOrNumber() || c == u'-'))
            return false;
    return true;
}
} // namespace

bool SpellTokenizer::IsDomainLike(QStringView chunk)
{
    static const QString leading = QStringLiteral("\"'([{<\u00AB\u201C\u2018");
    static const QString trailing = QStringLiteral(".,;:!?\"')]}>\u00BB\u201D\u2019");
    while (!chunk.isEmpty() && leading.contains(chunk.front()))
        chunk = chunk.mid(1);
    // Outer punctuation comes off one character at a time, so "(example.com)." is judged as
    // "example.com".
    while (!chunk.isEmpty() && trailing.contains(chunk.back()))
        chunk.chop(1);
    if (chunk.isEmpty())
        return false;
    if (chunk.contains(u"://") || chunk.startsWith(u"www.", Qt::CaseInsensitive) ||
        chunk.startsWith(u"mailto:", Qt::CaseInsensitive))
        return true;
    const qsizetype at = chunk.indexOf(u'@');
    if (at > 0 && chunk.indexOf(u'.', at + 2) > at + 1)
        return true;

    // A host name: labels joined by dots, ending in a lower-case top-level
    // label, optionally followed by a path.
    QStringView host = chunk;
    const qsizetype slash = host.indexOf(u'/');
    if (slash >= 0)
        host = host.left(slash);
    const qsizetype lastDot = host.lastIndexOf(u'.');
    // A dot in first place is refused along with no dot at all, so ".net" is still checked as a
    // word.
    if (lastDot <= 0 || !IsLowerAsciiLabel(host.mid(lastDot + 1)))
        return false;
    qsizetype from = 0;
    while (from < lastDot)
    {
        qsizetype dot = host.indexOf(u'.', from);
        // An empty label fails here, so "wait...what" is no host name and both its words are
        // checked.
        if (!IsHostLabel(host.mid(from, dot - from)))
            return false;
        from = dot + 1;
    }
    return true;
}

QList<SpellWord> SpellTokenizer::Split(QStringView text, bool skipMarkup, bool skipDomainNames)
{
    QList<SpellWord> words;
    MarkupFinder markup(text);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n)
    {
        if (skipMarkup)
        {
            // Tested before the space, because a tag with attributes contains spaces and must be
            // passed over as a whole.
            const qsizetype tagEnd = markup.TagEndAt(i);
            if (tagEnd > 0)
            {
                i = tagEnd;
                continue;
            }
        }
        if (text[i].isSpace())
        {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        // A chunk also ends where a tag starts, so in "<b>example.com</b>" the domain test sees
        // only "example.com". Starting at i + 1 makes each round advance.
        while (end < n && !text[end].isSpace() && !(skipMarkup && markup.TagEndAt(end) > 0))
            ++end;
        if (!(skipDomainNames && IsDomainLike(text.mid(i, end - i))))
            ScanChunk(text, i, end, words);
        i = end;
    }
    return words;
}

QList<SpellWord> SpellTokenizer::SplitCompound(QStringView text, const SpellWord& word)
{
    QList<SpellWord> parts;
    qsizetype from = word.start;
    // The loop runs one step past the last character to close the final part; the text is not read
    // there. "well-known" at 0 gives parts at 0 with length 4 and at 5 with length 5.
    for (qsizetype i = word.start; i <= word.end(); ++i)
    {
        if (i < word.end() && !IsHyphen(text[i]))
            continue;
        SpellWord part;
        part.start = from;
        part.length = i - from;
        Classify(text, part);
        parts.append(part);
        from = i + 1;
    }
    return parts;
}

// Replaces unit for unit, so the length stays the same. A character added to IsApostrophe() or
// IsHyphen() needs its ASCII form here too, or words holding it will not match.
QString SpellTokenizer::Normalize(QStringView word)
{
    QString out = word.toString();
    for (QChar& c : out)
    {
        if (c == u'\u2019' || c == u'\u02BC')
            c = u'\'';
        else if (c == u'\u2010' || c == u'\u2011')
            c = u'-';
    }
    return out;
}
