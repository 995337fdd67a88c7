/*
 * Composes notes and bibliographies into a QTextDocument and checks the result paragraph by
 * paragraph, including fonts, margins and alignment. A test builds its notes with the helpers from
 * PrintFixtures, hands them to CDocumentComposer and reads the document back. Text widths come
 * from a fixed function instead of real fonts, so rule lengths and indents are exact numbers on
 * any machine. Paragraphs are addressed by index, so a blank paragraph more or less in the
 * composer shifts the indices used in the format checks. Sizes are compared in twips, at 15 twips
 * to the pixel.
 */
#include "PrintFixtures.h"

#include "notesdb/NoteList.h"
#include "printing/DocumentComposer.h"

#include <gtest/gtest.h>

#include <QTextDocument>

using namespace PrintFixtures;

namespace
{
// The column width in pixels. With underscores of 8 pixels, (537 - 1) / 8 gives a rule of exactly
// 67 characters.
constexpr int kWidth = 537;

// "X" is 10 pixels wide in the base font; "_" 8 pixels in the rule's measuring
// font (height 1.75 times the base font's, weight 900, underlined) and 1 pixel
// in anything else, so a rule measured in the wrong font is far too long.
int FixedMeasure(const CFontInfo& font, const QString& text)
{
    if (text == u"X")
        return 10;
    // The height -28 is 1.75 times 16, and 16 pixels are the 240 twips of the base font. With the
    // fallback width of 1 the rule would have 536 characters, and the paragraph comparison would
    // fail.
    if (text == u"_")
        return font.m_lf.lfHeight == -28 && font.m_lf.lfWeight == 900 && font.m_lf.lfUnderline ? 8 : 1;
    return 0;
}

// The document must be declared before the composer: members are built in this order, and the
// composer's cursor needs the finished document.
struct Composition
{
    QTextDocument document;
    CDocumentComposer composer{QTextCursor(&document), BaseFont(), CaptionFont(), FixedMeasure};
};

// A note with one picture titled Chart, one PDF titled Report (report.pdf),
// a source and categories at levels 1 and 2.
CNote FullNote()
{
    CNote note = MakeNote(7, QStringLiteral("Hello world"), 1001);
    CAttachment chart = Picture(QStringLiteral("Chart"), QStringLiteral("0000012.png"));
    // Only the image data makes the picture appear in the document; without it the caption would
    // stand alone.
    chart.m_Picture = SamplePicture(40, 30, Qt::red);
    note.m_Attachments.Add(chart);
    note.m_Attachments.Add(
        AttachedFile(QStringLiteral("Report"), QStringLiteral("report.pdf"), CAttachment::TypePdf));
    note.m_Source = TitledBook(1001, QStringLiteral("Ethics"));
    note.m_Source.m_strCitation = QStringLiteral("Ethics. ");
    // The three lists are parallel and describe one run: kind 1 is italic, from character 0 to 5.
    // The end is inclusive, so the six letters of "Ethics" are covered and the full stop is not.
    note.m_Source.m_RunKinds.AddTail(1);
    note.m_Source.m_RunStarts.AddTail(0);
    note.m_Source.m_RunEnds.AddTail(5);
    // Levels count from 0 here but from 1 in print, so level 0 appears as "Category 1".
    Assign(note, 0, QStringLiteral("Science"));
    Assign(note, 1, QStringLiteral("Physics"));
    return note;
}
} // namespace

const QString kRule = QString(67, u'_'); // (537 - 1) / 8

TEST(CompositionTest, FullNoteHasEverySectionInOrder)
{
    Composition c;
    CNoteList notes;
    notes.AddNote(FullNote());
    c.composer.ComposeNotesDocument(notes, BaseFont(), kWidth, true, true, true);

    // The document starts with an empty paragraph, which is why the body is block 1 and the
    // caption block 3.
    const QStringList expected = QStringList({""}) + ChartNoteParagraphs(QStringLiteral("Hello world"),
                                                                         QStringLiteral("Ethics. "), kRule);
    EXPECT_EQ(Paragraphs(c.document), expected);
    // Composing leaves the cursor at the start of the document and not behind the last text
    // written.
    EXPECT_EQ(c.composer.Cursor().position(), 0);

    const QTextDocument& d = c.document;
    // The caption: centred, in the caption font (height 20 -> 300 twips), bold and underlined.
    const QTextBlock caption = BlockAt(d, 3);
    EXPECT_EQ(caption.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat captionFormat = FormatAt(caption, 0);
    EXPECT_EQ(CDocumentComposer::SizeInTwips(captionFormat), 300);
    EXPECT_EQ(captionFormat.fontWeight(), QFont::Bold);
    EXPECT_TRUE(captionFormat.fontUnderline());
    EXPECT_EQ(captionFormat.fontFamilies().toStringList().value(0), QStringLiteral("Liberation Serif"));
    // The picture stands in its own centred paragraph, the spacers are 75 twips high.
    EXPECT_TRUE(HasImage(BlockAt(d, 5)));
    EXPECT_EQ(BlockAt(d, 5).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(CDocumentComposer::SizeInTwips(BlockAt(d, 4).charFormat()), 75);
    // The image is not part of the text. The character holds a format with a name, and that name
    // finds the image among the document's resources.
    const QImage shown =
        d.resource(QTextDocument::ImageResource, QUrl(FormatAt(BlockAt(d, 5), 0).toImageFormat().name()))
            .value<QImage>();
    EXPECT_EQ(shown.size(), QSize(40, 30));

    // Headings: the word bold and underlined, the colon in the default format.
    for (int block : {9, 12, 15})
    {
        const QTextBlock heading = BlockAt(d, block);
        EXPECT_EQ(heading.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft) << block;
        EXPECT_EQ(FormatAt(heading, 0).fontWeight(), QFont::Bold) << block;
        EXPECT_TRUE(FormatAt(heading, 0).fontUnderline()) << block;
        // The length of a block includes its paragraph separator, so the last visible character,
        // the colon, is at length - 2.
        const QTextCharFormat colon = FormatAt(heading, heading.length() - 2);
        EXPECT_NE(colon.fontWeight(), QFont::Bold) << block;
        EXPECT_FALSE(colon.fontUnderline()) << block;
        EXPECT_EQ(CDocumentComposer::SizeInTwips(colon), 240) << block;
    }
    // The citation hangs by 10 x (3 + 1) x 10 = 400 twips and its title is italic.
    const QTextBlock citation = BlockAt(d, 13);
    // Margins are stored in pixels, and 400 / 15 is not a whole number, hence the tolerance. The
    // negative first-line indent cancels the margin, so the first line starts at the column's edge
    // and the following ones hang.
    EXPECT_NEAR(citation.blockFormat().leftMargin() * 15, 400, 0.01);
    EXPECT_NEAR(citation.blockFormat().textIndent() * 15, -400, 0.01);
    EXPECT_TRUE(FormatAt(citation, 0).fontItalic());
    EXPECT_TRUE(FormatAt(citation, 5).fontItalic());
    EXPECT_FALSE(FormatAt(citation, 6).fontItalic());
    // The hanging indent must end with the citation, or the categories after it would be indented
    // as well.
    EXPECT_EQ(BlockAt(d, 14).blockFormat().leftMargin(), 0);
    // The rule: centred, navy, bold, underlined, 1.75 x 240 = 420 twips.
    const QTextBlock rule = BlockAt(d, 18);
    EXPECT_EQ(rule.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat ruleFormat = FormatAt(rule, 0);
    EXPECT_EQ(CDocumentComposer::SizeInTwips(ruleFormat), 420);
    EXPECT_EQ(ruleFormat.foreground().color(), QColor(0, 0, 128));
    EXPECT_EQ(ruleFormat.fontWeight(), QFont::Bold);
    EXPECT_TRUE(ruleFormat.fontUnderline());
    EXPECT_EQ(BlockAt(d, 19).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST(CompositionTest, IncludeOptionsLeaveTheirSectionsOut)
{
    struct Case
    {
        bool sources, categories, files;
        QStringList tail; // the paragraphs after the picture's
    };
    // A section that is left out takes its heading and its blank line along, so no double gap
    // remains. With everything off, the rule comes directly after the picture.
    const Case cases[] = {
        {false,
         true,
         true,
         {"", "Attached Files:", "Report  (report.pdf)", "", "Categories:", "Category 1: Science",
          "Category 2: Physics", kRule, ""}},
        {true,
         false,
         true,
         {"", "Attached Files:", "Report  (report.pdf)", "", "Source:", "Ethics. ", kRule, ""}},
        {true,
         true,
         false,
         {"", "Source:", "Ethics. ", "", "Categories:", "Category 1: Science", "Category 2: Physics", kRule,
          ""}},
        {false, false, false, {kRule, ""}},
    };
    for (const Case& k : cases)
    {
        Composition c;
        CNoteList notes;
        notes.AddNote(FullNote());
        c.composer.ComposeNotesDocument(notes, BaseFont(), kWidth, k.sources, k.categories, k.files);
        // The same eight paragraphs in every case: the files option drops the list of attachments
        // but not the picture shown in the note.
        const QStringList head = {
            "", "Hello world", "", "Chart", "", QString(QChar::ObjectReplacementCharacter), "", ""};
        EXPECT_EQ(Paragraphs(c.document), head + k.tail) << k.sources << k.categories << k.files;
    }
}

TEST(CompositionTest, NoteWithoutSourceOrCategoriesEndsWithOneBreak)
{
    Composition c;
    CNoteList notes;
    notes.AddNote(MakeNote(1, QStringLiteral("First")));
    CNote second = MakeNote(2, QStringLiteral("Second"));
    // Level index 1 stays unset. The printed number follows the level and not the position in the
    // list, so the two lines read 1 and 3.
    Assign(second, 0, QStringLiteral("Art"));
    Assign(second, 2, QStringLiteral("Oils"));
    notes.AddNote(second);
    c.composer.ComposeNotesDocument(notes, BaseFont(), kWidth, true, true, true);
    // The first note: its body, one break, the rule. The second: categories at
    // levels 1 and 3 on lines of their own, numbered as their levels.
    const QStringList expected = {
        "",    "First", "", kRule, "", "Second", "", "", "Categories:", "Category 1: Art", "Category 3: Oils",
        kRule, ""};
    EXPECT_EQ(Paragraphs(c.document), expected);
}

TEST(CompositionTest, FileListNamesTheOriginalOnlyWhenItDiffers)
{
    CAttachmentList files;
    files.Add(AttachedFile(QStringLiteral("Report"), QStringLiteral("report.pdf"), CAttachment::TypePdf));
    files.Add(
        AttachedFile(QStringLiteral("data.csv"), QStringLiteral("data.csv"), CAttachment::TypeSpreadsheet));
    files.Add(Picture(QStringLiteral("Shown"), QStringLiteral("0000003.png")));
    CAttachment listedPicture = Picture(QStringLiteral("Photo"), QStringLiteral("0000004.jpg"));
    // A picture that is not shown in the text belongs in the file list instead, unlike "Shown"
    // above, which is missing from it.
    listedPicture.m_bShowAsImage = false;
    files.Add(listedPicture);
    // Type 12 is not one the file list knows, so "Odd" gets no line.
    CAttachment unknownType = AttachedFile(QStringLiteral("Odd"), QStringLiteral("odd.bin"), 12);
    files.Add(unknownType);

    EXPECT_EQ(CDocumentComposer::CountListed(files, false), 3);
    // The second argument widens the count by one of the five attachments; with false the count
    // equals the lines written below.
    EXPECT_EQ(CDocumentComposer::CountListed(files, true), 4);
    Composition c;
    c.composer.WriteFileList(files);
    // The original name follows in brackets after two spaces, but "data.csv" has the same title
    // and file name, so it is written once.
    const QStringList expected = {"Report  (report.pdf)", "data.csv", "Photo  (0000004.jpg)"};
    EXPECT_EQ(Paragraphs(c.document), expected);
}

TEST(CompositionTest, PictureThatDidNotLoadLeavesItsCaptionOnly)
{
    CAttachmentList pictures;
    // This picture gets no image data, as if its file could not be read. Its caption and spacers
    // are still written, only without an object character.
    pictures.Add(Picture(QStringLiteral("Missing"), QStringLiteral("0000005.png")));
    CAttachment wide = Picture(QString(), QStringLiteral("0000006.png"));
    // Exactly twice the column width, so it has to shrink by half: 1074 x 100 becomes 537 x 50,
    // with the proportions kept.
    wide.m_Picture = SamplePicture(1074, 100, Qt::blue);
    pictures.Add(wide);

    QTextDocument document;
    CDocumentComposer composer(QTextCursor(&document), BaseFont(), CaptionFont(), FixedMeasure);
    CNoteList notes;
    CNote note = MakeNote(3, QStringLiteral("Body"));
    note.m_Attachments = pictures;
    notes.AddNote(note);
    composer.ComposeNotesDocument(notes, BaseFont(), kWidth, false, false, false);
    const QString object(QChar::ObjectReplacementCharacter);
    // The untitled picture has no caption lines; the wide one is shown at the column's width.
    const QStringList expected = {"", "Body", "", "Missing", "", "", "", "", object, "", "", kRule, ""};
    EXPECT_EQ(Paragraphs(document), expected);
    const QTextImageFormat shown = FormatAt(BlockAt(document, 8), 0).toImageFormat();
    EXPECT_EQ(shown.width(), kWidth);
    EXPECT_EQ(shown.height(), 50);
}

TEST(CompositionTest, CitationRunsAndIndents)
{
    // One citation per case. The attribute strings have one digit per character, and an empty
    // string means that no character carries the attribute.
    struct Case
    {
        int indent;
        QList<int> kinds, starts, ends;
        QString italic, bold, underlined; // which characters carry the attribute
        double offsetTwips;
    };
    // Citation "Smith. Ethics. Penguin." (23 characters).
    const Case cases[] = {
        {3, {1}, {0}, {4}, "11111000000000000000000", "", "", 400},
        {0,
         {1, 2, 3},
         {7, 0, 15},
         {12, 4, 21},
         "00000001111110000000000",
         "11111000000000000000000",
         "00000000000000011111110",
         0},
        // Runs outside the citation are skipped; an unknown kind changes nothing.
        {1, {1, 2, 3, 9}, {-1, 20, 5, 0}, {3, 40, 2, 22}, "", "", "", 200},
        // Start and end lists of different lengths: no formatting at all.
        {2, {1, 1}, {0, 7}, {4}, "", "", "", 300},
        // An indent beyond 10 counts as 10.
        {25, {}, {}, {}, "", "", "", 1100},
    };
    for (const Case& k : cases)
    {
        // The run lists are filled separately and may differ in length; the fourth case uses this
        // to pass two starts but one end.
        CSource source = TitledBook(1002, QStringLiteral("Ethics"), k.indent);
        source.m_strCitation = QStringLiteral("Smith. Ethics. Penguin.");
        for (int v : k.kinds)
            source.m_RunKinds.AddTail(CIdList::Id(v));
        for (int v : k.starts)
            source.m_RunStarts.AddTail(CIdList::Id(v));
        for (int v : k.ends)
            source.m_RunEnds.AddTail(CIdList::Id(v));
        Composition c;
        c.composer.RenderCitation(source);
        // Rendering ends with a paragraph break, so an empty paragraph follows the citation. A run
        // that reaches outside the text must not alter the text either.
        ASSERT_EQ(Paragraphs(c.document), QStringList({"Smith. Ethics. Penguin.", ""}));
        const QTextBlock block = BlockAt(c.document, 0);
        EXPECT_NEAR(block.blockFormat().leftMargin() * 15, k.offsetTwips, 0.01) << k.indent;
        EXPECT_NEAR(-block.blockFormat().textIndent() * 15, k.offsetTwips, 0.01) << k.indent;
        // Collects the attributes of the 23 characters as strings of digits, so that a failure
        // shows at which character a run starts or ends wrongly.
        QString italic, bold, underlined;
        for (int i = 0; i < 23; ++i)
        {
            const QTextCharFormat f = FormatAt(block, i);
            italic += f.fontItalic() ? u'1' : u'0';
            bold += f.fontWeight() == QFont::Bold ? u'1' : u'0';
            underlined += f.fontUnderline() ? u'1' : u'0';
        }
        const QString none(23, u'0');
        EXPECT_EQ(italic, k.italic.isEmpty() ? none : k.italic) << k.indent;
        EXPECT_EQ(bold, k.bold.isEmpty() ? none : k.bold) << k.indent;
        EXPECT_EQ(underlined, k.underlined.isEmpty() ? none : k.underlined) << k.indent;
        // The paragraph after the citation has the format from before it.
        EXPECT_EQ(BlockAt(c.document, 1).blockFormat().leftMargin(), 0) << k.indent;
    }
}

TEST(CompositionTest, BibliographyOfThreeSources)
{
    CNoteList entries;
    // Only the sources are filled in: the bibliography prints the stored citation and needs
    // neither a body nor a title from the entry.
    for (const char* citation : {"Alpha. ", "Beta. ", "Gamma. "})
    {
        CNote entry;
        entry.m_Source = TitledBook(1001, QString());
        entry.m_Source.m_strCitation = QString::fromLatin1(citation);
        entries.AddNote(entry);
    }
    Composition c;
    c.composer.ComposeBibliography(entries, BaseFont(), kWidth);
    // The citations are separated by one empty paragraph each, and no rule is drawn, unlike after
    // a note.
    const QStringList expected = {"Bibliography", "", "Alpha. ", "", "Beta. ", "", "Gamma. ", ""};
    EXPECT_EQ(Paragraphs(c.document), expected);
    EXPECT_EQ(c.composer.Cursor().position(), 0);

    const QTextBlock title = BlockAt(c.document, 0);
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextCharFormat titleFormat = FormatAt(title, 0);
    EXPECT_EQ(CDocumentComposer::SizeInTwips(titleFormat), 300); // 1.25 x 240
    EXPECT_EQ(titleFormat.foreground().color(), QColor(0, 0, 128));
    EXPECT_EQ(titleFormat.fontWeight(), QFont::Bold);
    EXPECT_TRUE(titleFormat.fontUnderline());
    // The blocks of the three citations; the ones between them are blank. They must be
    // left-aligned and back at the base size, so nothing of the centred, larger title may leak
    // into them.
    for (int block : {2, 4, 6})
    {
        EXPECT_EQ(BlockAt(c.document, block).blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                  Qt::AlignLeft);
        EXPECT_NEAR(BlockAt(c.document, block).blockFormat().leftMargin() * 15, 400, 0.01);
        EXPECT_EQ(CDocumentComposer::SizeInTwips(FormatAt(BlockAt(c.document, block), 0)), 240);
    }
}

TEST(CompositionTest, RuleNeedsAMeasurableCharacter)
{
    // A width of 0 would divide by zero, -3 would give a negative count, and with 600 the division
    // (537 - 1) / 600 leaves no character at all.
    for (int underscore : {0, -3, 600})
    {
        QTextDocument document;
        CDocumentComposer composer(QTextCursor(&document), BaseFont(), CaptionFont(),
                                   [underscore](const CFontInfo&, const QString& text)
                                   { return text == u"_" ? underscore : 10; });
        CNoteList notes;
        notes.AddNote(MakeNote(1, QStringLiteral("Only")));
        composer.ComposeNotesDocument(notes, BaseFont(), kWidth, true, true, true);
        // With a rule there would be five paragraphs; here the rule is left out together with its
        // paragraph, and the note is still complete.
        EXPECT_EQ(Paragraphs(document), QStringList({"", "Only", "", ""})) << underscore;
    }
}

TEST(CompositionTest, DamagedCategoryBlockStillWritesOneLinePerLevel)
{
    CNoteCategories categories;
    categories.Reset(false);
    // Far more records than levels, duplicates first: the first record of a level counts.
    for (int i = 0; i < 20000; ++i)
        categories.m_Levels.append(
            CCategoryLevel(i % 4 == 1 ? 1 : 7, QStringLiteral("X%1").arg(i), QString()));
    // Put in front, so the block holds 20001 records for three different levels.
    categories.m_Levels.prepend(CCategoryLevel(0, QStringLiteral("Top"), QString()));
    Composition c;
    c.composer.WriteCategoryLines(categories);
    // Lines come in the order of levels and not of records: X0 stands before X1 in the block but
    // is printed after it, as level 7 is "Category 8".
    EXPECT_EQ(Paragraphs(c.document), QStringList({"Category 1: Top", "Category 2: X1", "Category 8: X0"}));
}

TEST(CompositionTest, ListMarkersArePrintedAsText)
{
    Composition c;
    CNoteList notes;
    // The body "x" is only a placeholder and is replaced by the RTF below.
    CNote note = MakeNote(8, QStringLiteral("x"), 0);
    // A bulleted item, then two numbered ones starting at 3, written as the note control writes them.
    note.m_strRtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\\viewkind4\\uc1"
        "\\pard{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}\\fi-"
        "300\\li300\\f0\\fs20 dot\\par "
        "\\pard{\\pntext\\f0 3)\\tab}{\\*\\pn\\pnlvlbody\\pndec\\pnstart3\\pnindent300{\\pntxta "
        ")}}\\fi-300\\li300 three\\par "
        "{\\pntext\\f0 4)\\tab}four\\par}");
    notes.AddNote(note);
    c.composer.ComposeNotesDocument(notes, BaseFont(), kWidth, false, false, false);
    // The text is searched as a whole, because only the markers matter here and not the paragraphs
    // around them.
    const QString text = c.document.toPlainText();
    // The marker is character B7 in the Symbol font, which must arrive as a real bullet, U+2022,
    // followed by the tab.
    EXPECT_TRUE(text.contains(QStringLiteral("\u2022\tdot"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("3)\tthree"))) << text.toStdString();
    // This item has no numbering group of its own, only its marker text, so the 4 has to come from
    // that text.
    EXPECT_TRUE(text.contains(QStringLiteral("4)\tfour"))) << text.toStdString();
}
