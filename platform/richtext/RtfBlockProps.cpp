/*
 * Keeps paragraph numbering as user properties of a block format and works out the marker from
 * them on demand. An item's number is not stored: ItemNumber counts back over the preceding blocks
 * that ContinuesList accepts, so inserted or deleted paragraphs need no renumbering. The getters
 * supply the defaults for absent properties, and the comparison and marker code reads through
 * them.
 */
#include "platform/richtext/RtfBlockProps.h"

#include <QTextBlock>
#include <QTextBlockFormat>

namespace RtfBlockProps
{
namespace
{
int IntProperty(const QTextBlockFormat& format, int id, int fallback)
{
    return format.hasProperty(id) ? format.intProperty(id) : fallback;
}

QString Roman(int n, bool upper)
{
    static const struct
    {
        int value;
        const char* text;
    } kDigits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
                   {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString out;
    // Greedy from the largest value down; the subtractive pairs in the table keep the order right,
    // so 1994 gives m, cm, xc, iv.
    for (const auto& d : kDigits)
        for (; n >= d.value; n -= d.value)
            out += QLatin1String(d.text);
    return upper ? out.toUpper() : out;
}
} // namespace

void ApplyList(QTextBlockFormat& format, int style, int start, int indentTwips, int tabTwips)
{
    // An unknown style counts as no list. This path leaves the margins as they are.
    if (style <= ListNone || style > ListUpperRoman)
    {
        ClearList(format);
        return;
    }
    indentTwips = qMax(0, indentTwips);
    tabTwips = qMax(0, tabTwips);
    format.setProperty(ListStyle, style);
    format.setProperty(ListStart, start);
    format.setProperty(ListIndent, indentTwips);
    format.setProperty(ListTab, tabTwips);
    // The margin is where the text starts: indent 360 and tab 300 make 660 twips, 44 pixels. The
    // texts around the number and the bullet glyph are not touched here; callers set them
    // separately.
    format.setLeftMargin((indentTwips + tabTwips) / kTwipsPerPixel);
    format.setTextIndent(0);
}

void ClearList(QTextBlockFormat& format)
{
    for (int id : {ListStyle, ListStart, ListIndent, ListTab, ListTextBefore, ListTextAfter, ListBulletText})
        format.clearProperty(id);
}

int Style(const QTextBlockFormat& format)
{
    const int s = IntProperty(format, ListStyle, ListNone);
    return s >= ListNone && s <= ListUpperRoman ? s : ListNone;
}

int Start(const QTextBlockFormat& format)
{
    return IntProperty(format, ListStart, 1);
}

int Indent(const QTextBlockFormat& format)
{
    return IntProperty(format, ListIndent, 0);
}

int Tab(const QTextBlockFormat& format)
{
    return IntProperty(format, ListTab, kDefaultListTab);
}

QString TextBefore(const QTextBlockFormat& format)
{
    return format.stringProperty(ListTextBefore);
}

QString TextAfter(const QTextBlockFormat& format)
{
    // A stored empty text stays empty; only an absent property gives the parenthesis.
    return format.hasProperty(ListTextAfter) ? format.stringProperty(ListTextAfter) : QStringLiteral(")");
}

QString BulletText(const QTextBlockFormat& format)
{
    const QString text = format.stringProperty(ListBulletText);
    return text.isEmpty() ? QString(QChar(0x2022)) : text;
}

bool ContinuesList(const QTextBlockFormat& a, const QTextBlockFormat& b)
{
    // The tab and the bullet glyph are not compared, so paragraphs differing only in these still
    // count as one run.
    const int style = Style(a);
    return style != ListNone && style == Style(b) && Start(a) == Start(b) && Indent(a) == Indent(b) &&
           TextBefore(a) == TextBefore(b) && TextAfter(a) == TextAfter(b);
}

QString NumberText(int style, int number)
{
    switch (style)
    {
    case ListLowerLetter:
    case ListUpperLetter:
        if (number >= 1)
        {
            // The letter repeats once more per full alphabet: 28 gives remainder 1, "b", and 27 /
            // 26 + 1 = 2 copies, "bb".
            const QChar letter =
                QChar(char16_t((style == ListLowerLetter ? u'a' : u'A') + (number - 1) % 26));
            return QString((number - 1) / 26 + 1, letter);
        }
        break;
    case ListLowerRoman:
    case ListUpperRoman:
        if (number >= 1 && number <= 3999)
            return Roman(number, style == ListUpperRoman);
        break;
    default:
        break;
    }
    return QString::number(number);
}

QString MarkerText(const QTextBlockFormat& format, int number)
{
    const int style = Style(format);
    if (style == ListNone)
        return QString();
    if (style == ListBullet)
        return BulletText(format);
    return TextBefore(format) + NumberText(style, number) + TextAfter(format);
}

int ItemNumber(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    int number = Start(format);
    // Stops at the first block that differs, so an unnumbered paragraph between items restarts the
    // count. With start 3 and two matching blocks before it, an item shows 5. The cost grows with
    // the length of the run.
    for (QTextBlock b = block.previous(); b.isValid() && ContinuesList(b.blockFormat(), format);
         b = b.previous())
        ++number;
    return number;
}

QString MarkerText(const QTextBlock& block)
{
    return MarkerText(block.blockFormat(), ItemNumber(block));
}
} // namespace RtfBlockProps
