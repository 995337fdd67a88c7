#pragma once

#include "citation/CitationFormatter.h"
#include "notesdb/sources/SourceFixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <ostream>
#include <utility>
#include <vector>

// What the citation tests of one source type share: a record builder, the
// expected citations of all fourteen styles, and the two checks over every
// combination of filled and empty slots.

struct RunTriple
{
    int kind, start, end;
    bool operator==(const RunTriple&) const = default;
};

inline void PrintTo(const RunTriple& r, std::ostream* os)
{
    *os << "(" << r.kind << ", " << r.start << ", " << r.end << ")";
}

inline std::vector<RunTriple> RunsOf(const CSource& s)
{
    std::vector<RunTriple> runs;
    for (int k = 0; k < s.m_RunStarts.GetCount(); ++k)
        runs.push_back({int(s.m_RunKinds.GetAt(k)), int(s.m_RunStarts.GetAt(k)), int(s.m_RunEnds.GetAt(k))});
    return runs;
}

// 1 Maren K Tolby, the author of the filled records; 2 Maren Tolby, the
// author of the worked examples; 3 John Q Smith, 4 Mary Jones, 5 Alan B Brown.
inline CAuthorList TestAuthors()
{
    CAuthorList table;
    table.AddAuthor(MakeAuthor(1, "Maren", "K", "Tolby"));
    table.AddAuthor(MakeAuthor(2, "Maren", "", "Tolby"));
    table.AddAuthor(MakeAuthor(3, "John", "Q", "Smith"));
    table.AddAuthor(MakeAuthor(4, "Mary", "", "Jones"));
    table.AddAuthor(MakeAuthor(5, "Alan", "B", "Brown"));
    return table;
}

struct RecordData
{
    int type;
    std::vector<std::pair<int, const char*>> fields;
    std::vector<int> authors = {};
    bool dated = false; // 7 March 1999 with the date-valid flag set
    int yearOnly = 0;
};

inline CSource MakeRecord(const RecordData& data, int style = StyleMla)
{
    CSource s;
    s.m_nType = data.type;
    s.m_nStyle = style;
    s.m_nYearOnly = data.yearOnly;
    s.m_bDateValid = data.dated;
    s.m_Date = OleDate(1999, 3, 7, 10, 30, 0);
    for (const auto& [slot, value] : data.fields)
        s.m_Fields.SetAt(slot, QString::fromUtf8(value));
    for (int id : data.authors)
        s.m_AuthorIds.AddTail(CIdList::Id(id));
    return s;
}

struct StyleCase
{
    int style;
    const char* citation;
    std::vector<RunTriple> runs;
};

// Formats the record in each listed style through the public entry point.
inline void ExpectCitations(const RecordData& data, const std::vector<StyleCase>& cases)
{
    const CAuthorList authors = TestAuthors();
    for (const StyleCase& c : cases)
    {
        SCOPED_TRACE(CSource::GetStyleName(c.style).toStdString());
        CSource s = MakeRecord(data, c.style);
        s.FormatCitation(authors);
        EXPECT_EQ(s.m_strCitation, QString::fromUtf8(c.citation));
        EXPECT_EQ(RunsOf(s), c.runs);
    }
}

inline std::uint32_t StateBits(int mask, bool dated)
{
    return std::uint32_t(mask) | (dated ? 1u << CitationCondition::kDateBit : 0u);
}

// Rows that share a number in the tables are alternatives: for no combination
// of filled slots 0-8 and date flag may two of them apply. `numbers` holds the
// tables' row numbers, one per row of each style's formatter.
inline void ExpectAlternativesExclusive(const CitationFormatterSet& set,
                                        const std::array<std::vector<int>, CITATION_STYLE_COUNT>& numbers)
{
    for (int style = 0; style < CITATION_STYLE_COUNT; ++style)
    {
        SCOPED_TRACE(CSource::GetStyleName(style).toStdString());
        ASSERT_NE(set[style], nullptr);
        const auto rows = set[style]->rows;
        ASSERT_EQ(rows.size(), numbers[style].size());
        for (int mask = 0; mask < (1 << 9); ++mask)
        {
            for (bool dated : {false, true})
            {
                const std::uint32_t state = StateBits(mask, dated);
                for (size_t i = 0; i < rows.size(); ++i)
                {
                    for (size_t j = i + 1; j < rows.size(); ++j)
                    {
                        if (numbers[style][i] != numbers[style][j])
                            continue;
                        EXPECT_FALSE(rows[i].when.Holds(state) && rows[j].when.Holds(state))
                            << "rows " << i << " and " << j << ", slots " << mask << ", date " << dated;
                    }
                }
            }
        }
    }
}

// For every combination of filled slots 0-8 and date flag (slot 2 follows the
// flag), each slot the type reads appears exactly once in every style's
// citation and every other slot never: no alternative is missing, none doubles.
inline void ExpectEverySlotPlacedOnce(int type, std::initializer_list<int> readSlots)
{
    const CAuthorList authors;
    auto reads = [&](int slot)
    {
        for (int r : readSlots)
            if (r == slot)
                return true;
        return false;
    };
    for (int style = 0; style < CITATION_STYLE_COUNT; ++style)
    {
        SCOPED_TRACE(CSource::GetStyleName(style).toStdString());
        for (int mask = 0; mask < (1 << 9); ++mask)
        {
            if (mask & (1 << FieldDate))
                continue;
            for (bool dated : {false, true})
            {
                CSource s;
                s.m_nType = type;
                s.m_nStyle = style;
                s.m_bDateValid = dated;
                s.m_Date = OleDate(1999, 3, 7, 0, 0, 0);
                for (int slot = 0; slot < 9; ++slot)
                    if (mask & (1 << slot))
                        s.m_Fields.SetAt(slot, QStringLiteral("Q%1").arg(slot));
                s.FormatCitation(authors);
                for (int slot = 0; slot < 9; ++slot)
                {
                    const QString marker =
                        slot == FieldDate ? QStringLiteral("1999") : QStringLiteral("Q%1").arg(slot);
                    const bool filled = slot == FieldDate ? dated : (mask & (1 << slot)) != 0;
                    const int expected = filled && reads(slot) ? 1 : 0;
                    EXPECT_EQ(s.m_strCitation.count(marker), expected)
                        << "slot " << slot << " in \"" << s.m_strCitation.toStdString() << "\"";
                }
            }
        }
    }
}
