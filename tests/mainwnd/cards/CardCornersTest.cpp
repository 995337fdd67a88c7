// The rounded corners of a card, its source box and its category bar drawn
// with the program's bitmaps (the category bar also with the artwork drawn
// when none are installed) on screens of scale 1, 1.5 and 2: nothing of a
// frame shows beyond a corner's curve, and the frames' straight edges run on
// into the corners' rims.
#include "CardTestSupport.h"

#include "notesdb/AuthorList.h"
#include "notesdb/NoteCard.h"
#include "notesdb/NoteList.h"
#include "widgets/BitmapImage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
QImage SkinBitmap(int id)
{
    CBitmapImage bitmap;
    bitmap.LoadResource(id);
    return bitmap.Image();
}

bool IsDark(const QColor& c)
{
    return c.lightness() < 80;
}

class CardCorners : public ::testing::TestWithParam<std::tuple<double, bool>>
{
protected:
    CardCorners()
    {
        if (std::get<1>(GetParam()))
            SetCategorySkinProvider(SkinBitmap);
        context.bodies = &bodies;
        context.authors = &authors;
        context.skin = CardSkin::FromBitmaps(SkinBitmap);
        // Every box away from the card's edges.
        context.settings.catsTop = 1;
        context.settings.sourceTop = 1;
        bodies.height = 30;
        CNote note = TextNote(1);
        AssignCategories(note, {"Science"});
        note.m_Source.m_nId = 12;
        note.m_Source.m_nType = SourceBook;
        note.m_Source.m_nStyle = StyleGenericByTitle;
        note.m_Source.m_Fields.SetAt(FieldTitle, QStringLiteral("A History of the River Trade"));
        list.AddNote(note);
    }
    ~CardCorners() override { SetCategorySkinProvider({}); }

    // The card drawn as a screen of that scale shows it, in device pixels.
    QImage Draw(CNote& card, double scale)
    {
        QImage image(int(std::ceil(kVisible.Width() * scale)), int(std::ceil(kVisible.Height() * scale)),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        QPainter painter(&image);
        CNoteCard::DrawCard(painter, card, context);
        return image;
    }

    const CRect kVisible = CRect(0, 0, 331, 260);
    FakeCardBodies bodies;
    CAuthorList authors;
    CardContext context;
    CNoteList list;
};

TEST_P(CardCorners, FramesMeetTheirCornersAndNothingShowsBeyondTheCurves)
{
    const double scale = std::get<0>(GetParam());
    CNote& card = *list.GetAt(0);
    // An odd top, so that at 1.5 the edges fall between device pixels.
    CNoteCard::LayoutCard(card, kVisible, 3, context);
    const QColor background(0x66, 0x99, 0x99); // the card, 0x999966
    for (bool selected : {false, true})
    {
        card.m_bSelected = selected;
        const QImage image = Draw(card, scale);
        const auto device = [scale](int logical) { return int(std::floor(logical * scale + 0.5)); };
        const struct
        {
            const char* name;
            CRect box;
            int corner; // the side of the corners' bitmaps, 0 where no frame line meets them
        } boxes[] = {
            {"text frame", card.m_rcTextFrame, context.skin.corners[0][0].width()},
            {"source box", card.m_Source.m_rcItem, context.skin.sourceCorners[0].width()},
            {"category bar", card.m_Categories.m_rcPanel, 0},
        };
        for (const auto& b : boxes)
        {
            SCOPED_TRACE(QStringLiteral("%1 at %2, %3").arg(b.name).arg(scale).arg(selected).toStdString());
            ASSERT_FALSE(b.box.IsRectEmpty());
            const int left = device(b.box.left), top = device(b.box.top);
            const int right = device(b.box.right) - 1, bottom = device(b.box.bottom) - 1;
            // The ring of pixels around the box is the card's, and so is
            // each outermost corner pixel, which lies beyond the curve.
            for (int x = left - 1; x <= right + 1; ++x)
                for (int y : {top - 1, bottom + 1})
                    ASSERT_EQ(image.pixelColor(x, y), background) << x << "," << y;
            for (int y = top - 1; y <= bottom + 1; ++y)
                for (int x : {left - 1, right + 1})
                    ASSERT_EQ(image.pixelColor(x, y), background) << x << "," << y;
            for (int x : {left, right})
                for (int y : {top, bottom})
                    EXPECT_EQ(image.pixelColor(x, y), background) << x << "," << y;
            if (b.corner == 0)
                continue;
            // The frame line right of and below the top-left corner lies on
            // the rows and columns of the corner's rim.
            const int after = device(b.box.left + b.corner);
            for (int y = top; y < device(b.box.top + 3); ++y)
                EXPECT_EQ(IsDark(image.pixelColor(after, y)), IsDark(image.pixelColor(after - 1, y))) << y;
            const int below = device(b.box.top + b.corner);
            for (int x = left; x < device(b.box.left + 3); ++x)
                EXPECT_EQ(IsDark(image.pixelColor(x, below)), IsDark(image.pixelColor(x, below - 1))) << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ScalesAndSkins, CardCorners,
                         ::testing::Combine(::testing::Values(1.0, 1.5, 2.0), ::testing::Bool()));
} // namespace
