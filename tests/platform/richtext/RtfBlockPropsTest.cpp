/*
 * Pins down how a paragraph's list properties become its visible marker and margins. The tests go
 * from bare number texts, through the marker of one block format, to markers counted across a
 * whole document. ApplyList writes the properties into a QTextBlockFormat, and MarkerText, Indent
 * and Tab read them back, so the format carries the state between calls.
 */
#include "platform/richtext/RtfBlockProps.h"

#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace RtfBlockProps;

TEST(RtfBlockProps, NumberTexts)
{
    // Letters repeat instead of carrying: 27 is "aa", and 53 = 2 * 26 + 1 is "AAA". Numbers a
    // style can't write, 0 for letters and roman or 4000 for roman, come out as digits.
    const struct
    {
        int style;
        int number;
        const char* text;
    } cases[] = {
        {ListArabic, 0, "0"},
        {ListArabic, 12, "12"},
        {ListLowerLetter, 1, "a"},
        {ListLowerLetter, 26, "z"},
        {ListLowerLetter, 27, "aa"},
        {ListUpperLetter, 53, "AAA"},
        {ListLowerLetter, 0, "0"},
        {ListLowerRoman, 4, "iv"},
        {ListLowerRoman, 9, "ix"},
        {ListUpperRoman, 1994, "MCMXCIV"},
        {ListUpperRoman, 3999, "MMMCMXCIX"},
        {ListUpperRoman, 4000, "4000"},
        {ListLowerRoman, 0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberText(c.style, c.number), c.text) << c.style << " " << c.number;
}

TEST(RtfBlockProps, MarkersFollowTheNoteControlsDefaults)
{
    QTextBlockFormat f;
    // A format without list properties has no marker, whatever number is passed.
    EXPECT_EQ(MarkerText(f, 1), "");
    ApplyList(f, ListLowerLetter, 1, 0);
    EXPECT_EQ(MarkerText(f, 2), "b)"); // the control's default form "1)"
    f.setProperty(ListTextBefore, QString("("));
    f.setProperty(ListTextAfter, QString("."));
    EXPECT_EQ(MarkerText(f, 4), "(d.");
    ApplyList(f, ListBullet, 1, 0);
    EXPECT_EQ(MarkerText(f, 3), QString(QChar(0x2022)));
    ApplyList(f, ListNone, 1, 0);
    EXPECT_FALSE(f.hasProperty(ListStyle));
    EXPECT_FALSE(f.hasProperty(ListTextAfter));
}

TEST(RtfBlockProps, ListMarginsHangTheMarker)
{
    QTextBlockFormat f;
    f.setTextIndent(12);
    ApplyList(f, ListArabic, 3, 600, 300);
    // The margin is indent plus tab, 600 + 300 = 900 twips at 15 to the pixel.
    EXPECT_DOUBLE_EQ(f.leftMargin(), 60.0); // 900 twips
    EXPECT_DOUBLE_EQ(f.textIndent(), 0.0);
    EXPECT_EQ(Indent(f), 600);
    EXPECT_EQ(Tab(f), 300);
    ApplyList(f, ListArabic, 3, -40, 300);
    // A negative indent is held at 0.
    EXPECT_EQ(Indent(f), 0);
}

// A run of paragraphs with the same numbering counts up from its start; another
// indent, style or start, or a paragraph without numbering, begins a new count.
TEST(RtfBlockProps, ItemNumbersCountAlongTheRun)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    auto add = [&](int style, int start, int indent)
    {
        // A new document already holds one empty block, so the first item fills it; inserting
        // there would put an empty marker at the front.
        if (doc.characterCount() > 1 || doc.blockCount() > 1 || c.position() > 0)
            c.insertBlock();
        QTextBlockFormat f;
        ApplyList(f, style, start, indent);
        c.setBlockFormat(f);
        c.insertText("x");
    };
    add(ListArabic, 1, 0);
    add(ListArabic, 1, 0);
    add(ListLowerLetter, 1, 300);
    add(ListLowerLetter, 1, 300);
    add(ListArabic, 1, 0);
    add(ListArabic, 5, 0);
    add(ListNone, 1, 0);
    add(ListUpperRoman, 2, 0);
    add(ListUpperRoman, 2, 0);
    QStringList markers;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        markers << MarkerText(b);
    EXPECT_EQ(markers, QStringList({"1)", "2)", "a)", "b)", "1)", "5)", "", "II)", "III)"}));
}
