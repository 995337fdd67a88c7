/*
 * Reads RTF into a QTextDocument and checks the paragraphs, character runs, list properties,
 * images and plain text that come out. Most tests fill a new document through RtfTest::Read or
 * RtfReader::ReadDocument, then walk its blocks and fragments with the helpers below. List styles,
 * starts and indents are read from the block formats through RtfBlockProps, and MarkerText turns
 * them into the visible number or bullet. The fragment tests insert at a cursor in existing text,
 * so there the result depends on where the cursor stands and what format it carries. The last two
 * tests compare RtfPlainText's direct extraction with the text of a document that was read.
 */
#include "platform/richtext/RtfReader.h"
#include "RtfTestSupport.h"
#include "platform/Colorref.h"
#include "platform/richtext/RtfBlockProps.h"
#include "platform/richtext/RtfPlainText.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <gtest/gtest.h>

namespace
{
using namespace RtfBlockProps;

// Gives one string per block in document order, with "" for an empty paragraph, so comparing the
// list also fixes the number of paragraphs. Line separators (U+2028) and image placeholders
// (U+FFFC) stay in the strings.
QStringList BlockTexts(const QTextDocument& doc)
{
    QStringList texts;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        texts << b.text();
    return texts;
}

// Blocks count from 0. A number past the end gives an invalid block, so a paragraph that was not
// created shows up as a failed comparison.
QTextBlock BlockAt(const QTextDocument& doc, int n)
{
    return doc.findBlockByNumber(n);
}

// The character format of the first run of the given text in the document.
QTextCharFormat FormatOf(const QTextDocument& doc, const QString& text)
{
    // Qt starts a new fragment where the character format changes, so text that spans two formats
    // is not found. The match is by substring and the first hit wins: the text searched for must
    // not occur in an earlier run.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text().contains(text))
                return it.fragment().charFormat();
    // ADD_FAILURE marks the test as failed but lets it go on with a default format, so the
    // remaining expectations still report.
    ADD_FAILURE() << "no run holds " << text.toStdString();
    return QTextCharFormat();
}

// Looks at the first family in the list; a format that names no family gives an empty string.
QString Family(const QTextCharFormat& f)
{
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

// Wraps a body in a small complete document with Arial as font 0 and Windows-1252 as code page.
// \fs counts half points, so \fs20 is 10 points. The space after \fs20 ends that control word;
// without it Rtf("2") would read as \fs202 and lose its text.
QByteArray Rtf(const QByteArray& body)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\\pard\\f0\\fs20 " +
           body + "}";
}

// Encodes the image in memory and gives it as hex digits, the form in which a \pict group carries
// its data unless \bin is used.
QByteArray HexOf(const QImage& image, const char* format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data.toHex();
}
} // namespace

TEST(RtfReader, RichEditNoteTextAndParagraphs)
{
    // In the expected texts U+2028 is a line break within a paragraph, so it does not start a new
    // block, while the "" before the last entry is a paragraph of its own.
    QTextDocument doc;
    RtfTest::Read(RtfTest::Fixture("richedit_note.rtf"), doc);
    // The last \par closes the last paragraph: eleven paragraphs, not twelve.
    EXPECT_EQ(BlockTexts(doc),
              QStringList({"Plain bold italic under gone", "red and found x2 H2O", "Centred title",
                           QString::fromUtf8("Indented été “quoted”\ttabbed\u2028next line"),
                           QString::fromUtf8("cause \uF0E0 effect"), "first", "second", "third", "dot", "",
                           "Big small"}));
}

TEST(RtfReader, RichEditNoteCharacterFormats)
{
    QTextDocument doc;
    RtfTest::Read(RtfTest::Fixture("richedit_note.rtf"), doc);

    const QTextCharFormat plain = FormatOf(doc, "Plain");
    EXPECT_EQ(Family(plain), "Arial");
    EXPECT_DOUBLE_EQ(plain.fontPointSize(), 10.0);
    EXPECT_EQ(plain.fontWeight(), QFont::Normal);
    EXPECT_EQ(FormatOf(doc, "bold").fontWeight(), QFont::Bold);
    EXPECT_TRUE(FormatOf(doc, "italic").fontItalic());
    EXPECT_TRUE(FormatOf(doc, "under").fontUnderline());
    EXPECT_TRUE(FormatOf(doc, "gone").fontStrikeOut());
    // Struck-out text follows underlined text in the same paragraph, so this shows that the
    // underline ends with its own run.
    EXPECT_FALSE(FormatOf(doc, "gone").fontUnderline());

    EXPECT_EQ(FormatOf(doc, "red").foreground().color(), QColor(255, 0, 0));
    // Checks that the property is absent, not that the colour is black: after the red word the
    // text must go back to having no colour of its own.
    EXPECT_FALSE(FormatOf(doc, " and ").hasProperty(QTextFormat::ForegroundBrush));
    // The search highlight, COLORREF 0x288EFF.
    EXPECT_EQ(FormatOf(doc, "found").background().color(), ColorFromColorref(0x288EFF));
    EXPECT_FALSE(FormatOf(doc, " x").hasProperty(QTextFormat::BackgroundBrush));

    // Block 1 holds "2" twice, raised in "x2" and lowered in "H2O". FormatOf would return the
    // first one both times, so the loop collects the alignments in order. It compares for
    // equality, so each digit has to be a fragment by itself.
    QTextBlock formulas = BlockAt(doc, 1);
    QList<QTextCharFormat::VerticalAlignment> vertical;
    for (auto it = formulas.begin(); !it.atEnd(); ++it)
        if (it.fragment().text() == "2")
            vertical << it.fragment().charFormat().verticalAlignment();
    EXPECT_EQ(vertical, (QList<QTextCharFormat::VerticalAlignment>{QTextCharFormat::AlignSuperScript,
                                                                   QTextCharFormat::AlignSubScript}));

    const QTextCharFormat title = FormatOf(doc, "Centred");
    EXPECT_EQ(Family(title), "Times New Roman");
    EXPECT_DOUBLE_EQ(title.fontPointSize(), 16.0);

    // The arrow the control makes of "-->": byte 0xE0 of Wingdings, a symbol font.
    const QTextCharFormat arrow = FormatOf(doc, QString(QChar(0xF0E0)));
    // Symbol font bytes are moved into the private use area: 0xF000 + 0xE0 = 0xF0E0. The character
    // has no meaning without its font, so the family must be Wingdings here and Arial again right
    // after it.
    EXPECT_EQ(Family(arrow), "Wingdings");
    EXPECT_EQ(Family(FormatOf(doc, " effect")), "Arial");

    EXPECT_DOUBLE_EQ(FormatOf(doc, "Big").fontPointSize(), 14.0);
    EXPECT_DOUBLE_EQ(FormatOf(doc, " small").fontPointSize(), 10.0);
    // The empty paragraph keeps the size at its paragraph mark.
    EXPECT_DOUBLE_EQ(BlockAt(doc, 9).charFormat().fontPointSize(), 10.0);
}

TEST(RtfReader, RichEditNoteParagraphFormats)
{
    QTextDocument doc;
    RtfTest::Read(RtfTest::Fixture("richedit_note.rtf"), doc);
    // The mask drops the vertical alignment bits, which would otherwise take part in the
    // comparison.
    EXPECT_EQ(BlockAt(doc, 0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(BlockAt(doc, 2).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // \li720\ri360\sb120\sa240 in twips, 15 twips a pixel.
    const QTextBlockFormat indented = BlockAt(doc, 3).blockFormat();
    // 720 / 15 = 48, and likewise 360, 120 and 240 twips give 24, 8 and 16 pixels.
    EXPECT_DOUBLE_EQ(indented.leftMargin(), 48.0);
    EXPECT_DOUBLE_EQ(indented.rightMargin(), 24.0);
    EXPECT_DOUBLE_EQ(indented.topMargin(), 8.0);
    EXPECT_DOUBLE_EQ(indented.bottomMargin(), 16.0);
    EXPECT_EQ(BlockAt(doc, 4).blockFormat().leftMargin(), 0.0); // \pard resets

    // \pnindent300 and \li300: the number stands at 300 twips, the text 300 further.
    for (int n : {5, 6, 7})
    {
        const QTextBlock item = BlockAt(doc, n);
        EXPECT_EQ(Style(item.blockFormat()), ListArabic);
        // All three items carry start 1. The start belongs to the list, and an item's own number
        // comes from its place among its neighbours.
        EXPECT_EQ(Start(item.blockFormat()), 1);
        EXPECT_EQ(Indent(item.blockFormat()), 300);
        EXPECT_EQ(Tab(item.blockFormat()), 300);
        // The margin is where the text stands: 300 + 300 = 600 twips, and 600 / 15 = 40 pixels.
        EXPECT_DOUBLE_EQ(item.blockFormat().leftMargin(), 40.0);
        // Blocks 5, 6 and 7 are items 1, 2 and 3, so block 5 must show "1)".
        EXPECT_EQ(MarkerText(item), QString::number(n - 4) + ")");
    }
    // \fi-360\li720 with \pnindent0: the marker at 360, the text at 720.
    const QTextBlock dot = BlockAt(doc, 8);
    // The first line hangs 360 twips to the left of the text at 720, which puts the marker at 720
    // - 360 = 360 and leaves 360 between marker and text.
    EXPECT_EQ(Style(dot.blockFormat()), ListBullet);
    EXPECT_EQ(Indent(dot.blockFormat()), 360);
    EXPECT_EQ(Tab(dot.blockFormat()), 360);
    EXPECT_EQ(MarkerText(dot), QString(QChar(0x2022)));
    // The empty paragraph after the bullet must not inherit the list.
    EXPECT_EQ(Style(BlockAt(doc, 9).blockFormat()), ListNone);
}

TEST(RtfReader, NumberingStylesStartsAndTexts)
{
    QTextDocument doc;
    RtfTest::Read(RtfTest::Fixture("richedit_lists.rtf"), doc);
    // One row per paragraph. The first two rows share start 3 but show "3)" and "4)", since the
    // marker counts on from the start. Start 2 in upper-case letters gives "B", and start 9 in
    // Roman numerals gives "IX", here with a bracket on both sides.
    const struct
    {
        int style;
        int start;
        int indent;
        const char* marker;
    } expected[] = {{ListArabic, 3, 0, "3)"},        {ListArabic, 3, 0, "4)"},
                    {ListLowerLetter, 1, 300, "a)"}, {ListUpperLetter, 2, 300, "B."},
                    {ListLowerRoman, 4, 600, "iv)"}, {ListUpperRoman, 9, 600, "(IX)"},
                    {ListBullet, 1, 360, "\u2022"},  {ListNone, 1, 0, ""}};
    // An assertion, because the loop below indexes blocks 0 to 7.
    ASSERT_EQ(doc.blockCount(), 8);
    for (int i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        const QTextBlock b = BlockAt(doc, i);
        EXPECT_EQ(Style(b.blockFormat()), expected[i].style);
        // Start and indent mean nothing without a list, so the values in the ListNone row just
        // fill the table and are not compared. Its marker is, and must be empty.
        if (expected[i].style != ListNone)
        {
            EXPECT_EQ(Start(b.blockFormat()), expected[i].start);
            EXPECT_EQ(Indent(b.blockFormat()), expected[i].indent);
        }
        EXPECT_EQ(MarkerText(b), QString::fromUtf8(expected[i].marker));
    }
    // The \pntext fallback never becomes text.
    EXPECT_EQ(BlockTexts(doc),
              QStringList({"three", "four", "alpha", "bravo", "four", "nine", "bullet", "plain"}));
}

TEST(RtfReader, CodePagesByCharsetAndUnicodeSkipCounts)
{
    QTextDocument doc;
    RtfTest::Read(RtfTest::Fixture("codepages.rtf"), doc);
    EXPECT_EQ(BlockTexts(doc),
              QStringList({QString::fromUtf8("A€B–C—DΩE😀"), QString::fromUtf8("Привет αβγ Šž şğ"),
                           QString::fromUtf8("日本 中文")}));
    EXPECT_EQ(Family(FormatOf(doc, QString::fromUtf8("Привет"))), "Arial CYR");
}

TEST(RtfReader, WordProcessorClipboard)
{
    // Each table row becomes one block with its cells parted by tabs. The row "\tB2" has an empty
    // first cell, and the leading tab keeps B2 in the second column.
    QTextDocument doc;
    RtfTest::Read(RtfTest::Fixture("word_clipboard.rtf"), doc);
    // Headers, footers, footnotes, field instructions, shape text, hidden text,
    // bookmarks, \listtext and binary data stay out; field and object results stay in.
    EXPECT_EQ(BlockTexts(doc),
              QStringList({"Heading", "List one", "Sub item", "Dotted", "Visit the site now.", "A1\tB1",
                           "\tB2", "Obj:[result] Shape:[shape]", "Bin:x end Rawok", "Tail"}));
    EXPECT_EQ(FormatOf(doc, "Heading").fontWeight(), QFont::Bold);
    EXPECT_EQ(Family(FormatOf(doc, "Heading")), "Arial");
    EXPECT_DOUBLE_EQ(FormatOf(doc, "Heading").fontPointSize(), 12.0);
    EXPECT_TRUE(FormatOf(doc, "the site").fontUnderline());
    EXPECT_EQ(FormatOf(doc, "the site").foreground().color(), QColor(0, 0, 255));

    // \ls lists through the list tables: level texts, start numbers and indents.
    const QTextBlockFormat one = BlockAt(doc, 1).blockFormat();
    // The first item starts at 5, so its marker must be "5."; a reader that took the style from
    // the list tables but not the start would show "1.".
    EXPECT_EQ(Style(one), ListArabic);
    EXPECT_EQ(Start(one), 5);
    EXPECT_EQ(Indent(one), 360);
    EXPECT_EQ(MarkerText(BlockAt(doc, 1)), "5.");
    EXPECT_EQ(Style(BlockAt(doc, 2).blockFormat()), ListLowerLetter);
    // The sub-list's marker stands at 1080 twips, 720 further in than that of the outer list at
    // 360.
    EXPECT_EQ(Indent(BlockAt(doc, 2).blockFormat()), 1080);
    EXPECT_EQ(MarkerText(BlockAt(doc, 2)), "(a)");
    EXPECT_EQ(Style(BlockAt(doc, 3).blockFormat()), ListBullet);
}

// A word processor's document: styles and defaults, a numbered list with a
// sub-list, underline kinds, a shaded paragraph with a right tab, a table and
// a floating picture.
TEST(RtfReader, WordProcessorDocument)
{
    QTextDocument doc;
    RtfTest::Read(RtfTest::Fixture("word_document.rtf"), doc);
    // One comparison covers paragraph properties, texts and run formats together, so a change to
    // the notation of RtfTest::Dump changes this text too. In [|.] the bar stands for the number,
    // with the text before and after it on either side. "Second point" has start2 because the
    // sub-list parts it from "First point": the outer list goes on with a start of its own. An r
    // after a tab position marks a right tab.
    EXPECT_EQ(RtfTest::Dump(doc),
              QStringList(
                  {"{l li0 fi0 ri0 sb240 sa60 lh259%} \"Findings\"(Arial 16 b)",
                   "{l li720 fi0 ri0 sb0 sa160 lh259% list2 start1 indent360 tab360 [|.]} \"First "
                   "point\"(Times New Roman 11)",
                   "{l li1440 fi0 ri0 sb0 sa160 lh259% list3 start1 indent1080 tab360 [|)]} \"Detail with "
                   "\"(Times New Roman 11) \"dotted\"(Times New Roman 11 u-dot fg#0000ff) \", \"(Times New "
                   "Roman 11) \"double\"(Times New Roman 11 u) \" and \"(Times New Roman 11) \"small "
                   "caps\"(Times New Roman 11 smallcaps)",
                   "{l li720 fi0 ri0 sb0 sa160 lh259% list2 start2 indent360 tab360 [|.]} \"Second "
                   "point\"(Times New Roman 11)",
                   "{l li0 fi0 ri0 sb0 sa160 lh259% tx9000r bg#f2f2f2} \"Shaded\t12.5\"(Times New Roman 11)",
                   "{l li0 fi0 ri0 sb0 sa160 lh259% tx9134r} \"Sample\t42\"(Times New Roman 11)",
                   "{l li0 fi0 ri0 sb0 sa160 lh259%} \"Figure \"(Times New Roman 11) <image 2x2 shown "
                   "600x600 e9908db4> \" shown.\"(Times New Roman 11)"})
                  .join('\n'));
}

TEST(RtfReader, PicturesBecomeImageResources)
{
    // The pixel size differs from the size asked for by \picwgoal and \pichgoal, so the test can
    // tell the shown size from the stored one.
    QImage png(3, 2, QImage::Format_RGB32);
    png.fill(QColor(10, 200, 30));
    QImage jpeg(8, 8, QImage::Format_RGB32);
    jpeg.fill(Qt::white);
    // A 2 x 1 24-bit DIB written by hand: header, then one row of blue and red,
    // padded to four bytes.
    const QByteArray dib = "28000000"
                           "02000000"
                           "01000000"
                           "0100"
                           "1800"
                           "00000000"
                           "08000000"
                           "130b0000"
                           "130b0000"
                           "00000000"
                           "00000000"
                           "ff0000"
                           "0000ff"
                           "0000";
    // The PNG has a goal size, the JPEG just a scale, and the DIB a goal size with no blip type,
    // which covers three ways to reach a shown size or a decoder.
    const QByteArray rtf = Rtf("a{\\pict\\pngblip\\picw3\\pich2\\picwgoal900\\pichgoal600 " +
                               HexOf(png, "png") + "}b" + "{\\pict\\jpegblip\\picscalex50\\picscaley50 " +
                               HexOf(jpeg, "jpeg") + "}" + "{\\pict\\dibitmap0\\picwgoal30\\pichgoal15 " +
                               dib + "}" + "{\\pict\\wmetafile8\\picw10\\pich10 0100090000}c\\par");
    QTextDocument doc;
    RtfTest::Read(rtf, doc);
    // The metafile cannot be shown and is left out.
    EXPECT_EQ(doc.begin().text(), QString("a\uFFFCb\uFFFC\uFFFCc"));

    QList<QTextImageFormat> images;
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            images << it.fragment().charFormat().toImageFormat();
    // An assertion, because the lines below index the list.
    ASSERT_EQ(images.size(), 3);
    EXPECT_DOUBLE_EQ(images[0].width(), 60.0); // 900 twips
    EXPECT_DOUBLE_EQ(images[0].height(), 40.0);
    EXPECT_DOUBLE_EQ(images[1].width(), 4.0); // its own 8 pixels at 50 %
    // The image format holds a name and the shown size; the pixels lie in the document's resources
    // under that name. They keep their 3 x 2 size although the picture is shown at 60 x 40.
    const QImage decodedPng =
        doc.resource(QTextDocument::ImageResource, QUrl(images[0].name())).value<QImage>();
    EXPECT_EQ(decodedPng.size(), QSize(3, 2));
    // PNG keeps colours exactly, so one pixel can be compared for equality. JPEG does not promise
    // that, and its pixels are not compared.
    EXPECT_EQ(decodedPng.pixelColor(2, 1), QColor(10, 200, 30));
    const QImage decodedDib =
        doc.resource(QTextDocument::ImageResource, QUrl(images[2].name())).value<QImage>();
    ASSERT_EQ(decodedDib.size(), QSize(2, 1));
    // A 24-bit DIB stores each pixel as blue, green, red, so the bytes ff0000 are blue and 0000ff
    // is red. Two pixels take six bytes, and the two zero bytes fill the row to eight.
    EXPECT_EQ(decodedDib.pixelColor(0, 0), QColor(0, 0, 255));
    EXPECT_EQ(decodedDib.pixelColor(1, 0), QColor(255, 0, 0));
}

TEST(RtfReader, PlainTextInputAndStatus)
{
    QTextDocument doc;
    // Input that does not start as RTF still fills the document as plain text, and both \r\n and
    // \n end a paragraph.
    EXPECT_EQ(RtfReader::ReadDocument(QByteArray("line one\r\nline two\nthree"), doc).status,
              RtfReader::Status::NotRtf);
    EXPECT_EQ(BlockTexts(doc), QStringList({"line one", "line two", "three"}));

    // Both groups are left open, which gives Damaged, yet the text before the end is kept. The
    // space after "cut" is text, while the one after \b just ends the control word. Reading into a
    // used document replaces what it held.
    EXPECT_EQ(RtfReader::ReadDocument(QByteArray("{\\rtf1 cut {\\b short"), doc).status,
              RtfReader::Status::Damaged);
    EXPECT_EQ(BlockTexts(doc), QStringList({"cut short"}));

    // A note body kept as text: characters beyond ASCII count as themselves.
    EXPECT_EQ(RtfReader::ReadDocument(QString::fromUtf8("{\\rtf1 \\uc0 caf\u00e9 \u0416}"), doc).status,
              RtfReader::Status::Ok);
    EXPECT_EQ(doc.begin().text(), QString::fromUtf8("café Ж"));
}

TEST(RtfReader, DocumentCodePageAndMissingCodePages)
{
    QTextDocument doc;
    // A font without \fcharset takes the document's code page; a byte-order mark is passed over.
    RtfTest::Read("\xEF\xBB\xBF{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0 \\'cf\\'e0}", doc);
    // In Windows-1251 the bytes 0xCF and 0xE0 are these two Cyrillic letters; in Windows-1252 they
    // would be accented Latin ones.
    EXPECT_EQ(doc.begin().text(), QString::fromUtf8("Па"));

    // Johab has no converter in Qt: read as Windows-1252 and said so.
    for (const char* rtf : {"{\\rtf1{\\fonttbl{\\f0\\cpg99999 Odd;}}\\f0 \\'e9}",
                            "{\\rtf1{\\fonttbl{\\f0\\fcharset130 Johab;}}\\f0 \\'e9}"})
    {
        const RtfReader::Result result = RtfReader::ReadDocument(QByteArray(rtf), doc);
        // Falling back to another code page is a warning and leaves the status at Ok. The byte
        // 0xE9 is é in Windows-1252.
        EXPECT_EQ(result.status, RtfReader::Status::Ok);
        ASSERT_EQ(result.warnings.size(), 1);
        EXPECT_TRUE(result.warnings[0].endsWith("is not available; read as Windows-1252"));
        EXPECT_EQ(doc.begin().text(), QString::fromUtf8("é"));
    }
}

TEST(RtfReader, FragmentMergesWithTheParagraphAtTheCursor)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.setBlockFormat(centred);
    QTextCharFormat courier;
    courier.setFontFamilies({"Courier New"});
    courier.setFontPointSize(14);
    cursor.insertText("abcd", courier);
    // Between "ab" and "cd", so the insertion has to split a paragraph that has text on both
    // sides.
    cursor.setPosition(2);

    // Z has no \par after it, so it joins the tail "cd", and its \qr has no paragraph of its own
    // to apply to.
    RtfReader::InsertFragment(Rtf("\\b X\\b0 Y\\par\\pard\\qr Z"), cursor);
    EXPECT_EQ(BlockTexts(doc), QStringList({"abXY", "Zcd"}));
    // The paragraph ended by \par takes the RTF's format; the tail keeps the old one.
    EXPECT_EQ(BlockAt(doc, 0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(BlockAt(doc, 1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(FormatOf(doc, "X").fontWeight(), QFont::Bold);
    EXPECT_EQ(Family(FormatOf(doc, "Z")), "Arial");
    EXPECT_EQ(Family(FormatOf(doc, "cd")), "Courier New");
    // Four characters "abXY", one for the paragraph break and one for Z make 6.
    EXPECT_EQ(cursor.position(), 6); // after Z

    // What the RTF leaves open (no font table, no size) comes from the cursor.
    cursor.setPosition(1);
    RtfReader::InsertFragment(QByteArray("{\\rtf1 plain}"), cursor);
    EXPECT_EQ(BlockAt(doc, 0).text(), "aplainbXY");
    EXPECT_EQ(Family(FormatOf(doc, "plain")), "Courier New");
    EXPECT_DOUBLE_EQ(FormatOf(doc, "plain").fontPointSize(), 14.0);

    // Each insertion is one undo step.
    doc.undo();
    EXPECT_EQ(BlockTexts(doc), QStringList({"abXY", "Zcd"}));
    doc.undo();
    // After two undos the text typed at the start is whole again. If an insertion took several
    // steps, one undo would leave part of it behind.
    EXPECT_EQ(BlockTexts(doc), QStringList({"abcd"}));
}

TEST(RtfReader, FragmentReplacesTheSelection)
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText("one two three");
    // Positions 4 to 7 cover "two". The spaces on both sides are outside the selection and stay,
    // and without a \par the text remains one paragraph.
    cursor.setPosition(4);
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    RtfReader::InsertFragment(Rtf("2"), cursor);
    EXPECT_EQ(doc.toPlainText(), "one 2 three");
}

TEST(RtfPlainText, AsTheRichEditControlGivesIt)
{
    // \line becomes \v and a paragraph break becomes \r. Three \par give two \r, since the last
    // one closes "last", and the \pntext group adds no text.
    const QByteArray rtf = Rtf("one\\line two\\tab x\\par\\par {\\pntext 1)\\tab}last\\par");
    const QString expected = QString("one\vtwo\tx\r\rlast");
    EXPECT_EQ(RtfPlainText::FromRtf(rtf), expected);
    QTextDocument doc;
    RtfTest::Read(rtf, doc);
    EXPECT_EQ(RtfPlainText::FromDocument(doc), expected);
    // The same document with \n for both kinds of break.
    EXPECT_EQ(RtfPlainText::FromDocument(doc, "\n", '\n'), "one\ntwo\tx\n\nlast");

    QTextCursor selection(&doc);
    // "two" begins at 4, the tab is at 7, x at 8, and the two paragraph breaks at 9 and 10. A
    // selection ending at 11 therefore takes in both breaks and nothing of "last".
    selection.setPosition(4);
    selection.setPosition(11, QTextCursor::KeepAnchor);
    EXPECT_EQ(RtfPlainText::FromSelection(selection), "two\tx\r\r");

    QTextDocument empty;
    EXPECT_EQ(RtfPlainText::FromDocument(empty), "");
    // A lone \par closes the one empty paragraph and starts no second one, so no \r comes out.
    EXPECT_EQ(RtfPlainText::FromRtf(Rtf("\\par")), "");
    EXPECT_EQ(RtfPlainText::FromRtf(QByteArray()), "");
}

// The direct extraction must agree with reading a document and taking its text.
TEST(RtfPlainText, FromRtfAgreesWithTheDocument)
{
    for (const char* name : {"richedit_note.rtf", "richedit_lists.rtf", "codepages.rtf", "word_clipboard.rtf",
                             "word_document.rtf"})
    {
        SCOPED_TRACE(name);
        const QByteArray rtf = RtfTest::Fixture(name);
        QTextDocument doc;
        RtfTest::Read(rtf, doc);
        // The two results are compared with each other and not with a fixed text. The RtfReader
        // tests above fix the texts of the same five fixtures.
        EXPECT_EQ(RtfPlainText::FromRtf(rtf), RtfPlainText::FromDocument(doc));
    }
}
