// The note-card view over the application's current list: scrolling,
// selection, drag reordering, auto-scroll, the context menu, confirmed
// deletes and the empty view.
#include "CardTestSupport.h"

#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/MainFrameTypes.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "notesdb/NoteCardStack.h"
#include "notesdb/NoteList.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
// Drives a real view over the application's current notes by calling its message handlers
// directly, then reads the outcome from the scroll position, note flags, card rectangles, note
// files and indexes. SetNotes fills the list and lays it out, which must come before a click,
// because points are taken from the card rectangles of the last layout. Tests that delete stored
// notes also need StoreNotes, so that the files and the file index know them, and scripted answers
// for the prompts. The order of the list is compared as a list of ids.
QList<int> Ids(const CNoteList& list)
{
    QList<int> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.append(list.GetAt(i)->m_nId);
    return ids;
}

class NotesViewTest : public ::testing::Test
{
protected:
    NotesViewTest()
    {
        // With categories and sources hidden, the height of a card depends on its text alone.
        app.m_nShowCats = 0;
        app.m_nShowSources = 0;
        // The scroll bar's width is added so that the list area itself is exactly kListWidth wide.
        view.resize(kListWidth + view.m_nScrollBarWidth, kHeight);
    }

    // Notes whose cards are 144 high (152 with the divider): every text
    // measures 100 pixels in the real renderer only by chance, so the texts
    // here are one line and the heights are read from the first layout.
    void SetNotes(const QList<int>& ids)
    {
        app.m_CurrentNotes.Clear();
        for (int id : ids)
        {
            CNote note = TextNote(id, QStringLiteral("note %1").arg(id));
            // Gives a day from 1 to 20: note 2 gets 1 + 2 = 3 March, note 20 gets 1 March. The
            // created date is needed again to find a note's file.
            note.m_dtCreated = note.m_dtModified = OleDate(2006, 3, 1 + id % 20, 10, 0, 0);
            note.m_strKeyWords = QStringLiteral("word%1").arg(id);
            app.m_CurrentNotes.AddNote(note);
        }
        view.RecalcLayout(false);
        // Taken from the first card, divider included, and 0 for an empty list. Tests that change
        // texts later must lay out again themselves.
        cardHeight = app.m_CurrentNotes.GetCount() ? app.m_CurrentNotes.GetAt(0)->m_nCardHeight : 0;
    }

    // Stores the current notes in their files and indexes them as the start-up would.
    void StoreNotes()
    {
        // Notes can share a file, so they are grouped by path first and each file is written once
        // with all its notes.
        QHash<QString, CNoteList> files;
        for (int i = 0; i < app.m_CurrentNotes.GetCount(); ++i)
        {
            const CNote& note = *app.m_CurrentNotes.GetAt(i);
            files[note.GetFilePath()].AddNote(note);
            app.m_KeyWords.AddNote(note.m_strKeyWords, note.m_nId);
            // Each note is entered as having neither source nor categories, whatever it holds, so
            // that a delete has entries to take out of both lists.
            app.m_NoSourceNoteIds.AddUnique(note.m_nId);
            app.m_UnassignedNoteIds.AddUnique(note.m_nId);
        }
        for (auto it = files.begin(); it != files.end(); ++it)
        {
            // A failed ASSERT leaves this helper but not the test that called it, which then goes
            // on with incomplete files.
            ASSERT_TRUE(it.value().WriteNoteFile(it.key()));
            app.m_NoteFileIndex.Add(CNoteFileEntry(it.key(), it.value().GetNoteIds()));
        }
        app.m_nTotalNotes = app.m_CurrentNotes.GetCount();
    }

    // Enough cards to scroll well past two pages.
    void SetManyNotes()
    {
        QList<int> ids;
        for (int id = 1; id <= 16; ++id)
            ids.append(id);
        SetNotes(ids);
    }

    // Reads the file afresh, so the answer comes from the disk and not from the application's
    // lists. The note passed in only supplies the path and the id, and may be a copy of one
    // already deleted.
    static bool FileHolds(const CNote& note)
    {
        CNoteList file;
        file.ReadNoteFile(note.GetFilePath());
        return file.FindNote(note.m_nId) != nullptr;
    }

    // Deletes the first card's note, confirmed, and expects the refusal.
    void ExpectDeleteOfFirstCardFails()
    {
        view.OnLButtonDown(InCard(0));
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDYES);
        prompts.AnswerBox(IDOK);
        view.DeleteSelectedNote();
        ASSERT_EQ(prompts.calls.size(), 2);
        EXPECT_EQ(prompts.calls[1].caption, QString("Delete Failed"));
        EXPECT_EQ(prompts.calls[1].icon, PromptIcon::Warning);
    }

    // A point in the card's upper left part, in view coordinates. It follows the last layout or
    // scroll, so it has to be taken anew after either.
    QPoint InCard(int index) const
    {
        const CRect& card = app.m_CurrentNotes.GetAt(index)->m_rcCard;
        return QPoint(card.left + 20, card.top + 5);
    }

    static constexpr int kListWidth = 500;
    static constexpr int kHeight = 300;
    // Members are built in this order and destroyed in reverse: the data root exists before the
    // application and outlasts it, and the view goes before the application whose notes it shows.
    TestSupport::ScopedDataRoot root;
    CNotesApp app;
    CNotesView view;
    int cardHeight = 0;
};

TEST_F(NotesViewTest, ScrollCodesMoveWithinTheRange)
{
    SetManyNotes();
    // Cards of at least 51 give a range of at least 16 * 51 - 300 + 1 = 517, so the position 440
    // reached below is not cut off.
    ASSERT_GT(cardHeight, 50);
    const int total = 16 * cardHeight;
    // Windows range 0..total with a page of the client height.
    const int max = total - kHeight + 1;
    ASSERT_GT(max, 300);
    EXPECT_EQ(view.MaxScrollPos(), max);
    EXPECT_EQ(view.m_rcList, CRect(0, 0, kListWidth, kHeight));

    view.OnVScroll(CNotesView::SB_LINEDOWN);
    // One line is 140 pixels and one page the 300 of the view's height, so the page step below
    // ends at 140 + 300 = 440.
    EXPECT_EQ(view.m_nScrollPos, 140);
    EXPECT_EQ(app.m_CurrentNotes.GetAt(0)->m_rcCard.top, -140);
    view.OnVScroll(CNotesView::SB_PAGEDOWN);
    EXPECT_EQ(view.m_nScrollPos, 440);
    view.OnVScroll(CNotesView::SB_LINEUP);
    EXPECT_EQ(view.m_nScrollPos, 300);
    // Moves by the signed distance given, not to a position: 300 + 13.
    view.OnVScroll(CNotesView::SCROLL_NOTES_BY, 13);
    EXPECT_EQ(view.m_nScrollPos, 313);
    view.OnVScroll(CNotesView::SCROLL_NOTES_PIXEL_UP);
    EXPECT_EQ(view.m_nScrollPos, 312);
    view.ScrollToBottom();
    EXPECT_EQ(view.m_nScrollPos, max);
    view.OnVScroll(CNotesView::SB_LINEDOWN);
    EXPECT_EQ(view.m_nScrollPos, max);
    // An unknown code leaves the position where it is.
    view.OnVScroll(9999);
    EXPECT_EQ(view.m_nScrollPos, max);
    view.ScrollToTop();
    EXPECT_EQ(view.m_nScrollPos, 0);
    // At 0 there is nothing left to scroll, so neither the position nor the cards move.
    view.OnVScroll(CNotesView::SCROLL_NOTES_PIXEL_UP);
    EXPECT_EQ(view.m_nScrollPos, 0);
    EXPECT_EQ(app.m_CurrentNotes.GetAt(0)->m_rcCard.top, 0);
}

TEST_F(NotesViewTest, LongListsMeasureOnlyTheCardsNearTheViewWhileTheCardsInViewStay)
{
    QList<int> ids;
    // Three times the limit up to which lists are laid out whole, so heights are estimated here.
    for (int id = 1; id <= 3 * CNoteCardStack::kLayOutWholeUpTo; ++id)
        ids.append(id);
    SetNotes(ids);
    // Puts the view 30 pixels into the 41st card, which is then cut off at the top but still
    // visible.
    view.OnVScroll(CNotesView::SCROLL_NOTES_BY, 40 * cardHeight + 30);
    const int shown = app.m_CurrentNotes.IndexOfNote(41);
    ASSERT_TRUE(app.m_CurrentNotes.GetAt(shown)->m_bVisible);
    const int top = app.m_CurrentNotes.GetAt(shown)->m_rcCard.top;
    // The heights are refined in steps run by the event loop, so the test has to let it run. The
    // card's top was noted before, to be compared when the work is done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view.IsRefiningHeights(); }, 20000));
    view.RecalcLayout(true);
    EXPECT_EQ(app.m_CurrentNotes.GetAt(shown)->m_rcCard.top, top);
    // A screen above and below the view is measured, nothing farther.
    const CCardStackHeights& heights = app.m_CurrentNotes.CardHeights();
    // Cards that fit on a screen, rounded up. With cards 60 high that is 300 / 60 + 1 = 6, and the
    // loop checks from 5 cards above the shown one to 10 below it.
    const int screen = kHeight / cardHeight + 1;
    for (int i = shown - screen + 1; i < shown + 2 * screen - 1; ++i)
        EXPECT_TRUE(heights.IsExact(i)) << i;
    EXPECT_FALSE(heights.IsExact(shown - 3 * screen));
    EXPECT_FALSE(heights.IsExact(shown + 4 * screen));
    EXPECT_EQ(view.MaxScrollPos(), CNoteCardStack::GetTotalHeight(app.m_CurrentNotes) - kHeight + 1);
    view.ScrollToBottom();
    const CNote* last = app.m_CurrentNotes.GetAt(app.m_CurrentNotes.GetCount() - 1);
    // The end of the range is the total - 300 + 1, so the last card ends at 299, one pixel above
    // the bottom of the view.
    EXPECT_EQ(last->m_rcCard.top + last->m_nCardHeight, kHeight - 1);
}

TEST_F(NotesViewTest, WheelNotchScrollsSixtyAndSetsTheAutoScrollStep)
{
    SetManyNotes();
    view.OnVScroll(CNotesView::SCROLL_NOTES_BY, 200);
    EXPECT_TRUE(view.OnMouseWheel(120));
    // One notch of 120 is 60 pixels, and turning it forward scrolls up: 200 - 60 = 140. The two
    // notches back that follow add 120 and give 260.
    EXPECT_EQ(view.m_nWheelStep, 60);
    EXPECT_EQ(view.m_nScrollPos, 140);
    EXPECT_TRUE(view.OnMouseWheel(-240));
    EXPECT_EQ(view.m_nScrollPos, 260);
    view.OnMouseWheel(120);
    EXPECT_EQ(view.m_nScrollPos, 200);
    // The timer handler is called directly, with no timer running. One tick moves by the wheel
    // step, 200 to 260, and the tick the other way takes it back.
    view.OnTimer(CNotesView::TIMER_AUTOSCROLL_DOWN);
    EXPECT_EQ(view.m_nScrollPos, 260);
    view.OnTimer(CNotesView::TIMER_AUTOSCROLL_UP);
    EXPECT_EQ(view.m_nScrollPos, 200);
    EXPECT_EQ(app.m_CurrentNotes.GetAt(0)->m_rcCard.top, -200);
}

TEST_F(NotesViewTest, DraggedThumbRedrawsOnlyAfterTwentyPixels)
{
    SetManyNotes();
    const CNote* first = app.m_CurrentNotes.GetAt(0);
    view.OnVScroll(CNotesView::SB_THUMBTRACK, 15);
    // The position follows the thumb at once, while the cards stay as drawn at 0, since 15 is too
    // short a way.
    EXPECT_EQ(view.m_nScrollPos, 15);
    EXPECT_EQ(first->m_rcCard.top, 0);
    view.OnVScroll(CNotesView::SB_THUMBTRACK, 30);
    EXPECT_EQ(first->m_rcCard.top, -30);
    EXPECT_EQ(view.m_nLastDrawnPos, 30);
    // Exactly 20 from the last drawn position, 50 - 30, is still not enough for a redraw.
    view.OnVScroll(CNotesView::SB_THUMBTRACK, 50);
    EXPECT_EQ(first->m_rcCard.top, -30);
    // Either end is always drawn.
    view.OnVScroll(CNotesView::SB_THUMBTRACK, 0);
    EXPECT_EQ(first->m_rcCard.top, 0);
    view.OnVScroll(CNotesView::SB_THUMBTRACK, view.MaxScrollPos());
    EXPECT_EQ(first->m_rcCard.top, -view.MaxScrollPos());
    // Only 10 away from the end just drawn, so the cards stay where they are.
    view.OnVScroll(CNotesView::SB_THUMBTRACK, view.MaxScrollPos() - 10);
    EXPECT_EQ(first->m_rcCard.top, -view.MaxScrollPos());
    // Letting the thumb go shows where it stopped.
    view.OnVScroll(CNotesView::SB_THUMBTRACK, 250);
    view.OnVScroll(CNotesView::SB_THUMBTRACK, 240);
    EXPECT_EQ(first->m_rcCard.top, -250);
    // Carries no position of its own: the cards move to the 240 that the last tracking step
    // stored.
    view.OnVScroll(CNotesView::SB_THUMBPOSITION);
    EXPECT_EQ(first->m_rcCard.top, -240);
}

TEST_F(NotesViewTest, SelectedCardComesToStandSeventyFiveBelowTheTop)
{
    SetManyNotes();
    // Set without the m_bSelected flag, so the card is found by its id alone.
    view.m_nSelectedId = 4;
    view.ScrollSelectedIntoView();
    const CNote* fourth = app.m_CurrentNotes.FindNote(4);
    // The fourth card starts three cards down. With cards 60 high the position becomes 180 - 75 =
    // 105.
    EXPECT_EQ(view.m_nScrollPos, 3 * cardHeight - 75);
    EXPECT_EQ(fourth->m_rcCard.top, 75);
    // Wholly in view: a one-pixel scroll.
    view.ScrollSelectedIntoView();
    EXPECT_EQ(fourth->m_rcCard.top, 74);
    // No such note: to the top.
    view.m_nSelectedId = 99;
    view.ScrollSelectedIntoView();
    EXPECT_EQ(view.m_nScrollPos, 0);

    // This function goes by the note's m_bSelected flag, as m_nSelectedId names no card here.
    // Without a flagged note it scrolls to the top, as checked below.
    app.m_CurrentNotes.GetAt(4)->m_bSelected = true;
    view.ShowFirstSelectedCard();
    EXPECT_EQ(app.m_CurrentNotes.GetAt(4)->m_rcCard.top, 75);
    CNoteCardStack::ClearSelection(app.m_CurrentNotes);
    view.ShowFirstSelectedCard();
    EXPECT_EQ(view.m_nScrollPos, 0);
}

TEST_F(NotesViewTest, ClickSelectsTheCardUnderThePointer)
{
    SetNotes({1, 2, 3});
    app.m_CurrentNotes.SetNewFlags();
    view.OnLButtonDown(InCard(1));
    EXPECT_EQ(view.m_nSelectedId, 2);
    EXPECT_TRUE(app.m_CurrentNotes.GetAt(1)->m_bSelected);
    EXPECT_FALSE(app.m_CurrentNotes.GetAt(1)->m_bNew);
    // The click takes the new mark only from the card it hits.
    EXPECT_TRUE(app.m_CurrentNotes.GetAt(0)->m_bNew);
    // Ten pixels below the end of the third card, where no card lies, so the click clears the
    // selection.
    view.OnLButtonDown(QPoint(10, 3 * cardHeight + 10));
    EXPECT_EQ(view.m_nSelectedId, -1);
}

TEST_F(NotesViewTest, AnEmptyNoteIsACardOfOneEmptyLineToSelectOpenAndDelete)
{
    // Stored data can hold a note with neither text, source nor categories,
    // with or without an RTF body.
    SetNotes({1, 2, 3, 4});
    CNote& empty = *app.m_CurrentNotes.GetAt(1);
    empty.m_strPlainText = CNoteText();
    empty.m_strRtf = QStringLiteral("{\\rtf1\\ansi\\fs20 \\par}");
    CNote& bare = *app.m_CurrentNotes.GetAt(2);
    bare.m_strPlainText = bare.m_strRtf = CNoteText();
    StoreNotes();
    // SetNotes laid the cards out with their first texts, so the two emptied notes need a new
    // layout before their heights mean anything.
    view.RecalcLayout(false);
    // As high as the card of a one-line note in the same font; without a body,
    // one line of the default font: a card with its text frame.
    EXPECT_EQ(empty.m_nCardHeight, cardHeight);
    EXPECT_FALSE(bare.m_rcTextFrame.IsRectEmpty());
    EXPECT_GT(bare.m_rcText.Height(), 10);
    // The first two cards have the usual height, the third its own, since its line is in the
    // default font.
    EXPECT_EQ(app.m_CurrentNotes.GetAt(3)->m_rcCard.top, 2 * cardHeight + bare.m_nCardHeight);

    view.OnLButtonDown(InCard(1));
    EXPECT_EQ(view.m_nSelectedId, 2);
    int opened = 0;
    view.SetNoteEditor(
        [&](CNote& working)
        {
            // Counts an opening only if it is for note 2. Returning false cancels the edit, so the
            // note stays empty for the delete below.
            opened += working.m_nId == 2;
            return false;
        });
    view.OnLButtonDblClk(InCard(1));
    EXPECT_EQ(opened, 1);

    ScriptedPrompts prompts;
    prompts.AnswerBox(IDYES);
    view.DeleteSelectedNote();
    EXPECT_EQ(Ids(app.m_CurrentNotes), QList<int>({1, 3, 4}));
}

TEST_F(NotesViewTest, DragReordersTheCurrentList)
{
    SetNotes({1, 2, 3});
    // The cards must fit with room to spare, so that the drop on the third stays clear of the
    // scrolling band at the bottom edge.
    ASSERT_LT(3 * cardHeight, kHeight - 10);
    view.m_bMouseReady = true;
    view.OnLButtonDown(InCard(0));
    view.OnMouseMove(InCard(2), Qt::LeftButton);
    EXPECT_TRUE(view.m_bDragging);
    EXPECT_EQ(view.m_nHoverId, 3);
    EXPECT_TRUE(app.m_CurrentNotes.GetAt(2)->m_bHover);
    view.OnLButtonUp(InCard(2));
    EXPECT_FALSE(view.m_bDragging);
    // The dragged note takes the place of the card it is dropped on, and the cards between move up
    // by one: 1, 2, 3 becomes 2, 3, 1.
    EXPECT_EQ(Ids(app.m_CurrentNotes), QList<int>({2, 3, 1}));
    EXPECT_TRUE(app.m_CurrentNotes.FindNote(1)->m_bSelected);
    EXPECT_FALSE(app.m_CurrentNotes.FindNote(3)->m_bSelected);
    EXPECT_FALSE(app.m_CurrentNotes.FindNote(3)->m_bHover);

    // Dropped on itself or below the last card: the order stays.
    view.OnLButtonDown(InCard(0));
    // Goes over another card first, so that a drag is under way when the button is let go over the
    // card it began on.
    view.OnMouseMove(InCard(1), Qt::LeftButton);
    view.OnLButtonUp(InCard(0));
    EXPECT_EQ(Ids(app.m_CurrentNotes), QList<int>({2, 3, 1}));
    view.OnLButtonDown(InCard(0));
    view.OnMouseMove(InCard(1), Qt::LeftButton);
    view.OnLButtonUp(QPoint(10, 3 * cardHeight + 3));
    EXPECT_EQ(Ids(app.m_CurrentNotes), QList<int>({2, 3, 1}));
}

TEST_F(NotesViewTest, NoDragWithOneNoteOrBeforeTheStartUpEnds)
{
    SetNotes({1});
    // Set to true, so that the single note is what prevents the drag here.
    view.m_bMouseReady = true;
    view.OnLButtonDown(InCard(0));
    view.OnMouseMove(InCard(0) + QPoint(0, 40), Qt::LeftButton);
    EXPECT_FALSE(view.m_bDragging);

    SetNotes({1, 2});
    view.m_bMouseReady = false;
    view.OnLButtonDown(InCard(0));
    view.OnMouseMove(InCard(1), Qt::LeftButton);
    EXPECT_FALSE(view.m_bDragging);
    // Now the mouse is ready but the button is not held, and that alone must be enough to prevent
    // a drag.
    view.m_bMouseReady = true;
    view.OnMouseMove(InCard(1), Qt::NoButton);
    EXPECT_FALSE(view.m_bDragging);
}

TEST_F(NotesViewTest, DraggingAtTheEdgesRunsTheAutoScrollTimers)
{
    SetManyNotes();
    view.m_bMouseReady = true;
    // Away from the top, so that there is room to scroll up as well as down.
    view.OnVScroll(CNotesView::SCROLL_NOTES_BY, 200);
    view.OnLButtonDown(InCard(2));
    // Above the view counts as its top edge.
    view.OnMouseMove(QPoint(50, -40), Qt::LeftButton);
    EXPECT_TRUE(view.m_bDragging);
    EXPECT_TRUE(view.IsTimerRunning(CNotesView::TIMER_AUTOSCROLL_UP));
    EXPECT_FALSE(view.IsTimerRunning(CNotesView::TIMER_AUTOSCROLL_DOWN));
    // Back in the middle, the timer stops without the button being released.
    view.OnMouseMove(QPoint(50, 100), Qt::LeftButton);
    EXPECT_FALSE(view.IsTimerRunning(CNotesView::TIMER_AUTOSCROLL_UP));
    // The drag area ends 5 above the bottom; the band is its last 2 pixels.
    view.OnMouseMove(QPoint(50, kHeight - 8), Qt::LeftButton);
    EXPECT_FALSE(view.IsTimerRunning(CNotesView::TIMER_AUTOSCROLL_DOWN));
    view.OnMouseMove(QPoint(50, kHeight - 7), Qt::LeftButton);
    EXPECT_TRUE(view.IsTimerRunning(CNotesView::TIMER_AUTOSCROLL_DOWN));

    // The timer scrolls by the wheel step while the pointer rests.
    const int before = view.m_nScrollPos;
    // This waits for real ticks from the event loop, unlike the test that calls OnTimer itself. At
    // least 100 pixels must be scrolled within two seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.m_nScrollPos >= before + 100; }, 2000));
    view.OnLButtonUp(QPoint(50, kHeight - 7));
    EXPECT_FALSE(view.IsTimerRunning(CNotesView::TIMER_AUTOSCROLL_DOWN));
    EXPECT_EQ(view.m_nAutoScrollTimer, -1);
}

TEST_F(NotesViewTest, DeleteSelectedNoteAsksAndRemovesItEverywhere)
{
    SetNotes({1, 2, 3});
    StoreNotes();
    view.OnLButtonDown(InCard(1));
    // A copy, because the note in the list is gone after the delete while its path and id are
    // still needed to look into the file.
    const CNote doomed = *app.m_CurrentNotes.FindNote(2);

    {
        ScriptedPrompts prompts;
        // Refused first: the list and the file must be unchanged before the same selection is
        // deleted for real.
        prompts.AnswerBox(IDNO);
        view.DeleteSelectedNote();
        ASSERT_EQ(prompts.calls.size(), 1);
        EXPECT_EQ(prompts.calls[0].text, QString("Do you wish to permanently delete this note?"));
        EXPECT_EQ(prompts.calls[0].caption, QString("Delete Note?"));
        EXPECT_EQ(prompts.calls[0].buttons, PromptButtons::YesNo);
        EXPECT_EQ(prompts.calls[0].icon, PromptIcon::Question);
    }
    EXPECT_EQ(app.m_CurrentNotes.GetCount(), 3);
    EXPECT_TRUE(FileHolds(doomed));

    {
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDYES);
        view.DeleteSelectedNote();
    }
    EXPECT_EQ(Ids(app.m_CurrentNotes), QList<int>({1, 3}));
    EXPECT_FALSE(FileHolds(doomed));
    EXPECT_TRUE(FileHolds(*app.m_CurrentNotes.FindNote(1)));
    CNoteFileEntry entry;
    // The delete has to reach the file index, the key words, both id lists and the total. The word
    // itself disappears, as no other note uses it.
    EXPECT_FALSE(app.m_NoteFileIndex.FindFileOfNote(entry, 2));
    EXPECT_EQ(app.m_KeyWords.Find("word2"), nullptr);
    EXPECT_FALSE(app.m_NoSourceNoteIds.Contains(2));
    EXPECT_FALSE(app.m_UnassignedNoteIds.Contains(2));
    EXPECT_EQ(app.m_nTotalNotes, 2);
    EXPECT_EQ(view.m_nSelectedId, -1);
}

TEST_F(NotesViewTest, DeletingAlsoRemovesTheStoredAttachments)
{
    SetNotes({1});
    CAttachment picture;
    picture.m_strStoredFileName = QStringLiteral("0000007.bmp");
    // Added before the notes are stored, so that the note file names the attachment too.
    app.m_CurrentNotes.GetAt(0)->m_Attachments.Add(picture);
    StoreNotes();
    const QString stored = picture.GetStoredFilePath();
    // The content does not matter, as only the existence of the file is checked.
    ASSERT_TRUE(TestSupport::WriteAll(stored, "BM"));
    view.OnLButtonDown(InCard(0));
    ScriptedPrompts prompts;
    prompts.AnswerBox(IDYES);
    view.DeleteSelectedNote();
    EXPECT_FALSE(QFile::exists(stored));
}

TEST_F(NotesViewTest, AnUnreadableNoteFileKeepsTheNoteAndSaysSo)
{
    SetNotes({1, 2});
    StoreNotes();
    const CNote kept = *app.m_CurrentNotes.FindNote(1);
    // A folder where the note file should be cannot be read.
    ASSERT_TRUE(QFile::remove(kept.GetFilePath()));
    // The path exists but is a folder, so the delete fails when it has to read the file, after the
    // user has confirmed.
    ASSERT_TRUE(QDir().mkpath(kept.GetFilePath()));
    ExpectDeleteOfFirstCardFails();
    // A delete that fails must change nothing: the list, the index entry and the total are as
    // before.
    EXPECT_EQ(Ids(app.m_CurrentNotes), QList<int>({1, 2}));
    CNoteFileEntry entry;
    EXPECT_TRUE(app.m_NoteFileIndex.FindFileOfNote(entry, 1));
    EXPECT_EQ(app.m_nTotalNotes, 2);
}

TEST_F(NotesViewTest, DeleteCurrentNotesAsksByCount)
{
    struct Case
    {
        QList<int> ids;
        QString text;
    };
    const Case cases[] = {
        {{5}, "Do you wish to permanently delete the current note?"},
        {{5, 6, 7}, "Do you wish to permanently delete all 3 current notes?"},
    };
    for (const Case& c : cases)
    {
        SetNotes(c.ids);
        StoreNotes();
        // Copies taken before the delete, which empties the list, to look for each note in its
        // file afterwards.
        QList<CNote> stored;
        for (int i = 0; i < app.m_CurrentNotes.GetCount(); ++i)
            stored.append(*app.m_CurrentNotes.GetAt(i));
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDYES);
        view.DeleteCurrentNotes();
        ASSERT_EQ(prompts.calls.size(), 1);
        EXPECT_EQ(prompts.calls[0].text, c.text);
        EXPECT_EQ(prompts.calls[0].caption, QString("Delete Current Notes?"));
        EXPECT_EQ(app.m_CurrentNotes.GetCount(), 0);
        for (const CNote& note : stored)
            EXPECT_FALSE(FileHolds(note)) << note.m_nId;
        // StoreNotes set the total to the number of notes in this case, so it must come down to 0
        // each time.
        EXPECT_EQ(app.m_nTotalNotes, 0);
    }
}

TEST_F(NotesViewTest, DeleteNotesFromTheSideBarAsksAndClearsTheSelection)
{
    SetNotes({1, 2, 3});
    StoreNotes();
    view.OnLButtonDown(InCard(0));
    // A separate list with a copy of the note. The delete finds the note by its id in the current
    // list as well.
    CNoteList one;
    one.AddNote(*app.m_CurrentNotes.FindNote(3));
    {
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDYES);
        view.DeleteNotes(one);
        EXPECT_EQ(prompts.calls[0].text,
                  QString("Are you sure you wish to delete the note?\n"
                          "This will permanently remove it from your Tallowin database!"));
        EXPECT_EQ(prompts.calls[0].caption, QString("Delete Notes?"));
    }
    EXPECT_EQ(Ids(app.m_CurrentNotes), QList<int>({1, 2}));
    // The selected note is not the deleted one, yet its selection is dropped.
    EXPECT_FALSE(app.m_CurrentNotes.FindNote(1)->m_bSelected);
    EXPECT_EQ(view.m_nSelectedId, -1);

    CNoteList two;
    two.AddNote(*app.m_CurrentNotes.FindNote(1));
    two.AddNote(*app.m_CurrentNotes.FindNote(2));
    ScriptedPrompts prompts;
    // Refused, so just the wording for several notes is checked and both stay.
    prompts.AnswerBox(IDNO);
    view.DeleteNotes(two);
    EXPECT_EQ(prompts.calls[0].text,
              QString("Are you sure you wish to delete these notes?\n"
                      "This will permanently remove them from your Tallowin database!"));
    EXPECT_EQ(Ids(app.m_CurrentNotes), QList<int>({1, 2}));
}

TEST_F(NotesViewTest, ContextMenuOffersTheCardCommands)
{
    SetNotes({1, 2});
    StoreNotes();
    QMenu menu;
    view.BuildCardMenu(menu);
    QStringList items;
    // Turns each command into its id and text and each separator into a dash, so one comparison
    // covers ids, texts and order.
    for (const QAction* a : menu.actions())
        items.append(a->isSeparator() ? QStringLiteral("-")
                                      : QStringLiteral("%1 %2").arg(a->data().toInt()).arg(a->text()));
    EXPECT_EQ(items, QStringList({"2209 Edit Note", "2210 Remove From Current List", "-",
                                  "2211 Delete Note Permanently"}));

    // The menu opens at a right click on a card and returns the chosen command.
    QTimer::singleShot(50,
                       []
                       {
                           if (QMenu* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                           {
                               popup->setActiveAction(popup->actions().at(1));
                               QTest::keyClick(popup, Qt::Key_Return);
                           }
                       });
    view.OnRButtonDown(InCard(1), view.mapToGlobal(InCard(1)));
    // Removed from the list, still in the database.
    EXPECT_EQ(Ids(app.m_CurrentNotes), QList<int>({1}));
    EXPECT_EQ(view.m_nSelectedId, -1);
    // The note is no longer in the list, so its path is rebuilt from the created date that
    // SetNotes gave it: 1 + 2 = 3 March.
    CNote second = TextNote(2);
    second.m_dtCreated = OleDate(2006, 3, 3, 10, 0, 0);
    EXPECT_TRUE(FileHolds(second));

    // A right click beside the cards offers nothing.
    view.OnRButtonDown(QPoint(10, kHeight - 2), view.mapToGlobal(QPoint(10, kHeight - 2)));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(NotesViewTest, EditNoteTakesTheSavedCopy)
{
    SetNotes({1, 2});
    view.OnLButtonDown(InCard(0));
    int opened = 0;
    view.SetNoteEditor(
        [&](CNote& working)
        {
            ++opened;
            // The editor works on a copy without the search highlight, which the listed note gets
            // just before the double click.
            EXPECT_TRUE(working.m_strHighlightRtf.isEmpty());
            working.m_strPlainText = QStringLiteral("edited");
            // True means saved: the working copy's text then replaces that of the listed note.
            return true;
        });
    app.m_CurrentNotes.GetAt(0)->m_strHighlightRtf = QStringLiteral("{\\rtf1 hit}");
    view.OnLButtonDblClk(InCard(0));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(app.m_CurrentNotes.FindNote(1)->m_strPlainText, QString("edited"));

    // Cancelled: the note stays as it was.
    view.SetNoteEditor(
        [&](CNote& working)
        {
            ++opened;
            working.m_strPlainText = QStringLiteral("thrown away");
            return false;
        });
    view.m_nSelectedId = 1;
    view.EditNote();
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(app.m_CurrentNotes.FindNote(1)->m_strPlainText, QString("edited"));
}

TEST_F(NotesViewTest, EmptyViewShowsTheLogoCentred)
{
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::red);
    const QString path = root.Path("Data Files/Logo.bmp");
    ASSERT_TRUE(QDir().mkpath(root.Path("Data Files")));
    ASSERT_TRUE(logo.save(path, "BMP"));
    ASSERT_TRUE(app.m_dibLogo.LoadFromFile(path, false));
    SetNotes({});

    QImage image(view.size(), QImage::Format_RGB32);
    QPainter painter(&image);
    view.OnDraw(painter);
    painter.end();
    // The logo is 40 wide in an area of 500 and covers 230 to 269, so 250 - 21 = 229 is just left
    // of it and white.
    EXPECT_EQ(QColor(image.pixel(kListWidth / 2, kHeight / 2)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(kListWidth / 2 - 21, kHeight / 2)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(0, 10)), QColor(Qt::black)); // the list area's outline

    SetNotes({1});
    // Filled with blue, so that white found afterwards must have been painted by the view.
    image.fill(Qt::blue);
    QPainter again(&image);
    view.OnDraw(again);
    again.end();
    // The card's background above its text frame. The next check lies 20 below the only card,
    // where the list area is plain white.
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(0x66, 0x99, 0x99));
    EXPECT_EQ(QColor(image.pixel(kListWidth / 2, cardHeight + 20)), QColor(Qt::white));
}

TEST_F(NotesViewTest, RefreshModesOfTheFrameScrollTheView)
{
    // The frame has a view of its own, which is the one checked here; the fixture's view plays no
    // part.
    CMainFrame frame;
    frame.resize(900, 500);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    CNotesView* shown = frame.GetActiveView();
    app.m_CurrentNotes.Clear();
    // Added without a layout: the refresh that follows has to measure the cards before it can find
    // the bottom.
    for (int id = 1; id <= 30; ++id)
        app.m_CurrentNotes.AddNote(TextNote(id, QStringLiteral("note %1").arg(id)));

    frame.RefreshView(CMainFrame::SCROLL_NOTES_BOTTOM, -1);
    EXPECT_EQ(shown->m_nScrollPos, shown->MaxScrollPos());
    EXPECT_GT(shown->m_nScrollPos, 0);
    frame.RefreshView(CMainFrame::SCROLL_NOTES_TOP, -1);
    EXPECT_EQ(shown->m_nScrollPos, 0);
    // Takes the note by the id passed in, whereas the refresh for the first selected card goes by
    // the flag set on note 4.
    frame.RefreshView(CMainFrame::REFRESH_SELECTED_INTO_VIEW, 9);
    EXPECT_EQ(shown->m_nSelectedId, 9);
    EXPECT_EQ(app.m_CurrentNotes.FindNote(9)->m_rcCard.top, 75);
    app.m_CurrentNotes.SelectNote(4);
    frame.RefreshView(CMainFrame::REFRESH_FIRST_SELECTED_INTO_VIEW, -1);
    EXPECT_EQ(app.m_CurrentNotes.FindNote(4)->m_rcCard.top, 75);

    // Selecting a card enables "Delete Note", a click beside the cards greys it.
    app.m_CurrentNotes.Clear();
    app.m_CurrentNotes.AddNote(TextNote(1));
    frame.RefreshView(CMainFrame::SCROLL_NOTES_TOP, -1);
    shown->OnLButtonDown(QPoint(20, 20));
    EXPECT_TRUE(frame.CommandAction(ID_NOTES_DELETE)->isEnabled());
    shown->OnLButtonDown(QPoint(20, shown->height() - 10));
    EXPECT_FALSE(frame.CommandAction(ID_NOTES_DELETE)->isEnabled());
}
} // namespace

TEST_F(NotesViewTest, DeletesFromTheFileTheIndexNamesOrNotAtAll)
{
    SetNotes({1, 2});
    CAttachment picture;
    picture.m_strStoredFileName = QStringLiteral("0000007.bmp");
    for (int i = 0; i < 2; ++i)
        app.m_CurrentNotes.GetAt(i)->m_Source.m_nId = 42;
    app.m_CurrentNotes.GetAt(0)->m_Attachments.Add(picture);
    StoreNotes();
    const QString file = app.m_CurrentNotes.GetAt(0)->GetFilePath();
    const QString stored = picture.GetStoredFilePath();
    ASSERT_TRUE(TestSupport::WriteAll(stored, "BM"));
    // Sources.dat could not be read when the list was last sorted: the note's
    // own copy of its source says it has none, its file says otherwise.
    app.m_CurrentNotes.GetAt(0)->m_Source.Reset();

    // A note that no file is known to hold is neither deleted nor are its files.
    app.m_NoteFileIndex.RemoveNoteId(1);
    ExpectDeleteOfFirstCardFails();
    EXPECT_TRUE(QFile::exists(stored));
    EXPECT_EQ(Ids(app.m_CurrentNotes), QList<int>({1, 2}));

    // Names the file for note 1 again, and the same delete now succeeds.
    CIdList ids;
    ids.AddTail(1);
    app.m_NoteFileIndex.Add(CNoteFileEntry(file, ids));
    view.OnLButtonDown(InCard(0));
    {
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDYES);
        view.DeleteSelectedNote();
    }
    CNoteList held;
    held.ReadNoteFile(file);
    EXPECT_EQ(held.FindNote(1), nullptr);
    // Note 2 lies in the same file and must survive its rewriting, while the attachment goes with
    // note 1.
    EXPECT_NE(held.FindNote(2), nullptr);
    EXPECT_FALSE(QFile::exists(stored));
    EXPECT_EQ(Ids(app.m_CurrentNotes), QList<int>({2}));
}
