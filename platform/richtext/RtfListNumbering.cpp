#include "platform/richtext/RtfListNumbering.h"

#include "platform/Codepage.h"
#include "platform/richtext/RtfBlockProps.h"
#include "platform/richtext/RtfTextDecoder.h"

#include <climits>

namespace
{
constexpr int kUncounted = INT_MIN;
constexpr int kMaxText = 32;
constexpr char16_t kBlackBullet = 0x2022;

// Bullets drawn by symbol fonts, by font and byte: what word processors put in
// their lists, as the characters that show them in any font.
char16_t SymbolBullet(const QString& font, int byte)
{
    if (font.startsWith(QLatin1String("Wingdings"), Qt::CaseInsensitive))
    {
        switch (byte)
        {
        case 0x6C:
            return 0x25CF; // black circle
        case 0x6E:
            return 0x25A0; // black square
        case 0x71:
            return 0x2751; // shadowed white square
        case 0x76:
            return 0x2756; // black diamond minus white x
        case 0xA7:
            return 0x25AA; // small black square
        case 0xD8:
            return 0x27A2; // arrowhead
        case 0xFC:
            return 0x2713; // check mark
        default:
            return kBlackBullet;
        }
    }
    return kBlackBullet; // Symbol's bullet, and what other symbol fonts hold
}
} // namespace

QString RtfListNumbering::BulletGlyph(const QString& text, const RtfFont* font)
{
    const QString glyph = text.trimmed();
    if (glyph.size() != 1 && !(glyph.size() == 2 && glyph[0].isHighSurrogate() && glyph[1].isLowSurrogate()))
        return QString();
    const char16_t c = glyph[0].unicode();
    const bool symbolFont = font && font->codepage == RtfTextDecoder::kSymbol;
    char16_t shown = c;
    if (c >= 0xF000 && c <= 0xF0FF)
        shown = SymbolBullet(font ? font->name : QString(), c - 0xF000);
    else if (symbolFont)
    {
        // Read through the document's code page: back to the byte the font draws.
        const int byte = c < 0x80 ? int(c) : Codepage::UnicodeToCp1252(glyph[0]);
        shown = SymbolBullet(font->name, byte);
    }
    else if (c == u'o')
        shown = 0x25E6; // a white bullet, as word processors write it in Courier New
    else if (c == 0x00B7)
        shown = kBlackBullet;
    if (shown == kBlackBullet || QChar(shown).category() == QChar::Other_Control || QChar(shown).isSpace())
        return QString();
    return shown == c ? glyph : QString(QChar(shown));
}

RtfListNumbering::RtfListNumbering(const RtfTables& tables) : m_tables(tables) {}

RtfParaState RtfListNumbering::Resolve(const RtfParaState& para)
{
    // Word processors write a \pn group beside the \ls of a list item for older
    // readers; the list tables count the items as the document does.
    if (para.listOverride <= 0)
        return para;
    const auto over = m_tables.overrides.constFind(para.listOverride);
    if (over == m_tables.overrides.constEnd())
        return para;
    const auto list = m_tables.lists.constFind(over->listId);
    if (list == m_tables.lists.constEnd() || list->empty())
        return para;
    const std::vector<RtfListLevel>& levels = *list;
    const int count = int(levels.size());
    const int level = qMin(para.listLevel, count - 1);
    auto startOf = [&](int l) { return over->startAt.value(l, l < count ? levels[l].start : 1); };

    auto found = m_counters.find(para.listOverride);
    if (found == m_counters.end())
    {
        Counters fresh;
        fresh.fill(kUncounted);
        found = m_counters.insert(para.listOverride, fresh);
    }
    Counters& counters = *found;
    counters[level] = counters[level] == kUncounted ? startOf(level) : counters[level] + 1;
    for (int l = level + 1; l < RtfProperties::kMaxListLevels; ++l)
        if (l >= count || !levels[l].noRestart)
            counters[l] = kUncounted;

    const RtfListLevel& own = levels[level];
    RtfParaState p = para;
    p.listStyle = own.style;
    p.listStart = own.style == RtfBlockProps::ListBullet ? 1 : counters[level]; // a bullet has no number
    p.listTab = 0;
    // The texts around the level's own number, with the numbers of the other
    // levels it shows written out.
    auto written = [&](qsizetype from, qsizetype to)
    {
        QString out;
        for (qsizetype i = from; i < to; ++i)
        {
            const char16_t c = own.text[i].unicode();
            if (c >= RtfProperties::kMaxListLevels)
            {
                out += own.text[i];
                continue;
            }
            const int l = int(c);
            int style = l < count ? levels[l].style : RtfBlockProps::ListArabic;
            if (own.legal || style == RtfBlockProps::ListBullet || style == RtfBlockProps::ListNone)
                style = RtfBlockProps::ListArabic;
            out += RtfBlockProps::NumberText(style, counters[l] == kUncounted ? startOf(l) : counters[l]);
        }
        return RtfTextDecoder::SingleLine(out).left(kMaxText);
    };
    const qsizetype at = own.text.indexOf(QChar(char16_t(level)));
    p.listBefore = written(0, at < 0 ? own.text.size() : at);
    p.listAfter = at < 0 ? QString() : written(at + 1, own.text.size());
    p.listBullet =
        own.style == RtfBlockProps::ListBullet ? BulletGlyph(own.text, m_tables.Font(own.font)) : QString();
    return p;
}
