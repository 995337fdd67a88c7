// The running totals of the card heights: tops, the card at a row, and a
// height changed in the middle.
#include "notesdb/CardStackHeights.h"

#include <gtest/gtest.h>

#include <numeric>

namespace
{
// The heights and the changes to them are small enough to check by hand against fixed tops and
// rows.
TEST(CardStackHeights, TopsAndRowsFollowTheHeights)
{
    CCardStackHeights h;
    // The flag beside a height is false when it is only an estimate: cards 2 and 4 here, which
    // gives the EstimatedCount of 2.
    h.Reset({100, 0, 50, 30, 200}, {true, true, false, true, false});
    EXPECT_EQ(h.Total(), 380);
    EXPECT_EQ(h.EstimatedCount(), 2);
    const struct
    {
        qint64 y;
        int index;
    } rows[] = {{-5, 0},  {0, 0},   {99, 0},  {100, 2}, {149, 2},
                {150, 3}, {180, 4}, {379, 4}, {380, 5}, {999, 5}};
    // Card 1 has no height and so owns no row: row 100 already belongs to card 2. Rows above the
    // stack give card 0, and rows from 380 on give 5, the number of cards.
    for (const auto& r : rows)
        EXPECT_EQ(h.IndexAt(r.y), r.index) << r.y;
    const qint64 tops[] = {0, 100, 100, 150, 180, 380};
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(h.TopOf(i), tops[i]) << i;

    // A card that grows moves every card below it, and only those.
    h.SetHeight(2, 70, true);
    EXPECT_EQ(h.Total(), 400);
    EXPECT_EQ(h.EstimatedCount(), 1);
    EXPECT_EQ(h.TopOf(2), 100);
    EXPECT_EQ(h.TopOf(3), 170);
    EXPECT_EQ(h.IndexAt(169), 2);
    EXPECT_EQ(h.IndexAt(170), 3);
}

TEST(CardStackHeights, LongListsMatchAPlainSum)
{
    std::vector<int> heights;
    // No height is below 8, so the top row of a card finds that card and no other.
    for (int i = 0; i < 1000; ++i)
        heights.push_back(8 + (i * 37) % 300);
    CCardStackHeights h;
    h.Reset(heights, std::vector<bool>(heights.size(), false));
    for (int i = 0; i < 1000; i += 97)
    {
        // The plain list grows along with the stack, or the sums below would no longer agree.
        heights[size_t(i)] += 11;
        h.SetHeight(i, heights[size_t(i)], true);
    }
    qint64 top = 0;
    for (int i = 0; i < 1000; ++i)
    {
        ASSERT_EQ(h.TopOf(i), top) << i;
        ASSERT_EQ(h.IndexAt(top), i) << i;
        ASSERT_EQ(h.IndexAt(top + heights[size_t(i)] - 1), i) << i;
        top += heights[size_t(i)];
    }
    EXPECT_EQ(h.Total(), std::accumulate(heights.begin(), heights.end(), qint64(0)));

    h.Clear();
    EXPECT_EQ(h.Count(), 0);
    EXPECT_EQ(h.IndexAt(0), 0);
    EXPECT_EQ(h.Total(), 0);
}
} // namespace
