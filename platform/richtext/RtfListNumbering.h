#pragma once

#include "platform/richtext/RtfProperties.h"
#include "platform/richtext/RtfTypes.h"

#include <QHash>
#include <array>

// Numbers the items of word-processor lists (\ls, \ilvl) as the document counts
// them: per list and level, on across the paragraphs between items, a level
// starting again after an item of a higher level. Each item keeps the number it
// shows as its start, with the numbers of the levels above it in its texts
// ("2.3."), so the numbers survive any editing of the paragraphs around it.
class RtfListNumbering
{
public:
    explicit RtfListNumbering(const RtfTables& tables);

    // The paragraph with its \ls numbering resolved into the list fields. Each
    // call counts one item: call it once for every paragraph of the document.
    RtfParaState Resolve(const RtfParaState& para);

    // The glyph a bullet's text in the given font shows; empty for the black
    // bullet and for what no font here can show.
    static QString BulletGlyph(const QString& text, const RtfFont* font);

private:
    using Counters = std::array<int, RtfProperties::kMaxListLevels>;

    const RtfTables& m_tables;
    QHash<int, Counters> m_counters; // by \ls
};
