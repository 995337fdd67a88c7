// The attachment block of a card with fixed metrics: file lines of 45-pixel
// icons (7-pixel characters, 15-pixel file titles, 20-pixel image titles)
// and pictures whose size is known.
#include "AttachmentTestSupport.h"
#include "common/TestSupport.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace
{
// Paints at zoom 1.0, so the list must already have been laid out with that zoom, since no
// position is passed in. The gray fill marks untouched pixels: a test that reads gray back knows
// nothing was painted there.
QImage Draw(const CAttachmentList& list, const FixedAttachmentStyle& style)
{
    // RGB32 pixels read back as opaque, so image.pixel() compares directly with QColor::rgb().
    // Rectangles sampled by a test have to lie inside 400 x 400.
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    list.Draw(painter, 1.0, style);
    return image;
}
} // namespace

// Layout takes the top, left and right edges and the zoom, and returns a height, not a bottom
// edge: the last icon ends at 210, which with a top of 100 gives 110.
TEST(AttachmentBlock, FileLinesWrapWhenTheNextIconDoesNotFit)
{
    const FixedAttachmentStyle style;
    CAttachmentList list;
    for (const char* name : {"a.txt", "b.pdf", "c.zip"})
        list.Add(FileRecord(QString::fromLatin1(name)));
    // Two 45-pixel icons and their 20-pixel gaps fit in 150 pixels, not three.
    EXPECT_EQ(list.Layout(100, 0, 150, 1.0, style), 10 + 55 + 45);
    EXPECT_EQ(list.GetAt(0)->m_rcIcon, CRect(0, 110, 45, 155));
    EXPECT_EQ(list.GetAt(1)->m_rcIcon, CRect(65, 110, 110, 155));
    // After icons at 0 and 65 a third would span 130 to 175, past the right edge at 150, so it
    // returns to the left edge. Rows are 55 apart: a 45-pixel icon plus a 10-pixel gap.
    EXPECT_EQ(list.GetAt(2)->m_rcIcon, CRect(0, 165, 45, 210));
    EXPECT_TRUE(list.GetAt(2)->m_rcTitle.IsRectEmpty());
    // The icons grow with the scale: 1 + 44 x 1.5.
    list.Layout(0, 0, 1000, 1.5, style);
    EXPECT_EQ(list.GetAt(0)->m_rcIcon.Width(), 67);
}

TEST(AttachmentBlock, ATitleWiderThanTheCardStartsANewRowEvenFirst)
{
    const FixedAttachmentStyle style;
    CAttachmentList list;
    list.Add(FileRecord("a.txt", QStringLiteral("a very long title"))); // 119 pixels
    const int height = list.Layout(0, 0, 100, 1.0, style);
    // The empty first row counts its title line too.
    const int y = 10 + 45 + 10 + 15 + 2;
    // The wider title sets the column and the icon is centred over it: 59 - 22 = 37, so the icon
    // spans 37 to 82, with y = 82.
    EXPECT_EQ(list.GetAt(0)->m_rcIcon, CRect(119 / 2 - 45 / 2, y, 119 / 2 - 45 / 2 + 45, y + 45));
    // The title keeps its full 119 pixels although the card is only 100 wide, so it runs past the
    // right edge instead of being cut.
    EXPECT_EQ(list.GetAt(0)->m_rcTitle, CRect(0, y + 47, 119, y + 47 + 15));
    EXPECT_EQ(height, y + 45 + 15 + 2);
}

TEST(AttachmentBlock, PicturesAreCentredAndScaledByCardAndPictureZoom)
{
    const FixedAttachmentStyle style;
    const struct
    {
        QSize picture;
        double cardZoom, pictureZoom;
        QString title;
        QSize shown; // sw x sh
    } cases[] = {
        {{100, 50}, 1.0, 1.0, QString(), {101, 51}},
        {{100, 50}, 1.0, 1.5, QString(), {151, 76}},
        {{100, 50}, 1.5, 1.0, QStringLiteral("Chart"), {151, 76}},
        {{100, 50}, 0.1, 0.05, QString(), {1, 1}}, // never a negative size
    };
    for (const auto& c : cases)
    {
        CAttachmentList list;
        // The shown size is one more than the picture size times both zooms, fraction dropped: 100
        // x 1.5 + 1 = 151. With 0.1 x 0.05 the product is below one pixel, which leaves 1 x 1.
        list.Add(PictureRecord(c.picture, c.title, c.pictureZoom));
        const int height = list.Layout(0, 19, 319, c.cardZoom, style);
        const CAttachment& a = *list.GetAt(0);
        const int hT = std::max(1, int(20 * c.cardZoom));
        // Without a title the picture starts at 15. With one, the title height scales with the
        // card zoom but the gaps do not: at 1.5 it is 10 + 30 + 20 = 60.
        const int top = 10 + (c.title.isEmpty() ? 5 : hT + 20);
        const int left = 19 + (300 - c.shown.width()) / 2;
        EXPECT_EQ(a.m_rcIcon, CRect(left, top, left + c.shown.width(), top + c.shown.height() + 1));
        EXPECT_EQ(a.m_rcVisiblePicture, a.m_rcIcon);
        EXPECT_EQ(a.m_rcTitle.IsRectEmpty(), c.title.isEmpty());
        // The last record of the list ends 6 pixels below its picture.
        EXPECT_EQ(height, top + c.shown.height() + 1 + 6);
    }
}

TEST(AttachmentBlock, AWidePictureShowsThroughTheCardWithButtonsAboveIt)
{
    const FixedAttachmentStyle style;
    CAttachmentList list;
    list.Add(PictureRecord({400, 50}));
    list.Add(PictureRecord({100, 50}, QStringLiteral("Second")));
    const int height = list.Layout(0, 19, 319, 1.0, style);
    const CAttachment& wide = *list.GetAt(0);
    // 401 wide in 300: the picture starts at -101 / 2, the view spans the card.
    EXPECT_EQ(wide.m_rcIcon, CRect(-50, 15, 351, 67));
    // The icon rectangle keeps the whole scaled picture, even left of the card, while the visible
    // one is clipped to 19..319. Its bottom is also one pixel less, 66 against 67, and the next
    // record is measured from 66.
    EXPECT_EQ(wide.m_rcVisiblePicture, CRect(19, 15, 319, 66));
    // The button row is 123 pixels wide and centred on the card, not on the picture: bx = 108, so
    // it runs from 108 to 231. It ends 4 pixels above the picture, which puts its top at -1 for a
    // first record without a title.
    const int bx = 300 / 2 + 19 - 61;
    EXPECT_EQ(wide.m_rcZoomIn, CRect(bx, -1, bx + 12, 11));
    EXPECT_EQ(wide.m_rcZoomOut, CRect(bx + 16, -1, bx + 28, 11));
    EXPECT_EQ(wide.m_rcShiftLeft, CRect(bx + 38, -1, bx + 50, 11));
    EXPECT_EQ(wide.m_rcShiftRight, CRect(bx + 54, -1, bx + 66, 11));
    EXPECT_EQ(wide.m_rcRestore, CRect(bx + 77, -1, bx + 123, 11));
    // Not the last record: 2 pixels after it; the next one starts 10 lower.
    const CAttachment& second = *list.GetAt(1);
    EXPECT_EQ(second.m_rcTitle, CRect(19, 66 + 2 + 10, 319, 66 + 2 + 10 + 20));
    EXPECT_EQ(second.m_rcIcon.top, 66 + 2 + 10 + 40);
    EXPECT_EQ(height, second.m_rcIcon.bottom + 6);

    // Moves the finished layout down without a new Layout call; horizontal positions stay as they
    // were.
    list.OffsetLayout(100);
    EXPECT_EQ(list.GetAt(0)->m_rcVisiblePicture, CRect(19, 115, 319, 166));
    EXPECT_EQ(list.GetAt(0)->m_rcIcon.left, -50);
}

// Records keep their index in the order added, while the layout places file lines above pictures:
// the file at index 1 ends up above the picture at index 0.
TEST(AttachmentBlock, FileLinesComeFirstAndUnknownTypesTakeNoRoom)
{
    const FixedAttachmentStyle style;
    CAttachmentList list;
    list.Add(PictureRecord({100, 50}));
    list.Add(FileRecord("paper.pdf", QStringLiteral("Paper")));
    CAttachment odd = FileRecord("odd.bin");
    odd.m_nType = 12;
    list.Add(odd);
    const int height = list.Layout(0, 0, 300, 1.0, style);
    EXPECT_EQ(list.GetAt(1)->m_rcIcon.top, 10);
    // The file line ends at 10 + 45 + 17 = 72, where 17 is the title line plus 2 pixels; the
    // picture follows 15 lower, at 87.
    EXPECT_EQ(list.GetAt(0)->m_rcIcon.top, 10 + 45 + 17 + 10 + 5);
    EXPECT_TRUE(list.GetAt(2)->m_rcIcon.IsRectEmpty());
    // The picture is not the last record: 2 pixels after it.
    EXPECT_EQ(height, list.GetAt(0)->m_rcIcon.bottom + 2);
    // An empty list has no height at all, not even the 10-pixel gap above a first row.
    EXPECT_EQ(CAttachmentList().Layout(0, 0, 300, 1.0, style), 0);
}

TEST(AttachmentBlock, APictureThatCannotBeShownIsListedAsAFile)
{
    const TestSupport::ScopedDataRoot root;
    // Stops the test on failure, because without this file both records would exercise only the
    // missing case.
    ASSERT_TRUE(TestSupport::WriteAll(root.Path("Data Files/Images/0000001.bmp"), "BM damaged"));
    const FixedAttachmentStyle style;
    CAttachmentList list;
    for (const char* stored : {"0000001.bmp", "0000002.bmp"}) // damaged, missing
    {
        CAttachment a = FileRecord("scan.jpg", QStringLiteral("Scan"));
        a.m_strStoredFileName = QString::fromLatin1(stored);
        list.Add(a);
    }
    list.Layout(0, 0, 300, 1.0, style);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(list.GetAt(i)->m_rcIcon.Width(), 45) << i;
        EXPECT_TRUE(list.GetAt(i)->m_rcVisiblePicture.IsRectEmpty()) << i;
    }
}

TEST(AttachmentBlock, HitTestTriesButtonsThenPictureThenIcons)
{
    const FixedAttachmentStyle style;
    CAttachmentList list;
    list.Add(FileRecord("paper.pdf", QStringLiteral("Paper")));
    list.Add(PictureRecord({100, 50}));
    list.Layout(0, 0, 300, 1.0, style);
    const CAttachment& file = *list.GetAt(0);
    const CAttachment& picture = *list.GetAt(1);
    const struct
    {
        QPoint at;
        // Compared by address, so HitTest has to return the list's own record, not a copy.
        const CAttachment* hit;
        int part;
    } cases[] = {
        {file.m_rcIcon.ToQRect().center(), &file, CAttachmentList::HitFile},
        {file.m_rcTitle.ToQRect().center(), nullptr, CAttachmentList::HitNothing},
        {picture.m_rcVisiblePicture.ToQRect().center(), &picture, CAttachmentList::HitPicture},
        {picture.m_rcZoomIn.ToQRect().center(), &picture, CAttachmentList::HitZoomIn},
        {picture.m_rcZoomOut.ToQRect().center(), &picture, CAttachmentList::HitZoomOut},
        {picture.m_rcShiftLeft.ToQRect().center(), &picture, CAttachmentList::HitShiftLeft},
        {picture.m_rcShiftRight.ToQRect().center(), &picture, CAttachmentList::HitShiftRight},
        {picture.m_rcRestore.ToQRect().center(), &picture, CAttachmentList::HitRestore},
        {QPoint(299, 0), nullptr, CAttachmentList::HitNothing},
    };
    for (const auto& c : cases)
    {
        // Reset for each case so that a part left over from the previous one cannot satisfy the
        // check.
        int part = 0;
        EXPECT_EQ(list.HitTest(c.at.x(), c.at.y(), part), c.hit) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(part, c.part);
    }
}

TEST(AttachmentBlock, DrawsIconsPicturesAndTheShiftButtonsThatApply)
{
    FixedAttachmentStyle style;
    CAttachmentList list;
    list.Add(FileRecord("paper.pdf"));
    list.Add(PictureRecord({100, 50}));
    list.Add(PictureRecord({600, 50}));
    list.Layout(60, 0, 300, 1.0, style);
    QImage image = Draw(list, style);
    // Captures image by reference, so it reads the second drawing once image is reassigned below.
    const auto at = [&](const CRect& r) { return image.pixel(r.ToQRect().center()); };
    const CAttachment& file = *list.GetAt(0);
    const CAttachment& narrow = *list.GetAt(1);
    const CAttachment& wide = *list.GetAt(2);
    EXPECT_EQ(at(file.m_rcIcon), FixedAttachmentStyle::ColorOf(348).rgb());
    EXPECT_EQ(at(narrow.m_rcVisiblePicture), QColor(Qt::red).rgb());
    EXPECT_EQ(at(wide.m_rcVisiblePicture), QColor(Qt::red).rgb());
    // The frame runs one pixel outside the picture.
    EXPECT_EQ(image.pixel(narrow.m_rcVisiblePicture.left - 1, narrow.m_rcVisiblePicture.top + 5),
              QColor(Qt::black).rgb());
    EXPECT_EQ(at(narrow.m_rcZoomIn), FixedAttachmentStyle::ColorOf(318).rgb());
    // The 100-pixel picture fits the 300-pixel card and gets bitmaps 328 and 327; the 600-pixel
    // one can be shifted and gets 324 and 325.
    EXPECT_EQ(at(narrow.m_rcShiftLeft), FixedAttachmentStyle::ColorOf(328).rgb());
    EXPECT_EQ(at(narrow.m_rcShiftRight), FixedAttachmentStyle::ColorOf(327).rgb());
    EXPECT_EQ(at(wide.m_rcShiftLeft), FixedAttachmentStyle::ColorOf(324).rgb());
    EXPECT_EQ(at(wide.m_rcShiftRight), FixedAttachmentStyle::ColorOf(325).rgb());
    EXPECT_EQ(at(wide.m_rcRestore), FixedAttachmentStyle::ColorOf(326).rgb());

    // Without one of the four shift bitmaps none is drawn.
    style.missing = {327};
    image = Draw(list, style);
    // Bitmap 327 is not one the wide picture uses, yet its shift button disappears too, while zoom
    // in is still painted.
    EXPECT_EQ(at(wide.m_rcShiftLeft), QColor(Qt::gray).rgb());
    EXPECT_EQ(at(wide.m_rcZoomIn), FixedAttachmentStyle::ColorOf(318).rgb());
}
