// Card geometry with fixed text metrics (every text 100 pixels high), the
// stacking of the cards, the hit tests and the pixels of drawn cards.
#include "CardTestSupport.h"
#include "notesdb/attachments/AttachmentTestSupport.h"

#include "notesdb/AuthorList.h"
#include "notesdb/CardHeightCache.h"
#include "notesdb/NoteCard.h"
#include "notesdb/NoteCardStack.h"
#include "notesdb/NoteList.h"

#include <gtest/gtest.h>

namespace
{
// Lays out cards in a view of 600 by 400 and checks the rectangles written into the note, then the
// pixels painted from them. The fixture's context hands the layout a fake text renderer, which
// counts measurements and streamed bodies, and a height cache; the tests change settings, skin or
// notes before the call. LayoutCard measures and places, PositionCard moves a measured card, and
// DrawCard paints from the stored rectangles, so a changed skin needs a new layout before it is
// drawn. The stack functions do this for a whole list and answer the hit tests.
const CRect kVisible(0, 0, 600, 400);

// The expected colours are written with red in the lowest byte: 0xFFECD6 gives red 0xD6, green
// 0xEC and blue 0xFF.
QColor Rgb(unsigned colorref)
{
    return QColor(int(colorref & 0xFF), int((colorref >> 8) & 0xFF), int((colorref >> 16) & 0xFF));
}

// The context holds plain pointers to the fake renderer and the cache, so both must live as long
// as it does. The list is declared last and therefore destroyed first, while they still exist.
class NoteCardTest : public ::testing::Test
{
protected:
    NoteCardTest()
    {
        context.bodies = &bodies;
        context.heights = &heights;
    }

    // The list owns the card controls the layout creates.
    CNote& Add(const CNote& note)
    {
        list.AddNote(note);
        // Hands back the note in the list, not the argument, because the layout writes its
        // rectangles there. Some tests keep using this reference after another Add, so notes must
        // not move when the list grows.
        return *list.GetAt(list.GetCount() - 1);
    }

    // The image has the size of the view, so card coordinates are pixel coordinates. White stands
    // for pixels that nothing was drawn on.
    QImage Draw(CNote& note)
    {
        QImage image(kVisible.Width(), kVisible.Height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        CNoteCard::DrawCard(painter, note, context);
        return image;
    }

    FixedCategoryMetrics categoryMetrics;
    FakeCardBodies bodies;
    CCardHeightCache heights;
    CardContext context;
    CNoteList list;
};

TEST_F(NoteCardTest, TextCardIsTwelveAboveFrameAndTwelveBelow)
{
    CNote& note = Add(TextNote(1));
    CNoteCard::LayoutCard(note, kVisible, 0, context);

    EXPECT_EQ(bodies.lastWidth, 515); // R - L - 85
    // The frame starts 12 down and 15 in, the text another 15 down and 25 in: 12 + 15 = 27 and 15
    // + 25 = 40. The text's 100 end at 127, the frame 5 lower at 132 and the card 12 below that at
    // 144. The rectangle is 520 wide, 5 more than the width used for measuring.
    EXPECT_EQ(note.m_rcText, CRect(40, 27, 560, 127));
    EXPECT_EQ(note.m_rcTextFrame, CRect(15, 12, 585, 132));
    EXPECT_EQ(note.m_rcCard, CRect(0, 0, 600, 144));
    // Without the divider bitmaps the divider is an 8-pixel bar.
    EXPECT_EQ(note.m_rcDivider, CRect(0, 144, 600, 152));
    // The height of a card includes its divider, 144 + 8, so the next card can start right below.
    EXPECT_EQ(note.m_nCardHeight, 152);
    EXPECT_TRUE(note.m_bVisible);
    EXPECT_EQ(bodies.streamed, 1);
    EXPECT_NE(note.m_pCardCtrl, nullptr);
    // Missing corner bitmaps leave the corners empty.
    EXPECT_TRUE(note.m_rcCornerTopLeft.IsRectEmpty());
    EXPECT_TRUE(note.m_rcCornerBottomRight.IsRectEmpty());
}

TEST_F(NoteCardTest, SkinPlacesCornersAtTheFrameAndSizesTheDivider)
{
    context.skin = TestSkin();
    CNote& note = Add(TextNote(1));
    CNoteCard::LayoutCard(note, kVisible, 0, context);

    // The corners are 10 by 12 and lie flush with the frame's edges: the right ones start at 585 -
    // 10 = 575, the lower ones at 132 - 12 = 120.
    EXPECT_EQ(note.m_rcCornerTopLeft, CRect(15, 12, 25, 24));
    EXPECT_EQ(note.m_rcCornerTopRight, CRect(575, 12, 585, 24));
    EXPECT_EQ(note.m_rcCornerBottomLeft, CRect(15, 120, 25, 132));
    EXPECT_EQ(note.m_rcCornerBottomRight, CRect(575, 120, 585, 132));
    EXPECT_EQ(note.m_rcDivider, CRect(0, 144, 600, 150));
    EXPECT_EQ(note.m_nCardHeight, 150);

    // A corner needs its normal and its selected bitmap.
    context.skin.corners[CardSkin::TopRight][CardSkin::Selected] = QImage();
    CNoteCard::LayoutCard(note, kVisible, 0, context);
    EXPECT_TRUE(note.m_rcCornerTopRight.IsRectEmpty());
    EXPECT_EQ(note.m_rcCornerTopLeft, CRect(15, 12, 25, 24));
    // The divider takes its bitmaps only when all three are loaded.
    context.skin.dividerRight = QImage();
    CNoteCard::LayoutCard(note, kVisible, 0, context);
    // Back to the plain bar of 8 pixels although two of the divider bitmaps are still loaded: 144
    // + 8.
    EXPECT_EQ(note.m_nCardHeight, 152);
}

// Panels are 24 high (icon 16 + 8).
TEST_F(NoteCardTest, CategoryPanelOnTopOrAtTheBottom)
{
    struct Case
    {
        const char* name;
        // An int, so that a case can pass 2 and show that this does not switch the panel on.
        int showCats;
        int catsTop;
        bool withText;
        bool withCategories;
        CRect panel;
        CRect frame;
        int cardHeight;
    };
    // Parts that are not shown must equal this default rectangle exactly; being empty somewhere
    // else would fail.
    const CRect none;
    // On top, the panel takes 12 to 36 and the frame follows 8 lower at 44, which moves the card's
    // end from 144 to 176. At the bottom, the panel starts 18 below the frame, 132 + 18 = 150, and
    // the card ends with it at 174, with no margin below.
    const Case cases[] = {
        {"on top", 1, 1, true, true, CRect(15, 12, 585, 36), CRect(15, 44, 585, 164), 176},
        {"at the bottom", 1, 0, true, true, CRect(15, 150, 585, 174), CRect(15, 12, 585, 132), 174},
        {"hidden", 0, 1, true, true, none, CRect(15, 12, 585, 132), 144},
        {"setting other than 1", 2, 0, true, true, none, CRect(15, 12, 585, 132), 144},
        {"no assigned level", 1, 1, true, false, none, CRect(15, 12, 585, 132), 144},
        // The card reaches down to the panel it draws.
        {"empty text, panel at the bottom", 1, 0, false, true, CRect(15, 12, 585, 36), none, 36},
        {"empty text, panel on top", 1, 1, false, true, CRect(15, 12, 585, 36), none, 44},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        context.settings.showCats = c.showCats;
        context.settings.catsTop = c.catsTop;
        CNote note = TextNote(7, c.withText ? QStringLiteral("text") : QString());
        if (c.withCategories)
            AssignCategories(note, {"Science", "Physics"});
        list.Clear();
        CNote& card = Add(note);
        CNoteCard::LayoutCard(card, kVisible, 0, context);
        EXPECT_EQ(card.m_Categories.m_rcPanel, c.panel);
        EXPECT_EQ(card.m_rcTextFrame, c.frame);
        if (!c.withText)
        {
            EXPECT_TRUE(card.m_rcText.IsRectEmpty());
        }
        EXPECT_EQ(card.m_rcCard, CRect(0, 0, 600, c.cardHeight));
        // No skin is set, so the plain divider of 8 comes on top: 176 + 8 = 184 for the first
        // case.
        EXPECT_EQ(card.m_nCardHeight, c.cardHeight + 8);
    }
}

// Every combination of categories and source on top or at the bottom, with or
// without each of categories, source, attachments and text (old files hold
// notes without text): the card holds all it draws, and it draws nothing
// below its divider, where the next card starts.
TEST_F(NoteCardTest, EveryCardHoldsWhatItDraws)
{
    FixedAttachmentStyle attachmentStyle;
    CAuthorList authors;
    context.attachments = &attachmentStyle;
    context.authors = &authors;
    context.skin = TestSkin();
    // High enough to leave rows below the first card, which are searched for stray pixels.
    const CRect tall(0, 0, 600, 1000);
    // Each of the six bits switches one condition, which gives 64 combinations. Number 37 is 1 + 4
    // + 32: categories on top, with categories and text, but neither source nor file.
    for (int combination = 0; combination < 64; ++combination)
    {
        const bool catsTop = combination & 1, sourceTop = combination & 2, withCats = combination & 4,
                   withSource = combination & 8, withFile = combination & 16, withText = combination & 32;
        SCOPED_TRACE(QStringLiteral("CatsTop %1 SourceTop %2 categories %3 source %4 file %5 text %6")
                         .arg(catsTop)
                         .arg(sourceTop)
                         .arg(withCats)
                         .arg(withSource)
                         .arg(withFile)
                         .arg(withText)
                         .toStdString());
        context.settings.catsTop = catsTop;
        context.settings.sourceTop = sourceTop;
        CNote note = TextNote(1, withText ? QStringLiteral("text") : QString());
        // Clears the RTF body too, so that the note holds no text in either form.
        if (!withText)
            note.m_strRtf = CNoteText();
        if (withCats)
            AssignCategories(note, {"Science", "Physics"});
        if (withSource)
        {
            note.m_Source.m_nId = 12;
            note.m_Source.m_nType = SourceBook;
            note.m_Source.m_nStyle = StyleGenericByTitle;
            note.m_Source.m_Fields.SetAt(FieldTitle, QStringLiteral("A History of the River Trade"));
        }
        if (withFile)
        {
            CAttachment file;
            file.m_strAttachedFileName = file.m_strTitle = QStringLiteral("paper.pdf");
            file.SetType(-1);
            note.m_Attachments.Add(file);
        }
        list.Clear();
        CNote& card = Add(note);
        // Gives the first card a successor in the stack. It is laid out but not painted, so it
        // adds nothing to the pixels counted below.
        Add(TextNote(2));
        CNoteCardStack::LayoutCards(list, tall, 0, context);

        QList<CRect> drawn = {card.m_Categories.m_rcPanel, card.m_Source.m_rcItem, card.m_rcTextFrame};
        for (int i = 0; i < card.m_Attachments.GetCount(); ++i)
            drawn << card.m_Attachments.GetAt(i)->m_rcTitle << card.m_Attachments.GetAt(i)->m_rcIcon;
        // A part that is not shown has an empty rectangle, which says nothing about the card's
        // bounds and is passed over.
        for (const CRect& r : drawn)
            if (!r.IsRectEmpty())
            {
                EXPECT_GE(r.top, card.m_rcCard.top);
                EXPECT_LE(r.bottom, card.m_rcCard.bottom);
            }

        QImage alone(tall.Width(), tall.Height(), QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            // The block ends the painter before the pixels are read.
            QPainter painter(&alone);
            CNoteCard::DrawCard(painter, card, context);
        }
        int below = 0;
        // The bottom of a rectangle is exclusive, so this is the first row that belongs to the
        // next card.
        for (int y = card.m_rcDivider.bottom; y < alone.height(); ++y)
            for (int x = 0; x < alone.width(); ++x)
                below += alone.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_EQ(below, 0);
    }
}

TEST_F(NoteCardTest, ShowsTheHighlightedTextWhenThereIsOne)
{
    CNote note = TextNote(1);
    note.m_strHighlightRtf = QStringLiteral("{\\rtf1 highlighted}");
    CNote& card = Add(note);
    context.settings.zoom = 1.5;
    CNoteCard::LayoutCard(card, kVisible, 0, context);
    // The fake keeps the last body and zoom it was given. A note with a highlighted body shows
    // that one in place of m_strRtf.
    EXPECT_EQ(bodies.lastRtf, note.m_strHighlightRtf);
    EXPECT_EQ(bodies.lastZoom, 1.5);
}

TEST_F(NoteCardTest, PlacingMovesWithoutMeasuring)
{
    context.settings.catsTop = 1;
    CNote note = TextNote(1);
    AssignCategories(note, {"Arts"});
    CNote& card = Add(note);
    CNoteCard::LayoutCard(card, kVisible, 0, context);
    // A second measurement would now give 50, so a text still 100 high below proves that the first
    // result was kept.
    bodies.height = 50;
    CNoteCard::PositionCard(card, kVisible, 200, context);

    EXPECT_EQ(bodies.measured, 1);
    // Everything moves down by the card's new top: the panel from 12 to 212, the frame from 44 to
    // 244, the text from 59 to 259.
    EXPECT_EQ(card.m_Categories.m_rcPanel, CRect(15, 212, 585, 236));
    EXPECT_EQ(card.m_rcText, CRect(40, 259, 560, 359));
    EXPECT_EQ(card.m_rcTextFrame, CRect(15, 244, 585, 364));
    EXPECT_EQ(card.m_rcCard, CRect(0, 200, 600, 376));
    EXPECT_EQ(card.m_nCardHeight, 184);
}

TEST_F(NoteCardTest, OnlyCardsInViewHoldAParsedText)
{
    const CRect view(0, 0, 600, 100);
    CNote& below = Add(TextNote(1));
    CNoteCard::LayoutCard(below, view, 150, context);
    EXPECT_FALSE(below.m_bVisible);
    EXPECT_EQ(below.m_pCardCtrl, nullptr);
    EXPECT_EQ(bodies.streamed, 0);

    // The card reaches into the view, its text does not.
    CNote& above = Add(TextNote(2));
    // The card covers -140 to 4 and so shows 4 pixels, while its text ends at 127 - 140 = -13,
    // above the view. Visibility goes by the card, parsing by the text.
    CNoteCard::LayoutCard(above, view, -140, context);
    EXPECT_TRUE(above.m_bVisible);
    EXPECT_EQ(bodies.streamed, 0);

    // Scrolled into view the text is parsed; scrolled out of it, released.
    CNoteCard::PositionCard(below, view, 0, context);
    EXPECT_TRUE(below.m_bVisible);
    EXPECT_NE(below.m_pCardCtrl, nullptr);
    CNoteCard::PositionCard(below, view, 300, context);
    EXPECT_FALSE(below.m_bVisible);
    EXPECT_EQ(below.m_pCardCtrl, nullptr);
}

TEST_F(NoteCardTest, HeightsAreCachedPerNoteWidthAndZoom)
{
    Add(TextNote(1));
    Add(TextNote(2));
    CNoteCardStack::LayoutCards(list, kVisible, 0, context);
    EXPECT_EQ(bodies.measured, 2);
    CNoteCardStack::LayoutCards(list, kVisible, 0, context);
    EXPECT_EQ(bodies.measured, 2);

    const CRect narrow(0, 0, 500, 400);
    CNoteCardStack::LayoutCards(list, narrow, 0, context);
    // A narrower view means another text width, so both notes are measured again: 2 + 2.
    EXPECT_EQ(bodies.measured, 4);
    CNoteCardStack::LayoutCards(list, kVisible, 0, context);
    // The heights for the first width are still cached beside those for the narrow one, so going
    // back costs nothing.
    EXPECT_EQ(bodies.measured, 4);

    context.settings.zoom = 0.5;
    CNoteCardStack::LayoutCards(list, kVisible, 0, context);
    EXPECT_EQ(bodies.measured, 6);

    // A changed body must not find the old height. The other note is still cached, hence 6 + 1 =
    // 7.
    list.GetAt(0)->m_strRtf = QStringLiteral("{\\rtf1 changed\\par}");
    CNoteCardStack::LayoutCards(list, kVisible, 0, context);
    EXPECT_EQ(bodies.measured, 7);
}

TEST_F(NoteCardTest, CardsStackBelowTheScrollPosition)
{
    Add(TextNote(1));
    CNote second = TextNote(2);
    AssignCategories(second, {"Arts"});
    Add(second);
    Add(TextNote(3, QString()));
    // Before the first layout no heights are known, and the total is 0.
    EXPECT_EQ(CNoteCardStack::GetTotalHeight(list), 0);

    CNoteCardStack::LayoutCards(list, kVisible, 120, context);
    // 144 + 8, then 174 + 8, then a card with nothing to show: one line, 144 + 8.
    EXPECT_EQ(list.GetAt(0)->m_rcCard.top, -120);
    // Each top is the one before plus that card's height with its divider: -120 + 152 = 32, then
    // 32 + 182 = 214.
    EXPECT_EQ(list.GetAt(1)->m_rcCard.top, 32);
    EXPECT_EQ(list.GetAt(2)->m_rcCard.top, 214);
    EXPECT_EQ(CNoteCardStack::GetTotalHeight(list), 152 + 182 + 152);

    // A position of 0 or less is used as it is.
    CNoteCardStack::PositionCards(list, kVisible, -5, context);
    EXPECT_EQ(list.GetAt(0)->m_rcCard.top, -5);
    EXPECT_EQ(list.GetAt(1)->m_rcCard.top, 147);
    // The panel keeps its distance of 150 from the card's top, 18 below a frame that ends at 132.
    EXPECT_EQ(list.GetAt(1)->m_Categories.m_rcPanel.top, 147 + 150);
    EXPECT_EQ(list.GetAt(2)->m_rcCard.top, 329);
    EXPECT_EQ(list.GetAt(2)->m_rcDivider, CRect(0, 473, 600, 481));
}

TEST_F(NoteCardTest, SelectingAndHoveringByPoint)
{
    for (int id : {1, 2})
    {
        CNote note = TextNote(id);
        note.m_bNew = true;
        Add(note);
    }
    CNoteCardStack::LayoutCards(list, kVisible, 0, context);
    CNote* first = list.GetAt(0);
    CNote* second = list.GetAt(1);

    // The second card starts at 152, below the first card and its divider, so 160 lies in it.
    // Selecting it takes its new mark and leaves that of the first card.
    EXPECT_EQ(CNoteCardStack::SelectNoteAt(list, QPoint(10, 160)), 2);
    EXPECT_FALSE(first->m_bSelected);
    EXPECT_TRUE(second->m_bSelected);
    EXPECT_TRUE(first->m_bNew);
    EXPECT_FALSE(second->m_bNew);

    // The divider belongs to no card.
    EXPECT_EQ(CNoteCardStack::SelectNoteAt(list, QPoint(10, 148)), -1);
    EXPECT_FALSE(second->m_bSelected);

    // A card hovered is no longer new, as one selected is not.
    EXPECT_EQ(CNoteCardStack::HoverNoteAt(list, QPoint(599, 0)), 1);
    EXPECT_TRUE(first->m_bHover);
    EXPECT_FALSE(first->m_bNew);
    EXPECT_FALSE(first->m_bSelected);
    EXPECT_EQ(CNoteCardStack::HoverNoteAt(list, QPoint(600, 0)), -1);
    EXPECT_FALSE(first->m_bHover);

    CNoteCardStack::SelectNoteAt(list, QPoint(10, 10));
    CNoteCardStack::HoverNoteAt(list, QPoint(10, 10));
    // Ending the hover leaves the selection alone, but clearing the selection, as done next, drops
    // the hover as well.
    CNoteCardStack::ClearHover(list);
    EXPECT_TRUE(first->m_bSelected);
    EXPECT_FALSE(first->m_bHover);
    CNoteCardStack::HoverNoteAt(list, QPoint(10, 10));
    CNoteCardStack::ClearSelection(list);
    EXPECT_FALSE(first->m_bSelected);
    EXPECT_FALSE(first->m_bHover);
}

// ---- Drawing ----

TEST_F(NoteCardTest, StateColourFillsTheTextFrame)
{
    struct Case
    {
        bool selected;
        bool hover;
        unsigned colour;
    };
    // Selection wins over hover: the last two rows expect the same colour.
    const Case cases[] = {
        {false, false, 0xFFFFFF},
        {false, true, 0xC0C0C0},
        {true, false, 0xFFECD6},
        {true, true, 0xFFECD6},
    };
    CNote& note = Add(TextNote(1));
    CNoteCard::LayoutCard(note, kVisible, 0, context);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "selected " << c.selected << " hover " << c.hover);
        note.m_bSelected = c.selected;
        note.m_bHover = c.hover;
        const QImage image = Draw(note);
        EXPECT_EQ(QColor(image.pixel(20, 20)), Rgb(c.colour));     // frame, outside the text
        EXPECT_EQ(QColor(image.pixel(300, 80)), Rgb(c.colour));    // the text
        EXPECT_EQ(QColor(image.pixel(15, 20)), QColor(Qt::black)); // frame outline
        // The card's background, in the 12 pixels above the frame. The card is 600 by 144, so (0,
        // 0) and (599, 143) are the ends of its outline.
        EXPECT_EQ(QColor(image.pixel(5, 5)), Rgb(0x999966));
        EXPECT_EQ(QColor(image.pixel(0, 0)), QColor(Qt::black));
        EXPECT_EQ(QColor(image.pixel(599, 143)), QColor(Qt::black));
        // The plain divider is a black bar; below it nothing is drawn.
        EXPECT_EQ(QColor(image.pixel(300, 151)), QColor(Qt::black));
        EXPECT_EQ(QColor(image.pixel(300, 152)), QColor(Qt::white));
    }
}

TEST_F(NoteCardTest, NewCardMarkerOnlyWhileNotSelected)
{
    context.skin = TestSkin();
    CNote& note = Add(TextNote(1));
    note.m_bNew = true;
    CNoteCard::LayoutCard(note, kVisible, 0, context);

    QImage image = Draw(note);
    const QColor yellow = Rgb(0x32FFFF);
    // The marker is a thin line inside the card's edge: x = 7 is on it, while x = 10 shows the
    // card's background again.
    EXPECT_EQ(QColor(image.pixel(7, 70)), yellow);
    EXPECT_EQ(QColor(image.pixel(300, 7)), yellow);
    EXPECT_EQ(QColor(image.pixel(10, 70)), Rgb(0x999966));
    // Marker corners: top-left at (6, 5), bottom-right ending 5 inside the card.
    EXPECT_EQ(QColor(image.pixel(6, 5)), QColor(Qt::magenta));
    // The marker ends at 600 - 5 = 595 and 144 - 5 = 139, both exclusive, so (594, 138) is its
    // last pixel.
    EXPECT_EQ(QColor(image.pixel(594, 138)), QColor(Qt::magenta));
    EXPECT_EQ(QColor(image.pixel(595, 139)), Rgb(0x999966));

    // Set directly, without a click, so m_bNew stays true and the marker can vanish only because
    // of the selection.
    note.m_bSelected = true;
    image = Draw(note);
    EXPECT_EQ(QColor(image.pixel(7, 70)), Rgb(0x999966));
    EXPECT_EQ(QColor(image.pixel(6, 5)), Rgb(0x999966));
}

TEST_F(NoteCardTest, CornersDrawTheBitmapOfTheState)
{
    context.skin = TestSkin();
    CNote& note = Add(TextNote(1));
    CNoteCard::LayoutCard(note, kVisible, 0, context);
    const struct
    {
        bool selected;
        bool hover;
        QColor colour;
    } cases[] = {{false, false, Qt::red}, {false, true, Qt::green}, {true, true, Qt::blue}};
    for (const auto& c : cases)
    {
        note.m_bSelected = c.selected;
        note.m_bHover = c.hover;
        const QImage image = Draw(note);
        // One pixel inside the top-left corner's rectangle; the next check takes the last pixel of
        // the bottom-right one, which ends at 585 and 132.
        EXPECT_EQ(QColor(image.pixel(16, 13)), c.colour);
        EXPECT_EQ(QColor(image.pixel(584, 131)), c.colour);
    }

    // Without corner bitmaps the frame shows its own corner.
    context.skin = CardSkin();
    // The corner rectangles come from the layout, so it must run again after the skin is taken
    // away.
    CNoteCard::LayoutCard(note, kVisible, 0, context);
    note.m_bSelected = note.m_bHover = false;
    const QImage plain = Draw(note);
    EXPECT_EQ(QColor(plain.pixel(16, 13)), QColor(Qt::white));
}

TEST_F(NoteCardTest, DividerBitmapsSitInsideTheBarNarrowedByTwo)
{
    context.skin = TestSkin();
    CNote& note = Add(TextNote(1));
    CNoteCard::LayoutCard(note, kVisible, 0, context);
    const QImage image = Draw(note);
    const int y = 146; // divider 144..150
    // Across the bar: black at 0 and 1, the left bitmap at 2 to 4, the middle from 5 to 594, the
    // right bitmap at 595 to 597, then black again. The bitmaps thus fill 596 of the 600 pixels.
    EXPECT_EQ(QColor(image.pixel(1, y)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(2, y)), QColor(Qt::darkGray));
    EXPECT_EQ(QColor(image.pixel(4, y)), QColor(Qt::darkGray));
    EXPECT_EQ(QColor(image.pixel(5, y)), QColor(Qt::gray));
    EXPECT_EQ(QColor(image.pixel(594, y)), QColor(Qt::gray));
    EXPECT_EQ(QColor(image.pixel(595, y)), QColor(Qt::darkGray));
    EXPECT_EQ(QColor(image.pixel(597, y)), QColor(Qt::darkGray));
    EXPECT_EQ(QColor(image.pixel(598, y)), QColor(Qt::black));
}

TEST_F(NoteCardTest, CardOutOfViewDrawsNothing)
{
    CNote& note = Add(TextNote(1));
    CNoteCard::LayoutCard(note, CRect(0, 0, 600, 100), 200, context);
    const QImage image = Draw(note);
    // The image is 400 high, so this row exists, and a card drawn at 200 would show its background
    // here.
    EXPECT_EQ(QColor(image.pixel(5, 205)), QColor(Qt::white));
}
} // namespace
