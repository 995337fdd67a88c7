#include "notesdb/IdCounter.h"
#include "notesdb/NoteFileIndex.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace
{
constexpr int kTop = INT_MAX;

CNoteFileIndex IndexOf(std::initializer_list<CIdList::Id> ids)
{
    CNoteFileIndex index;
    for (CIdList::Id id : ids)
    {
        CIdList one;
        one.AddTail(id);
        index.Add(CNoteFileEntry(QStringLiteral("/notes/%1.dat").arg(id % 3), one));
    }
    return index;
}
} // namespace

TEST(IdCounter, NextStaysWithinOneToTheTop)
{
    const struct
    {
        int last;
        int highest;
        std::optional<int> next;
    } cases[] = {
        {0, 0, 1},
        {1000, 57, 1001},
        {kTop - 1, 57, kTop},
        // At the top, or not known: after the highest id the data holds.
        {kTop, 57, 58},
        {IdCounter::kUnknown, 57, 58},
        {-2147483647, 0, 1},
        {kTop, kTop - 1, kTop},
        // Nothing above the data's highest id either: none is left.
        {kTop, kTop, std::nullopt},
        {IdCounter::kUnknown, kTop, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IdCounter::Next(c.last, c.highest), c.next) << c.last << " " << c.highest;
}

TEST(IdCounter, TheDataIsAskedOnlyWhenTheCounterCannotGoOn)
{
    int asked = 0;
    const auto highest = [&asked]
    {
        ++asked;
        return 57;
    };
    EXPECT_EQ(IdCounter::Next(10, highest), 11);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(IdCounter::Next(kTop, highest), 58);
    EXPECT_EQ(asked, 1);
}

TEST(IdCounter, AStartRaisesTheCounterAboveTheDataWithoutWrapping)
{
    const struct
    {
        int stored;
        int floor;
        int counter;
    } cases[] = {
        {1000, 57, 1001},     {10, 57, 58},   {IdCounter::kUnknown, 57, 58}, {IdCounter::kUnknown, 0, 1},
        {kTop - 1, 57, kTop}, {kTop, 57, 58}, {kTop - 1, kTop, kTop}, // no id left: every new one is refused
        {kTop, kTop, kTop},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IdCounter::AtStart(c.stored, c.floor), c.counter) << c.stored << " " << c.floor;
}

TEST(IdCounter, HighestNoteIdOfTheIndex)
{
    EXPECT_EQ(IdCounter::HighestNoteId(CNoteFileIndex()), 0);
    EXPECT_EQ(IdCounter::HighestNoteId(IndexOf({5, 57, 12})), 57);
    EXPECT_EQ(IdCounter::HighestNoteId(IndexOf({5, CIdList::Id(kTop)})), kTop);
    // An id read from a damaged file beyond the top is no id.
    EXPECT_EQ(IdCounter::HighestNoteId(IndexOf({5, CIdList::Id(kTop) + 1})), 5);
}
