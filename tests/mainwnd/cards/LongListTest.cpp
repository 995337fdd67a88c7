// Lists longer than the card stack lays out whole: only the cards in view are
// placed and measured, those a screen above and below are measured next, the
// others count with an estimate, and the cards in view stay where they are.
#include "CardTestSupport.h"

#include "notesdb/CardHeightCache.h"
#include "notesdb/NoteCard.h"
#include "notesdb/NoteCardStack.h"
#include "notesdb/NoteList.h"

#include <gtest/gtest.h>

namespace
{
const CRect kVisible(0, 0, 600, 400);
constexpr int kCards = 200;
static_assert(kCards > CNoteCardStack::kLayOutWholeUpTo);

// Every card measures 100 (152 high with the frame and the divider) once its
// text is measured; the texts are long enough to be estimated otherwise.
class LongListTest : public ::testing::Test
{
protected:
    LongListTest()
    {
        context.bodies = &bodies;
        context.heights = &heights;
        for (int id = 1; id <= kCards; ++id)
            list.AddNote(TextNote(id, QString(300 + id, u'x')));
    }

    CNoteCardStack::Refined RefineNear(int scroll)
    {
        return CNoteCardStack::RefineNear(list, kVisible, scroll, context, QDeadlineTimer(QDeadlineTimer::Forever));
    }
    void MakeAllExact() { CNoteCardStack::MakeExact(list, 0, kCards, kVisible, context); }
    // The first card placed in view.
    int FirstInView() const
    {
        for (int i = 0; i < kCards; ++i)
            if (list.GetAt(i)->m_bVisible)
                return i;
        return -1;
    }

    FakeCardBodies bodies;
    CCardHeightCache heights;
    CardContext context;
    CNoteList list;
};

TEST_F(LongListTest, OnlyTheCardsInViewAndAScreenBelowAreMeasured)
{
    CNoteCardStack::LayoutCards(list, kVisible, 0, context);
    // Three cards of 152 reach into a view of 400.
    EXPECT_EQ(bodies.measured, 3);
    EXPECT_TRUE(list.GetAt(2)->m_bVisible);
    EXPECT_FALSE(list.GetAt(3)->m_bVisible);
    EXPECT_EQ(list.GetAt(2)->m_rcCard.top, 304);
    const int estimated = CNoteCardStack::GetTotalHeight(list);
    EXPECT_GT(estimated, 3 * 152);

    const CNoteCardStack::Refined r = RefineNear(0);
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.shiftAbove, 0);
    // Cards starting within a screen below the view: at 456, 608 and 760.
    EXPECT_EQ(r.cards, 3);
    EXPECT_EQ(bodies.measured, 6);
    EXPECT_TRUE(list.CardHeights().IsExact(5));
    EXPECT_FALSE(list.CardHeights().IsExact(6));
    EXPECT_EQ(list.CardHeights().EstimatedCount(), kCards - 6);
    // Measuring never places a card in view, and a second pass finds nothing to do.
    EXPECT_FALSE(list.GetAt(3)->m_bVisible);
    EXPECT_EQ(RefineNear(0).cards, 0);
}

TEST_F(LongListTest, MeasuringCardsAboveTheViewMovesThePositionNotTheCards)
{
    // Where the cards were placed: a card measured at the top row moves it.
    const int scroll = CNoteCardStack::LayoutCards(list, kVisible, 152 * 100, context);
    const int inView = FirstInView();
    ASSERT_GE(inView, 0);
    const int top = list.GetAt(inView)->m_rcCard.top;
    const CNoteCardStack::Refined r = RefineNear(scroll);
    EXPECT_TRUE(r.done);
    // The cards there were estimated lower than the 152 they measure.
    EXPECT_GT(r.shiftAbove, 0);
    CNoteCardStack::PositionCards(list, kVisible, scroll + r.shiftAbove, context);
    EXPECT_EQ(list.GetAt(inView)->m_rcCard.top, top);
    // A screen above is exact, what lies farther is not.
    EXPECT_TRUE(list.CardHeights().IsExact(inView - 2));
    EXPECT_FALSE(list.CardHeights().IsExact(inView - 5));
    EXPECT_FALSE(list.CardHeights().IsExact(0));
}

TEST_F(LongListTest, ScrollingUpIntoEstimatedCardsKeepsTheCardsInViewMovingByTheStep)
{
    int scroll = CNoteCardStack::LayoutCards(list, kVisible, 152 * 100, context);
    const int watched = FirstInView() + 1;
    int top = list.GetAt(watched)->m_rcCard.top;
    // Wheel steps up with nothing measured in between: each new card at the
    // top is measured as it comes in, and the position follows it.
    for (int step = 0; step < 8; ++step)
    {
        scroll = CNoteCardStack::PositionCards(list, kVisible, scroll - 60, context);
        top += 60;
        ASSERT_EQ(CNoteCardStack::CardRect(list, watched, scroll, context).top, top) << step;
    }
}

TEST_F(LongListTest, ScrollingPlacesTheCardsAtTheRowAndLetsTheOthersGo)
{
    CNoteCardStack::LayoutCards(list, kVisible, 0, context);
    MakeAllExact();
    CNoteCardStack::PositionCards(list, kVisible, 152 * 100 + 20, context);
    EXPECT_EQ(list.GetAt(100)->m_rcCard.top, -20);
    EXPECT_TRUE(list.GetAt(100)->m_bVisible);
    EXPECT_TRUE(list.GetAt(102)->m_bVisible);
    EXPECT_FALSE(list.GetAt(0)->m_bVisible);
    EXPECT_EQ(list.GetAt(0)->m_pCardCtrl, nullptr);
    EXPECT_NE(list.GetAt(101)->m_pCardCtrl, nullptr);
    // Where a card out of view stands comes from the totals.
    EXPECT_EQ(CNoteCardStack::CardRect(list, 150, 152 * 100 + 20, context).top, 152 * 50 - 20);
}

TEST_F(LongListTest, ClicksHitOnlyPlacedCardsAndClearEarlierSelections)
{
    CNoteCardStack::LayoutCards(list, kVisible, 0, context);
    EXPECT_EQ(CNoteCardStack::SelectNoteAt(list, QPoint(10, 10)), 1);
    // Scrolled away, the first card keeps a rectangle at the top that no
    // longer shows it: a click there selects the card now in view.
    MakeAllExact();
    CNoteCardStack::PositionCards(list, kVisible, 152 * 50, context);
    EXPECT_EQ(CNoteCardStack::SelectNoteAt(list, QPoint(10, 10)), 51);
    EXPECT_FALSE(list.GetAt(0)->m_bSelected);
    EXPECT_TRUE(list.GetAt(50)->m_bSelected);
    // A selection made through the list is cleared by the next click too.
    list.SelectNote(120);
    EXPECT_EQ(CNoteCardStack::SelectNoteAt(list, QPoint(10, 200)), 52);
    EXPECT_FALSE(list.FindNote(120)->m_bSelected);
    EXPECT_FALSE(list.GetAt(50)->m_bSelected);
}

TEST_F(LongListTest, NewWidthScalesTheEstimatesAndMeasuresTheCardsInView)
{
    CNoteCardStack::LayoutCards(list, kVisible, 0, context);
    MakeAllExact();
    const int measured = bodies.measured;
    const CRect narrow(0, 0, 320, 400);
    CNoteCardStack::LayoutCards(list, narrow, 0, context);
    // The text area keeps its size: 100 at 520 wide is about 216 at 240.
    EXPECT_EQ(list.CardHeights().HeightAt(150), 152 - 100 + 100 * 520 / 240);
    EXPECT_FALSE(list.CardHeights().IsExact(150));
    EXPECT_TRUE(list.CardHeights().IsExact(0));
    EXPECT_EQ(bodies.measured, measured + 3);
}
} // namespace
