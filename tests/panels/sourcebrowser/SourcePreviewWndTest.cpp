// The source preview: one citation in a box centred on a grey field.
#include "common/FakeSourceCells.h"
#include "notesdb/sources/SourceFixtures.h"

#include "notesdb/AuthorList.h"
#include "notesdb/Source.h"
#include "panels/SourcePreviewWnd.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{
TEST(SourcePreviewWnd, CentresTheBoxedCitationOnTheGreyField)
{
    FakeSourceCells cells;
    CAuthorList authors;
    QWidget parent;
    parent.resize(400, 200);
    QWidget placeholder(&parent);
    placeholder.setGeometry(20, 30, 300, 100);
    CSourcePreviewWnd preview;
    // The placeholder lends its place and size; the later tests pass none and size the preview
    // themselves.
    preview.Create(&placeholder, &parent, 17);
    EXPECT_EQ(preview.parentWidget(), &parent);
    EXPECT_EQ(preview.geometry(), QRect(20, 30, 300, 100));

    // 34 characters a line: (300 - 23) / 8.
    preview.SetSource(TitledBook(7, QStringLiteral("Ethics")), &authors);
    const CSource& shown = preview.Source();
    ASSERT_FALSE(shown.m_strCitation.contains(u'\n'));
    EXPECT_TRUE(shown.m_bSelected);
    // One line: 16 + 26 high, centred: top 50 - 21.
    EXPECT_EQ(shown.m_rcItem, CRect(0, 29, 300, 71));
    // The text keeps 15 pixels free on the left and 8 on the right, which make the 23, and 11 over
    // it and 15 under it, which make the 26.
    EXPECT_EQ(shown.m_rcText, CRect(15, 40, 292, 56));

    // Long enough for two lines.
    preview.SetSource(
        TitledBook(7, QStringLiteral("A History of the River Trade in the Early Modern Empire")), &authors);
    EXPECT_EQ(preview.Source().m_strCitation.count(u'\n'), 1);
    // Two lines take 32 + 26 = 58 pixels, so the top is 50 - 29 = 21.
    EXPECT_EQ(preview.Source().m_rcItem, CRect(0, 21, 300, 79));

    // The box fills rows 21 to 78: row 30 is inside it, rows 5 and 90 are on the field. Column 4
    // is left of the text, which starts at 15, so no letter is hit.
    const QImage image = preview.grab().toImage();
    EXPECT_EQ(image.pixelColor(4, 5), QColor(230, 230, 230));
    EXPECT_EQ(image.pixelColor(4, 30), QColor(0, 255, 255));
    EXPECT_EQ(image.pixelColor(4, 90), QColor(230, 230, 230));
}

TEST(SourcePreviewWnd, ANarrowPreviewDrawsEveryLineInsideItsBox)
{
    // The entry font's own cells; the title is italic, so drawn cell by cell.
    CAuthorList authors;
    QWidget parent;
    for (const int width : {40, 64, 150})
    {
        CSourcePreviewWnd preview;
        preview.Create(nullptr, &parent, 12);
        // The address in the title has no space to break at, so wrapping cannot rely on spaces
        // alone to keep lines within these widths.
        preview.resize(width, 900);
        CSource source =
            TitledBook(7, QStringLiteral("http://www.example.org/archive/river-trade.html The River Trade"));
        source.m_nStyle = StyleGenericByAuthor;
        source.m_nIndent = 3;
        preview.SetSource(source, &authors);
        const CSource& shown = preview.Source();
        ASSERT_GT(shown.m_nCharWidth, 0);
        // Without formatting runs the text could be drawn another way, and the ink check below
        // would say nothing about drawing cell by cell.
        ASSERT_TRUE(shown.HasFormattingRuns());
        const QStringList lines = shown.m_strCitation.split(u'\n');
        ASSERT_GT(lines.size(), 1) << width;
        for (const QString& line : lines)
            EXPECT_LE(line.size() * shown.m_nCharWidth, shown.m_rcText.Width())
                << width << ": " << line.toStdString();

        // No ink between the text and the box's right edge.
        const QImage image = preview.grab().toImage();
        // Dark pixels count as ink. The scan stays one pixel inside the box's edges, and the cyan
        // of a selected box has a grey value of 167, above the limit of 128.
        int stray = 0;
        for (int y = shown.m_rcItem.top + 1; y < shown.m_rcItem.bottom - 1; ++y)
            for (int x = shown.m_rcText.right + 3; x < shown.m_rcItem.right - 1; ++x)
                stray += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_EQ(stray, 0) << width;
    }
}

TEST(SourcePreviewWnd, ANoteWithoutSourceShowsOnlyTheField)
{
    FakeSourceCells cells;
    CAuthorList authors;
    QWidget parent;
    CSourcePreviewWnd preview;
    preview.Create(nullptr, &parent, 17);
    preview.resize(300, 100);
    preview.SetSource(CSource(), &authors);
    // No source means an empty item rectangle. The centre, where a box would lie, shows the field,
    // which still has its black left edge.
    EXPECT_TRUE(preview.Source().m_rcItem.IsRectEmpty());
    const QImage image = preview.grab().toImage();
    EXPECT_EQ(image.pixelColor(150, 50), QColor(230, 230, 230));
    EXPECT_EQ(image.pixelColor(0, 50), QColor(Qt::black));
}
} // namespace
