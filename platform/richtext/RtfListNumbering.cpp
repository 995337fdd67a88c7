#include "platform/richtext/RtfListNumbering.h"

#include "platform/richtext/RtfBlockProps.h"
#include "platform/richtext/RtfTextDecoder.h"

#include <climits>

namespace
{
constexpr int kUncounted = INT_MIN;
constexpr int kMaxText = 32;
} // namespace

RtfListNumbering::RtfListNumbering(const RtfTables& tables) : m_tables(tables) {}

RtfParaState RtfListNumbering::Resolve(const RtfParaState& para)
{
    if (para.listStyle != RtfBlockProps::ListNone || para.listOverride <= 0)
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
    return p;
}
