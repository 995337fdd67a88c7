// The attachments inside the cards of the view: the picture's buttons, its
// context menu and the note file that keeps the changes.
#include "CardTestSupport.h"

#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "notesdb/AttachmentList.h"
#include "notesdb/NoteList.h"
#include "notesdb/PictureCache.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <gtest/gtest.h>

namespace
{
// Drives a real view by calling its methods directly. SetNote puts one note with a picture and a
// PDF record both in a note file and in the app's current list, then lays the view out. The tests
// take points from the rectangles that layout leaves in the note and hand them to OnLButtonDown or
// MenuAt. Changes can then be checked in the live note through Picture() and on disk through
// Stored().
class AttachmentViewTest : public ::testing::Test
{
protected:
    AttachmentViewTest()
    {
        app.m_nShowCats = 0;
        app.m_nShowSources = 0;
        // The scroll bar's width is added on top, so 500 pixels remain beside it.
        view.resize(500 + view.m_nScrollBarWidth, 600);
        // The cache is one instance for the whole process, and every SetNote stores its picture as
        // 0000001.bmp, 200 or 900 wide, so nothing from an earlier test may be left in it.
        CPictureCache::Instance().Clear();
    }

    // One note with a stored picture of the width and a stored file, in its
    // note file and the current list.
    void SetNote(int pictureWidth)
    {
        // QImage::save creates no folders, so the store must exist first. A failed ASSERT in this
        // helper leaves only the helper; the calling test runs on.
        QDir().mkpath(CAttachmentList::StoreFolder());
        QImage picture(pictureWidth, 60, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(CAttachmentList::StoreFolder() + "0000001.bmp"));
        CNote note = TextNote(1);
        note.m_dtCreated = note.m_dtModified = OleDate(2006, 3, 1, 10, 0, 0);
        CAttachment a;
        a.m_strAttachedFileName = a.m_strTitle = QStringLiteral("scan.jpg");
        a.m_strStoredFileName = QStringLiteral("0000001.bmp");
        a.SetType(-1);
        note.m_Attachments.Add(a);
        // Only the record is made, no 0000002.pdf is written. It must stay second: Picture() and
        // Stored() take attachment 0, and the layout test needs the picture not to be last.
        CAttachment pdf;
        pdf.m_strAttachedFileName = pdf.m_strTitle = QStringLiteral("paper.pdf");
        pdf.m_strStoredFileName = QStringLiteral("0000002.pdf");
        pdf.SetType(-1);
        note.m_Attachments.Add(pdf);
        CNoteList file;
        file.AddNote(note);
        ASSERT_TRUE(file.WriteNoteFile(note.GetFilePath()));
        app.m_CurrentNotes.Clear();
        app.m_CurrentNotes.AddNote(note);
        // The rectangles read from here on come from this layout, so it has to follow the change
        // of the list.
        view.RecalcLayout(false);
        view.OnLButtonDown(Centre(Card().m_rcCard.left + 30, Card().m_rcCard.top + 3));
    }
    // Looks the note up on each call, so callers see the rectangles as they are now. It needs
    // SetNote to have run, since the result of GetAt(0) is not checked.
    CNote& Card() { return *app.m_CurrentNotes.GetAt(0); }
    CAttachment& Picture() { return *Card().m_Attachments.GetAt(0); }
    static QPoint Centre(int x, int y) { return QPoint(x, y); }
    static QPoint Centre(const CRect& r) { return QPoint(r.left + r.Width() / 2, r.top + r.Height() / 2); }
    CAttachment Stored()
    {
        // Reads the file into a fresh list, so the result shows what was saved and not what the
        // view holds. If no note is read, a default attachment is compared instead of
        // dereferencing nothing.
        CNoteList file;
        file.ReadNoteFile(Card().GetFilePath());
        return file.GetCount() ? *file.GetAt(0)->m_Attachments.GetAt(0) : CAttachment();
    }
    // Stores the hit attachment in the view before building the menu, because BuildCardMenu is not
    // given the point. Each entry becomes "id text", with "~" in front when disabled and "-" for a
    // separator.
    QStringList MenuAt(const QPoint& point)
    {
        int part = 0;
        view.m_nMenuAttachment = view.HitAttachment(point, part);
        QMenu menu;
        view.BuildCardMenu(menu);
        QStringList items;
        for (const QAction* a : menu.actions())
            items.append(a->isSeparator() ? QStringLiteral("-")
                                          : QStringLiteral("%1%2 %3")
                                                .arg(a->isEnabled() ? "" : "~")
                                                .arg(a->data().toInt())
                                                .arg(a->text()));
        return items;
    }

    // Members are built in this order and destroyed in reverse, so the data root is there before
    // the application and the view and outlasts both.
    TestSupport::ScopedDataRoot root;
    CNotesApp app;
    CNotesView view;
};
} // namespace

TEST_F(AttachmentViewTest, TheCardShowsThePictureAndTheFileIcon)
{
    SetNote(200);
    ASSERT_FALSE(Picture().m_rcVisiblePicture.IsRectEmpty());
    // One more than the 200 pixels of the picture; at zoom 1.05 below it is 210 + 1 = 211.
    EXPECT_EQ(Picture().m_rcVisiblePicture.Width(), 201);
    EXPECT_FALSE(Card().m_Attachments.GetAt(1)->m_rcIcon.IsRectEmpty());
    // The picture is not the list's last record (the PDF is): 2 pixels to the card's foot, not 6.
    EXPECT_EQ(Card().m_rcCard.bottom, Picture().m_rcVisiblePicture.bottom + 2);
    // The first grab makes the view ask for the picture, which is decoded in the background; only
    // a grab after the wait is sure to show its colour.
    view.grab();
    CPictureCache::Instance().WaitForDecoding();
    const QImage shot = view.grab().toImage();
    EXPECT_EQ(shot.pixel(Centre(Picture().m_rcVisiblePicture)), QColor(Qt::darkCyan).rgb());
}

TEST_F(AttachmentViewTest, ZoomButtonsAndRestoreAreStoredInTheNoteFile)
{
    SetNote(200);
    // The button's rectangle is read again for every click, as zooming changes the layout and may
    // move the buttons.
    view.OnLButtonDown(Centre(Picture().m_rcZoomIn));
    EXPECT_TRUE(view.m_bNoDrag);
    EXPECT_DOUBLE_EQ(Picture().m_dImageZoom, 1.05);
    EXPECT_DOUBLE_EQ(Stored().m_dImageZoom, 1.05);
    EXPECT_EQ(Picture().m_rcVisiblePicture.Width(), 211);

    // Zooming out stops at 0.05.
    for (int i = 0; i < 30; ++i)
        view.OnLButtonDown(Centre(Picture().m_rcZoomOut));
    // In steps of 0.05, 20 clicks lead from 1.05 to 0.05 and the other 10 must change nothing.
    // Repeated steps gather rounding errors, hence the tolerance.
    EXPECT_NEAR(Picture().m_dImageZoom, 0.05, 1e-9);

    view.OnLButtonDown(Centre(Picture().m_rcRestore));
    EXPECT_DOUBLE_EQ(Stored().m_dImageZoom, 1.0);
    EXPECT_EQ(Stored().m_nImageShift, 0);

    // A click on the card outside the attachments may start a drag again.
    view.OnLButtonDown(Centre(Card().m_rcCard.left + 30, Card().m_rcCard.top + 3));
    EXPECT_FALSE(view.m_bNoDrag);
}

TEST_F(AttachmentViewTest, AWidePictureShiftsWithinItsWidth)
{
    SetNote(900);
    // The picture has to begin left of the view, or there would be nothing to shift.
    ASSERT_LT(Picture().m_rcIcon.left, 0);
    view.OnLButtonDown(Centre(Picture().m_rcShiftLeft));
    EXPECT_EQ(Picture().m_nImageShift, 10);
    EXPECT_EQ(Stored().m_nImageShift, 10);
    for (int i = 0; i < 60; ++i)
        view.OnLButtonDown(Centre(Picture().m_rcShiftRight));
    // Sixty steps of 10 from a shift of 10 would end at -590 without a limit, so the picture has
    // stopped by now and one more click must leave the shift alone.
    const int limit = Picture().m_nImageShift;
    EXPECT_LT(limit, 0);
    view.OnLButtonDown(Centre(Picture().m_rcShiftRight));
    EXPECT_EQ(Picture().m_nImageShift, limit);
}

// The shift is held between -c and (W - V) - c. When the picture is narrower than the view the
// upper bound falls below the lower one, and the upper one wins: 5 becomes -62.
TEST_F(AttachmentViewTest, ShiftIsClampedToThePictureBesideTheView)
{
    struct Case
    {
        // W, V and N in the formula below are pictureWidth, visibleWidth and naturalWidth.
        int shift, pictureWidth, visibleWidth, naturalWidth, expected;
    };
    // c = (N - V) / 2 + (W - N) / 2, at least 0, at most N / 2 - 10 past N / 2.
    const Case cases[] = {
        {0, 901, 462, 900, 0},       // centred stays
        {-300, 901, 462, 900, -219}, // c = 219: no further left
        {300, 901, 462, 900, 220},   // (W - V) - c = 220
        {5, 400, 462, 400, -62},     // c would be negative: 0; then W - V - c
        {50, 2000, 100, 100, 50},    // c = 950 > N / 2 gives 40: room on both sides
        {-50, 2000, 100, 100, -40},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CNotesView::ClampImageShift(c.shift, c.pictureWidth, c.visibleWidth, c.naturalWidth),
                  c.expected)
            << c.shift << " " << c.pictureWidth;
}

// The 200 pixel picture leaves both shift entries disabled; the file icon offers opening in place
// of zooming, and the bare card gets the note's own commands.
TEST_F(AttachmentViewTest, TheContextMenuFollowsWhatWasHit)
{
    SetNote(200);
    EXPECT_EQ(MenuAt(Centre(Picture().m_rcVisiblePicture)),
              QStringList({"2212 Zoom In", "2213 Zoom Out", "-", "~2214 Shift Left", "~2215 Shift Right", "-",
                           "2216 Restore", "-", "2218 Extract Attachment"}));
    EXPECT_EQ(MenuAt(Centre(Card().m_Attachments.GetAt(1)->m_rcIcon)),
              QStringList({"2217 Open Attachment", "2218 Extract Attachment"}));
    EXPECT_EQ(MenuAt(Centre(Card().m_rcCard.left + 30, Card().m_rcCard.top + 3)),
              QStringList(
                  {"2209 Edit Note", "2210 Remove From Current List", "-", "2211 Delete Note Permanently"}));
}

TEST_F(AttachmentViewTest, AFailedWriteOfTheNoteFileIsReported)
{
    SetNote(200);
    ScriptedPrompts prompts;
    ASSERT_TRUE(QFile::remove(Card().GetFilePath()));
    ASSERT_TRUE(QDir().mkpath(Card().GetFilePath())); // a folder where the file was
    // The answer must be queued before the click, because the message box comes up while the click
    // is handled.
    prompts.AnswerBox(IDOK);
    view.OnLButtonDown(Centre(Picture().m_rcZoomIn));
    EXPECT_EQ(prompts.calls.last().caption, QString("Note Not Saved"));
    EXPECT_DOUBLE_EQ(Picture().m_dImageZoom, 1.05); // shown, not saved
}
