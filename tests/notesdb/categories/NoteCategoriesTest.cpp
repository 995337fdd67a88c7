/*
 * Pins down the rules of a note's block of category records: counting, resetting, building paths,
 * comparing and sorting. Records are looked up by their level number, counted from 0, and not by
 * their position, so a block may be reordered or lack records and must still give sensible
 * answers. The comparison tests run tables of block pairs and try them in both directions where
 * the order of the operands could matter.
 */
#include "CategoryTestSupport.h"

#include <gtest/gtest.h>

namespace
{
const QString U = UNASSIGNED_NAME;

// Gives "level:name/parent" for each record in stored order, so one comparison covers the numbers,
// the names and the order.
QStringList Names(const CNoteCategories& block)
{
    QStringList names;
    for (const CCategoryLevel& l : block.m_Levels)
        names << QString::number(l.m_nLevel) + ":" + l.m_strName + "/" + l.m_strParentName;
    return names;
}
} // namespace

TEST(NoteCategories, AllUnassignedLevelsCountAsNoCategory)
{
    CNoteCategories block;
    block.Reset(true);
    EXPECT_EQ(block.GetLevelCount(), 4);
    EXPECT_EQ(block.GetAssignedLevelCount(), 0);
    block.FindLevel(0)->m_strName = "Art";
    EXPECT_EQ(block.GetAssignedLevelCount(), 1);
    block.Reset(false);
    EXPECT_EQ(block.GetLevelCount(), 0);
    EXPECT_EQ(block.GetAssignedLevelCount(), 0);
    EXPECT_EQ(block.LevelName(2), U) << "a missing record reads as unassigned";
}

TEST(NoteCategories, ResetLevelsAboveKeepsTheUpperLevelsAndTheLevelNumbers)
{
    CNoteCategories block = Block({"Science", "Natural", "Physics", "Optics"});
    // The argument is the last level to keep: 1 keeps levels 0 and 1 and unassigns 2 and 3, parent
    // names included. With -1 nothing is kept, but the four records stay.
    block.ResetLevelsAbove(1);
    EXPECT_EQ(Names(block),
              QStringList({"0:Science/", "1:Natural/Science", "2:" + U + "/" + U, "3:" + U + "/" + U}));
    block.ResetLevelsAbove(-1);
    EXPECT_EQ(block.GetAssignedLevelCount(), 0);
    EXPECT_EQ(block.GetLevelCount(), 4);
}

TEST(NoteCategories, BuildPathsUsesTheRecordsFoundAbove)
{
    CNoteCategories block = Block({"A", "B", "C", "D"});
    block.BuildPaths();
    EXPECT_TRUE(block.FindLevel(0)->m_Path.IsEmpty());
    EXPECT_EQ(block.FindLevel(1)->m_Path.Texts(), QStringList({"A"}));
    EXPECT_EQ(block.FindLevel(3)->m_Path.Texts(), QStringList({"A", "B", "C"}));

    // A block read from a file may lack records: the missing level is skipped.
    block.m_Levels.removeAt(1);
    // Level 2 had the path A, B before; now it must be A alone, so the old path is replaced rather
    // than added to.
    block.BuildPaths();
    EXPECT_EQ(block.FindLevel(2)->m_Path.Texts(), QStringList({"A"}));
}

TEST(NoteCategories, EqualityComparesParentsButNamesDifferDoesNot)
{
    struct Case
    {
        const char* what;
        CNoteCategories a, b;
        bool equal, namesDiffer;
    };
    CNoteCategories otherParents = Block({"Art", "Music"});
    otherParents.FindLevel(1)->m_strParentName = "Painting";
    CNoteCategories reordered = Block({"Art", "Music"});
    std::reverse(reordered.m_Levels.begin(), reordered.m_Levels.end());
    CNoteCategories three = Block({"Art", "Music"});
    three.m_Levels.removeLast();
    CNoteCategories twice = Block({"Art"});
    // Both blocks now have two records for level 0: Art and Art here, Art and Other there. Each
    // record of the first has a match in the second, so a check in one direction, even with equal
    // counts, would call them equal.
    twice.m_Levels[1] = twice.m_Levels[0];
    CNoteCategories artAndOther = Block({"Art"});
    artAndOther.m_Levels[1] = CCategoryLevel(0, "Other", "");

    const Case cases[] = {
        {"identical", Block({"Art", "Music"}), Block({"Art", "Music"}), true, false},
        {"other parent names", Block({"Art", "Music"}), otherParents, false, false},
        {"records in another order", Block({"Art", "Music"}), reordered, true, false},
        {"a record fewer", Block({"Art", "Music"}), three, false, true},
        {"another name", Block({"Art", "Music"}), Block({"Art", "Dance"}), false, true},
        {"names differ in case", Block({"Art"}), Block({"art"}), false, true},
        {"a doubled record against another", twice, artAndOther, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal) << "equality is symmetric";
        EXPECT_EQ(c.a.NamesDiffer(c.b), c.namesDiffer);
    }
}

TEST(NoteCategories, SortsBeforeComparesLowerCasedNamesLevelByLevel)
{
    CNoteCategories none;
    none.Reset(false);
    struct Case
    {
        const char* what;
        CNoteCategories a, b;
        bool aFirst, bFirst;
    };
    // A tie shows as false in both directions. "apple" precedes "Banana" only after lower-casing,
    // since "B" (0x42) is below "a" (0x61). "zoo" precedes the accented name because "z" is 0x7A
    // and the UTF-8 lead byte is 0xC3. That literal is split in two because "c" is a hex digit and
    // would be read as part of the escape.
    const Case cases[] = {
        {"unassigned before a letter", Block({}), Block({"Art"}), true, false},
        {"case ignored, all equal", Block({"art"}), Block({"Art"}), false, false},
        {"level 2 decides", Block({"Art", "history"}), Block({"ART", "Music"}), true, false},
        {"lower-cased, not case-sensitive order", Block({"apple"}), Block({"Banana"}), true, false},
        {"no records equals four unassigned", none, Block({}), false, false},
        {"byte order of the UTF-8 text", Block({"zoo"}),
         Block({QString::fromUtf8("\xC3\x89"
                                  "clair")}),
         true, false},
        {"shorter name first", Block({"Art"}), Block({"Arts"}), true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a.SortsBefore(c.b), c.aFirst);
        EXPECT_EQ(c.b.SortsBefore(c.a), c.bFirst);
    }
}
