// Lists longer than the card stack lays out whole: only the cards in view are
// placed and measured, the others count with an estimate until refining makes
// them exact, and the cards in view stay where they are meanwhile.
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

    // Refines until every height is exact, measuring what the view would
    // hand to its worker thread right away.
    int RefineAll()
    {
        int shift = 0;
        for (int round = 0; round < 1000 && !CNoteCardStack::AllExact(list); ++round)
        {
            const CNoteCardStack::Refined r =
                CNoteCardStack::Refine(list, kVisible, context, QDeadlineTimer(QDeadlineTimer::Forever), 16);
            shift += r.shiftAbove;
            for (int position : r.unmeasured)
                CNoteCard::MeasureTextHeight(*list.GetAt(position), CNoteCard::TextWidth(kVisible), context);
        }
        return shift;
    }

    FakeCardBodies bodies;
    CCardHeightCache heights;
    CardContext context;
    CNoteList list;
};

TEST_F(LongListTest, OnlyTheCardsInViewArePlacedAndMeasured)
{
    CNoteCardStack::LayoutCards(list, kVisible, 0, context);
    // Three cards of 152 reach into a view of 400.
    EXPECT_EQ(bodies.measured, 3);
    EXPECT_TRUE(list.GetAt(2)->m_bVisible);
    EXPECT_FALSE(list.GetAt(3)->m_bVisible);
    EXPECT_EQ(list.GetAt(2)->m_rcCard.top, 304);
    EXPECT_FALSE(CNoteCardStack::AllExact(list));
    const int estimated = CNoteCardStack::GetTotalHeight(list);
    EXPECT_GT(estimated, 3 * 152);

    RefineAll();
    EXPECT_TRUE(CNoteCardStack::AllExact(list));
    EXPECT_EQ(CNoteCardStack::GetTotalHeight(list), kCards * 152);
    // Refining never places a card in view.
    EXPECT_FALSE(list.GetAt(3)->m_bVisible);
}

TEST_F(LongListTest, ScrollingPlacesTheCardsAtTheRowAndLetsTheOthersGo)
{
    CNoteCardStack::LayoutCards(list, kVisible, 0, context);
    RefineAll();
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

TEST_F(LongListTest, CardsAboveTheViewGrowingMoveThePositionNotTheCards)
{
    const int scroll = 152 * 100;
    // Estimates first: the cards in view are measured, those above are not.
    CNoteCardStack::LayoutCards(list, kVisible, scroll, context);
    int inView = -1;
    for (int i = 0; i < kCards && inView < 0; ++i)
        if (list.GetAt(i)->m_bVisible)
            inView = i;
    ASSERT_GE(inView, 0);
    const qint64 before = list.CardHeights().TopOf(inView);
    const int shift = RefineAll();
    // The totals above the card moved by what refining reported.
    EXPECT_EQ(list.CardHeights().TopOf(inView), before + shift);
    EXPECT_EQ(list.CardHeights().TopOf(inView), qint64(inView) * 152);
}

TEST_F(LongListTest, ClicksHitOnlyPlacedCardsAndClearEarlierSelections)
{
    CNoteCardStack::LayoutCards(list, kVisible, 0, context);
    EXPECT_EQ(CNoteCardStack::SelectNoteAt(list, QPoint(10, 10)), 1);
    // Scrolled away, the first card keeps a rectangle at the top that no
    // longer shows it: a click there selects the card now in view.
    RefineAll();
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
    RefineAll();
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
