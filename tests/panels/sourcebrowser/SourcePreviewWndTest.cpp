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
    EXPECT_EQ(shown.m_rcText, CRect(15, 40, 292, 56));

    // Long enough for two lines.
    preview.SetSource(
        TitledBook(7, QStringLiteral("A History of the River Trade in the Early Modern Empire")), &authors);
    EXPECT_EQ(preview.Source().m_strCitation.count(u'\n'), 1);
    EXPECT_EQ(preview.Source().m_rcItem, CRect(0, 21, 300, 79));

    const QImage image = preview.grab().toImage();
    EXPECT_EQ(image.pixelColor(4, 5), QColor(230, 230, 230));
    EXPECT_EQ(image.pixelColor(4, 30), QColor(0, 255, 255));
    EXPECT_EQ(image.pixelColor(4, 90), QColor(230, 230, 230));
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
    EXPECT_TRUE(preview.Source().m_rcItem.IsRectEmpty());
    const QImage image = preview.grab().toImage();
    EXPECT_EQ(image.pixelColor(150, 50), QColor(230, 230, 230));
    EXPECT_EQ(image.pixelColor(0, 50), QColor(Qt::black));
}
} // namespace
