/*
 * Trims trailing white space and reads leading integers without failing on malformed or oversized
 * text.
 */
#include "citation/CitationText.h"

#include <algorithm>
#include <climits>

namespace CitationText
{
QString TrimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

int Atol(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    // Capping at INT_MAX + 1 on every digit keeps long input from overflowing, yet still lets
    // "-2147483648" through exactly; "99999999999" gives INT_MAX.
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<qint64>(value * 10 + (text[i].unicode() - u'0'), qint64(INT_MAX) + 1);
    return int(std::clamp<qint64>(negative ? -value : value, INT_MIN, INT_MAX));
}
} // namespace CitationText
