/*
 * Exercises the id list, the text list and the GUID helpers through their public calls. Most lists
 * are compared whole, so order and duplicates count as much as membership. The file test reuses
 * one list object, so a load also has to replace what the list held before.
 */
#include "notesdb/IdList.h"
#include "common/TestSupport.h"
#include "notesdb/DatStream.h"
#include "notesdb/Guid.h"
#include "notesdb/TextList.h"

#include <gtest/gtest.h>

namespace
{
CIdList Ids(std::initializer_list<CIdList::Id> ids)
{
    CIdList l;
    for (auto id : ids)
        l.AddTail(id);
    return l;
}
} // namespace

TEST(IdList, MergeAndRemove)
{
    CIdList a = Ids({5});
    // The first 3 is taken, the second 3 and the 5 are skipped as already there: {5} with {3, 3,
    // 5} gives {5, 3}.
    a.Merge(Ids({3, 3, 5}));
    EXPECT_EQ(a, Ids({5, 3}));

    CIdList b = Ids({7, 7, 2, 7});
    EXPECT_TRUE(b.Remove(7));
    EXPECT_EQ(b, Ids({2}));
    EXPECT_FALSE(b.Remove(7));
    EXPECT_EQ(b, Ids({2}));

    EXPECT_EQ(Ids({1, 2, 3}).GetAt(5), 0u);
    EXPECT_EQ(Ids({1, 2, 2}).CountOf(2), 2);
}

// Long lists answer membership from a set of their ids: every change must
// keep it true to the list.
TEST(IdList, MembershipOfALongListFollowsEveryChange)
{
    CIdList l;
    for (CIdList::Id id = 1; id <= 40; ++id)
        l.AddTail(id);
    l.AddTail(7); // a duplicate
    EXPECT_TRUE(l.Contains(40));
    EXPECT_FALSE(l.AddUnique(40));
    EXPECT_TRUE(l.AddUnique(41));
    EXPECT_TRUE(l.Contains(41));
    EXPECT_TRUE(l.Remove(7));
    EXPECT_FALSE(l.Contains(7));
    EXPECT_FALSE(l.Remove(7));
    l.AddTail(7);
    EXPECT_TRUE(l.Contains(7));

    // Replacing one of two 3s leaves the other.
    l.AddTail(3);
    // Ids 1 to 40 went in first and only 7 was removed, so index 2 still holds the first 3; the
    // other is now the last entry.
    l.SetAt(2, 99);
    EXPECT_TRUE(l.Contains(3));
    EXPECT_TRUE(l.Contains(99));
    l.SetAt(l.GetCount() - 1, 98);
    EXPECT_FALSE(l.Contains(3));

    const CIdList copy = l;
    l.Remove(99);
    EXPECT_TRUE(copy.Contains(99));
    EXPECT_FALSE(l.Contains(99));
    l.RemoveAll();
    EXPECT_FALSE(l.Contains(1));
    // The copy holds no id twice by now, so a merge that skips duplicates still reaches its full
    // count.
    l.Merge(copy);
    EXPECT_EQ(l.GetCount(), copy.GetCount());
    EXPECT_TRUE(l.Contains(98));
}

TEST(IdList, FileRoundTripAndMissingFile)
{
    TestSupport::ScopedDataRoot root;
    const QString path = root.Path("Data Files/LastViewList.dat");
    ASSERT_TRUE(Ids({4, 9}).SaveToFile(path));
    // Sixteen digits a field: the count 2, then the ids 4 and 9.
    EXPECT_EQ(TestSupport::ReadAll(path), QByteArray("000000000000000200000000000000040000000000000009"));
    CIdList back = Ids({1});
    back.LoadFromFile(path);
    EXPECT_EQ(back, Ids({4, 9}));

    back.LoadFromFile(root.Path("Data Files/none.dat"));
    EXPECT_TRUE(back.IsEmpty());

    // A count far beyond the records stops at the end of the file.
    TestSupport::WriteAll(path, "20000000000000000000000000000004");
    back.LoadFromFile(path);
    EXPECT_EQ(back, Ids({4}));
}

TEST(TextList, MergeUniqueIsCaseSensitive)
{
    CTextList a;
    a.AddTail("b");
    CTextList other;
    other.AddTail("B");
    other.AddTail("a");
    a.MergeUnique(other);
    EXPECT_EQ(a.Texts(), QStringList({"b", "B", "a"}));
    EXPECT_EQ(a.GetAt(9), QString());
}

TEST(Guid, TextForm)
{
    const CGuid g(0x1234ABCD, 0xEF01, 0xAB2C, {0x01, 0x02, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F});
    // The third group is written in lower case, the others in upper case.
    EXPECT_EQ(g.ToString(), QString("{1234ABCD-EF01-ab2c-0102-0A0B0C0D0E0F}"));
    EXPECT_EQ(CGuid().ToString(), QString());
    CGuid fresh;
    const QString a = fresh.CreateNew();
    EXPECT_EQ(a.size(), 38);
    EXPECT_NE(a, CGuid().CreateNew());
}

TEST(Guid, FileExtension)
{
    EXPECT_EQ(GetFileExtension("C:\\Docs\\Paper.PDF"), QString("pdf"));
    // The last dot counts even inside a folder name.
    EXPECT_EQ(GetFileExtension("C:\\Notes1.2\\readme"), QString("2\\readme"));
    EXPECT_EQ(GetFileExtension("readme"), QString());
}
