// The card body document: zoomed font sizes, what it shows beyond the RTF,
// its measured height and its painting with list markers.
#include "mainwnd/CardBody.h"
#include "NoteEditTestSupport.h"
#include "mainwnd/LinkOverlay.h"
#include "platform/richtext/RtfBlockProps.h"
#include "widgets/ListMarkerPainter.h"
#include "widgets/SymbolArrow.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using NoteEditTest::FormatAt;

namespace
{
// Two lettered list paragraphs for the marker tests. The start value 2 makes the items b) and c).
// \li600 with \fi-300 puts the text at 600 twips and the marker at 300. \fs24 is in half-points,
// so 12 points, and \cf1 is the red of the colour table.
const char kListRtf[] = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
                        "\\pard{\\*\\pn\\pnlvlbody\\pnindent300\\pnstart2\\pnlcltr{\\pntxta)}}\\fi-300\\li600"
                        "\\f0\\fs24\\cf1 first\\par\\f0\\fs24\\cf1 second\\par}";

// QRect's right() and bottom() lie inside the rectangle, hence the <= in both loops. qGray weighs
// green most and red less, so pure red comes out at about 87 and counts as dark; the red list text
// and markers are found as well as black ones.
int DarkPixels(const QImage& image, const QRect& area)
{
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}
} // namespace

// The scaled number is cut, not rounded: 25 x 0.75 = 18.75 gives 18, and 9 x 0.5 = 4.5 gives 4.
// Whatever isn't \fs directly followed by one to six digits must come through untouched.
TEST(CardBody, FontSizesScaleWithTheZoom)
{
    const struct
    {
        const char* rtf;
        double zoom;
        const char* scaled;
    } cases[] = {
        {"\\fs24 x", 1.5, "\\fs36 x"},
        {"\\fs25 x", 0.75, "\\fs18 x"},
        {"{\\fs24}{\\fs30}", 2.0, "{\\fs48}{\\fs60}"},
        {"\\fs0 x", 2.0, "\\fs0 x"},             // 0 stays
        {"\\fs x", 2.0, "\\fs x"},               // no digits
        {"\\fsa24", 2.0, "\\fsa24"},             // digits must follow at once
        {"\\fs123456 x", 2.0, "\\fs246912 x"},   // six digits still count
        {"\\fs1234567 x", 2.0, "\\fs1234567 x"}, // seven do not
        {"\\fs7\\fs9", 0.5, "\\fs3\\fs4"},       // truncated
        {"\\fs24", 1.5, "\\fs36"},               // the text's end ends the number
        {"\\\\fs20 text", 0.5, "\\\\fs10 text"}, // a textual scan
    };
    for (const auto& c : cases)
    {
        // The scaling edits the string in place, so each row works on a fresh copy and c.rtf still
        // holds the input for the failure message.
        QString rtf = QString::fromLatin1(c.rtf);
        CardBody::ScaleRtfFontSizes(rtf, c.zoom);
        EXPECT_EQ(rtf.toStdString(), std::string(c.scaled)) << c.rtf << " x " << c.zoom;
    }
}

TEST(CardBody, LoadShowsZoomedTextLinksAndArrows)
{
    QTextDocument body;
    // \fs24 at zoom 1.5 becomes \fs36, which is 18 points. Of the two spaces after \f0 the first
    // only ends the control word; the second is text and parts the arrow from the address.
    CardBody::Load(body,
                   "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Wingdings;}}\\f0\\fs24 go\\f1\\'e0\\f0  "
                   "https://example.org/a now}",
                   1.5);
    EXPECT_EQ(FormatAt(body, 0).fontPointSize(), 18);
    EXPECT_EQ(body.documentMargin(), 0);
    const QString text = body.toPlainText();
    if (SymbolArrow::NeedsStandIn())
        EXPECT_EQ(text.at(2), QChar(SymbolArrow::kShownChar));
    else
        EXPECT_EQ(text.at(2), QChar(SymbolArrow::kStoredChar));
    const int link = int(text.indexOf("https"));
    EXPECT_EQ(FormatAt(body, link).stringProperty(LinkOverlay::LinkProperty),
              QStringLiteral("https://example.org/a"));
    EXPECT_TRUE(FormatAt(body, link).fontUnderline());
    // The character before the address is the plain space, so the link format must begin exactly
    // at the "h" of https.
    EXPECT_FALSE(FormatAt(body, link - 1).fontUnderline());
    EXPECT_FALSE(body.isUndoRedoEnabled());
}

// The two bodies differ by one character, 7999 against 8000, so the pair sits on either side of
// the length at which the blank line shrinks.
TEST(CardBody, HeightIsTheTextPlusOneSmallBlankLine)
{
    QTextDocument shortText;
    CardBody::Load(shortText, "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 " + QString(7999, u'x') + "}", 1.0);
    QTextDocument longText;
    CardBody::Load(longText, "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 " + QString(8000, u'x') + "}", 1.0);

    const int shortHeight = CardBody::LayOut(shortText, 300);
    const int longHeight = CardBody::LayOut(longText, 300);
    EXPECT_EQ(shortText.textWidth(), 300);
    // LayOut returns the text's height plus the blank line; taking off the document's own height
    // leaves the blank line alone. The size is read after LayOut because that call sets the width
    // the text wraps at.
    const double shortBlank = shortHeight - shortText.size().height();
    const double longBlank = longHeight - longText.size().height();
    // An 8-point line, and from 8000 characters on a 4-point one.
    EXPECT_GT(shortBlank, 9);
    // The bounds are loose because line heights vary with the installed font. At 96 dpi 8 points
    // are about 10.7 pixels and 4 points about 5.3, before the font's line spacing.
    EXPECT_LT(shortBlank, 16);
    EXPECT_GT(longBlank, 4);
    EXPECT_LT(longBlank, shortBlank - 3);
}

TEST(CardBody, MarkersHangAtTheIndentInTheFirstCharactersLook)
{
    QTextDocument body;
    CardBody::Load(body, kListRtf, 1.0);
    // The line position read below exists only once the text has been laid out.
    CardBody::LayOut(body, 300);
    const QTextBlock second = body.findBlockByNumber(1);
    const auto marker = CListMarkerPainter::MarkerOf(second, RtfBlockProps::ItemNumber(second), Qt::black);
    ASSERT_TRUE(marker.has_value());
    // The list starts at 2, so the first item is b) and the second c).
    EXPECT_EQ(marker->text, QStringLiteral("c)"));
    // Black is passed to MarkerOf, yet the marker takes the red of the item's own text.
    EXPECT_EQ(marker->color, QColor(255, 0, 0));
    // The pixel values follow from 1440 twips to the inch at 96 dpi, 15 twips to a pixel: 300 / 15
    // = 20 and 600 / 15 = 40.
    EXPECT_EQ(marker->origin.x(), 20);             // 300 twips
    EXPECT_EQ(second.layout()->lineAt(0).x(), 40); // the text at 600 twips
    EXPECT_EQ(marker->font.pointSize(), 12);
    EXPECT_FALSE(CListMarkerPainter::MarkerOf(body.findBlockByNumber(2), 1, Qt::black).has_value());
}

TEST(CardBody, PaintDrawsTextAndMarkersInsideTheTargetOnly)
{
    QTextDocument body;
    CardBody::Load(body, kListRtf, 1.0);
    const int height = CardBody::LayOut(body, 200);
    // The image leaves margins around the 200-pixel target: 20 pixels at the left, top and bottom
    // and 40 at the right. Anything painted there shows up against the white.
    QImage image(260, height + 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QRect target(20, 20, 200, height);
    {
        // The painter lives in its own scope so that painting has ended before the pixels are
        // read.
        QPainter painter(&image);
        CardBody::Paint(painter, body, target);
    }
    const int line = int(body.findBlockByNumber(0).layout()->lineAt(0).height());
    // The marker between 300 and 600 twips, in its first character's red; the text after.
    const QRect marker(target.left() + 20, target.top(), 20, line);
    EXPECT_GT(DarkPixels(image, marker), 0);
    int red = 0;
    // Smoothed glyph edges are mixed with white, so only the fully covered pixels have the exact
    // red. One of them is enough.
    for (int y = marker.top(); y <= marker.bottom(); ++y)
        for (int x = marker.left(); x <= marker.right(); ++x)
            red += image.pixelColor(x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 0);
    // The text begins 40 pixels into the target, right after the 20-pixel strip of the marker.
    EXPECT_GT(DarkPixels(image, QRect(target.left() + 40, target.top(), 60, line)), 0);
    // Left of the markers both list lines stay empty, here in the target's first 19 columns.
    EXPECT_EQ(DarkPixels(image, QRect(target.left(), target.top(), 19, 2 * line)), 0);
    // Nothing outside the target.
    EXPECT_EQ(DarkPixels(image, QRect(0, 0, image.width(), target.top())), 0);
    // QRect::right() is the last column inside, 219 here, so the strip outside starts at 220 and
    // is 260 - 219 - 1 = 40 pixels wide.
    EXPECT_EQ(
        DarkPixels(image, QRect(target.right() + 1, 0, image.width() - target.right() - 1, image.height())),
        0);
}
