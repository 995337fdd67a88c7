#pragma once

#include "notesdb/sources/SourceFixtures.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <vector>

// Records and expectations shared by the citation tests of Multimedia, Online,
// Periodical and Dissertation/Thesis sources.
namespace CitationCases
{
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

// The citation of one style and its runs.
struct Expected
{
    const char* text;
    std::vector<RunTriple> runs;
};

struct Slot
{
    int field;
    const char* text;
};

enum class Dated
{
    No,
    FullDate,
    YearOnly
};

// A record of the type with the given slots and authors; dated 7 March 1999
// unless Dated::No. Slot 2 holds typed text that formatting must replace.
inline CSource MakeRecord(int type, std::initializer_list<Slot> values, std::initializer_list<int> authorIds,
                          Dated dated)
{
    CSource s;
    s.m_nType = type;
    s.m_AuthorIds = Ids(authorIds);
    s.m_Fields.SetAt(FieldDate, QStringLiteral("typed date"));
    for (const Slot& slot : values)
        s.m_Fields.SetAt(slot.field, QString::fromUtf8(slot.text));
    s.m_Date = OleDate(1999, 3, 7, 0, 0, 0);
    s.m_bDateValid = dated != Dated::No;
    s.m_nYearOnly = dated == Dated::YearOnly ? 1 : 0;
    return s;
}

// Fills every slot the record leaves empty, so that a formatter reading a
// slot its type does not use shows it.
inline void FillUnusedSlots(CSource& s)
{
    for (int slot = 0; slot < SOURCE_FIELD_COUNT; ++slot)
        if (slot != FieldDate && s.m_Fields.GetAt(slot).isEmpty())
            s.m_Fields.SetAt(slot, QStringLiteral("Unused%1").arg(slot));
}

// Formats the record in every style through the entry point and compares with
// the expectations, given in style order 0-13.
inline void ExpectEveryStyle(const CSource& record, const CAuthorList& authors,
                             const std::vector<Expected>& expected)
{
    ASSERT_EQ(expected.size(), size_t(CITATION_STYLE_COUNT));
    for (int style = 0; style < CITATION_STYLE_COUNT; ++style)
    {
        SCOPED_TRACE(CSource::GetStyleName(style).toStdString());
        CSource s = record;
        s.m_nStyle = style;
        s.FormatCitation(authors);
        EXPECT_EQ(s.m_strCitation, QString::fromUtf8(expected[style].text));
        EXPECT_EQ(RunsOf(s), expected[style].runs);
    }
}
} // namespace CitationCases
