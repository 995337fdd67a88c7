/*
 * Tests the RTF writer in three ways. Documents built in code or loaded from fixtures are written,
 * read back and compared through RtfTest::Dump; small documents are compared byte for byte with
 * the RTF expected; and a large one goes through pandoc to see that another reader finds its text.
 * The exact tests share kHead and the Arial10 format, so a change to either reaches many expected
 * strings.
 */
#include "platform/richtext/RtfWriter.h"
#include "RtfTestSupport.h"
#include "platform/Colorref.h"
#include "platform/richtext/RtfBlockProps.h"
#include "platform/richtext/RtfPlainText.h"
#include "platform/richtext/RtfReader.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

namespace
{
using namespace RtfBlockProps;

// Stops inside the font table with its brace still open, so a test can add more fonts, as the
// Wingdings one does, before it closes the table.
const QByteArray kHead =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}";

QTextCharFormat Font(const QString& family, double points)
{
    QTextCharFormat f;
    f.setFontFamilies({family});
    f.setFontPointSize(points);
    return f;
}

// The \fs word counts half-points, so this size appears as \fs20 in the expected strings.
QTextCharFormat Arial10()
{
    return Font("Arial", 10);
}

// A document built by a function, written, and read back.
struct Case
{
    // Becomes part of the test's name through CaseName, so two names must still differ once their
    // punctuation has turned into underscores.
    const char* name;
    std::function<void(QTextDocument&)> build;
};

void Paragraph(QTextCursor& c, const QString& text, const QTextBlockFormat& block = QTextBlockFormat(),
               const QTextCharFormat& chars = Arial10())
{
    // Only an untouched document lets the text go into the block it already has. The last two
    // conditions cover a cursor at position 0 of a document with content. An empty first paragraph
    // leaves the document looking untouched, so a case should open with text.
    if (c.position() > 0 || !c.block().text().isEmpty() || c.document()->blockCount() > 1)
        c.insertBlock();
    c.setBlockFormat(block);
    // An empty paragraph has no run, so this is the only place that keeps its font.
    c.setBlockCharFormat(chars);
    c.insertText(text, chars);
}

QTextBlockFormat List(int style, int start, int indent, int tab = kDefaultListTab)
{
    QTextBlockFormat f;
    ApplyList(f, style, start, indent, tab);
    return f;
}

QImage Picture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    // Red changes with the column and green with the row, so swapped rows, columns or channels
    // alter the hash in the dump. Pixel (4, 2) is red 160, green 140, blue 90.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, QColor(x * 40 % 256, y * 70 % 256, 90));
    return image;
}

// Each entry runs as its own test in both forms of the writer, so a new feature needs only a new
// entry here.
const Case kCases[] = {
    {"empty document", [](QTextDocument&) {}},
    {"paragraphs, empty ones included",
     [](QTextDocument& d)
     {
         QTextCursor c(&d);
         Paragraph(c, "one");
         // Its size of 20 points differs from its neighbours, so the dump shows whether an empty
         // paragraph keeps a font of its own.
         Paragraph(c, "", QTextBlockFormat(), Font("Arial", 20));
         Paragraph(c, "three");
         Paragraph(c, "");
     }},
    {"character formats",
     [](QTextDocument& d)
     {
         QTextCursor c(&d);
         QTextCharFormat f = Arial10();
         c.insertText("plain ", f);
         f.setFontWeight(QFont::Bold);
         c.insertText("bold ", f);
         f.setFontItalic(true);
         c.insertText("bold italic ", f);
         // 10.5 points is 21 half-points. A size between two half-points could not come back
         // unchanged.
         f = Font("Times New Roman", 10.5);
         f.setFontUnderline(true);
         c.insertText("under ", f);
         f = Font("Courier New", 24);
         f.setFontStrikeOut(true);
         c.insertText("struck ", f);
         f = Arial10();
         f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
         c.insertText("up", f);
         f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
         c.insertText("down", f);
         f = Arial10();
         f.setForeground(QColor(0, 0, 128));
         c.insertText(" navy", f);
         f = Arial10();
         // A COLORREF keeps red in its lowest byte, so 0x288EFF is red 255, green 142, blue 40.
         f.setBackground(ColorFromColorref(0x288EFF));
         c.insertText(" hit", f);
         f.setForeground(QColor(255, 0, 0));
         c.insertText(" both", f);
         // Names neither family nor size, so the dump resolves both from the default font, which
         // the test sets to Arial 12 on both documents.
         c.insertText(" default", QTextCharFormat());
     }},
    {"paragraph formats",
     [](QTextDocument& d)
     {
         QTextCursor c(&d);
         for (Qt::Alignment a : {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify})
         {
             QTextBlockFormat f;
             f.setAlignment(a);
             Paragraph(c, "aligned", f);
         }
         QTextBlockFormat f;
         // Lengths are twips divided by 15, so each one is a whole number of twips in the file
         // although the pixel value may be a fraction, as with 250 / 15.0.
         f.setLeftMargin(720 / 15.0);
         f.setTextIndent(-360 / 15.0);
         f.setRightMargin(250 / 15.0);
         f.setTopMargin(120 / 15.0);
         f.setBottomMargin(200 / 15.0);
         f.setTabPositions({QTextOption::Tab(1440 / 15.0, QTextOption::LeftTab)});
         Paragraph(c, "indented\tand tabbed", f);
         QTextBlockFormat spaced;
         spaced.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
         Paragraph(c, "one and a half", spaced);
         // setLineHeight replaces the value together with its kind, so the same format can be used
         // again for the next spacing.
         spaced.setLineHeight(300 / 15.0, QTextBlockFormat::FixedHeight);
         Paragraph(c, "exactly", spaced);
         spaced.setLineHeight(330 / 15.0, QTextBlockFormat::MinimumHeight);
         Paragraph(c, "at least", spaced);
     }},
    {"numbering in every style",
     [](QTextDocument& d)
     {
         QTextCursor c(&d);
         Paragraph(c, "first", List(ListArabic, 1, 0));
         Paragraph(c, "second", List(ListArabic, 1, 0));
         Paragraph(c, "lower", List(ListLowerLetter, 1, 300));
         Paragraph(c, "upper", List(ListUpperLetter, 3, 300));
         Paragraph(c, "roman", List(ListLowerRoman, 4, 600));
         Paragraph(c, "ROMAN", List(ListUpperRoman, 12, 600, 450));
         // Zero is a valid start and must not come back as 1.
         Paragraph(c, "zero", List(ListArabic, 0, 0));
         QTextBlockFormat texts = List(ListArabic, 7, 0);
         texts.setProperty(ListTextBefore, QString("("));
         texts.setProperty(ListTextAfter, QString("."));
         Paragraph(c, "texts", texts);
         QTextBlockFormat bare = List(ListUpperLetter, 2, 0);
         bare.setProperty(ListTextAfter, QString());
         Paragraph(c, "bare", bare);
         Paragraph(c, "dot", List(ListBullet, 1, 0));
         Paragraph(c, "dot", List(ListBullet, 1, 150));
         // A plain paragraph between two lists shows that numbering is switched off and then on
         // again.
         Paragraph(c, "after");
         Paragraph(c, "again", List(ListArabic, 1, 0));
     }},
    {"special characters",
     [](QTextDocument& d)
     {
         QTextCursor c(&d);
         c.insertText(
             QString::fromUtf8("back\\slash {braces} tab\tline\u2028nbsp\u00a0soft\u00adhyph\u2011en "
                               "-dash 1252: é€“”… other: Ж日本😀 ?"),
             Arial10());
     }},
    {"symbol fonts beside text in the same face",
     [](QTextDocument& d)
     {
         QTextCursor c(&d);
         c.insertText("cause ", Arial10());
         // The two private-use characters stand between ordinary letters of the same face, so a
         // single run holds symbols and text.
         c.insertText(QString("x") + QChar(0xF0E0) + QChar(0xF0E8) + "y", Font("Wingdings", 10));
         c.insertText(" effect", Arial10());
     }},
    {"pictures",
     [](QTextDocument& d)
     {
         d.addResource(QTextDocument::ImageResource, QUrl("pic1"), Picture(5, 3));
         d.addResource(QTextDocument::ImageResource, QUrl("pic2"), Picture(2, 2));
         QTextCursor c(&d);
         c.insertText("before ", Arial10());
         QTextImageFormat image;
         image.setName("pic1");
         image.setWidth(50);
         image.setHeight(30);
         c.insertImage(image);
         image.setName("pic2");
         // 17.4 px is 261 twips, a whole number, so the size shown survives although it is a
         // fraction in pixels.
         image.setWidth(17.4);
         image.setHeight(17.4);
         c.insertImage(image);
         c.insertImage(image);
         c.insertText(" after", Arial10());
     }},
    {"font names beyond ASCII",
     [](QTextDocument& d)
     {
         QTextCursor c(&d);
         // The names in the font table must be escaped as well, since the test accepts no byte of
         // 0x80 or above.
         c.insertText("x", Font(QString::fromUtf8("Schrift Ä"), 11));
         c.insertText("y", Font(QString::fromUtf8("ＭＳ 明朝"), 11));
     }},
};

class RtfRoundTrip : public ::testing::TestWithParam<Case>
{
};
} // namespace

TEST_P(RtfRoundTrip, ReadsBackTheSameDocument)
{
    QTextDocument original;
    // Both documents need the same default font, because the dump fills in missing families and
    // sizes from it.
    original.setDefaultFont(QFont("Arial", 12));
    GetParam().build(original);
    for (const RtfWriter::Form form : {RtfWriter::Form::Compact, RtfWriter::Form::Delimited})
    {
        SCOPED_TRACE(form == RtfWriter::Form::Compact ? "compact" : "delimited");
        const QByteArray rtf = RtfWriter::Write(original, form);
        // Without the cast, a byte such as 0xE9 would be negative where char is signed and would
        // pass the check.
        for (char c : rtf)
            ASSERT_LT(static_cast<unsigned char>(c), 0x80) << rtf.toStdString();

        QTextDocument back;
        back.setDefaultFont(QFont("Arial", 12));
        RtfTest::Read(rtf, back);
        EXPECT_EQ(RtfTest::Dump(back).toStdString(), RtfTest::Dump(original).toStdString())
            << rtf.toStdString();
        EXPECT_EQ(RtfPlainText::FromDocument(back), RtfPlainText::FromDocument(original));
        // Deterministic: the document read back writes the same bytes.
        EXPECT_EQ(RtfWriter::Write(back, form), rtf);
    }
}

INSTANTIATE_TEST_SUITE_P(Features, RtfRoundTrip, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info)
                         { return RtfTest::CaseName(info.param.name); });

TEST(RtfRoundTrip, FixturesSurviveWritingAndReading)
{
    for (const char* name : {"richedit_note.rtf", "richedit_lists.rtf", "codepages.rtf", "word_clipboard.rtf",
                             "word_document.rtf"})
    {
        SCOPED_TRACE(name);
        QTextDocument first;
        RtfTest::Read(RtfTest::Fixture(name), first);
        // The fixture's own bytes are not compared, since the same content can be written as RTF
        // in many ways. The first writing is the reference, so what the reader leaves out of a
        // fixture does not show up here.
        const QByteArray rtf = RtfWriter::Write(first);
        QTextDocument second;
        RtfTest::Read(rtf, second);
        EXPECT_EQ(RtfTest::Dump(second).toStdString(), RtfTest::Dump(first).toStdString());
        EXPECT_EQ(RtfWriter::Write(second), rtf);
    }
}

TEST(RtfWriter, RichEditFormOfASimpleNote)
{
    QTextDocument doc;
    QTextCursor(&doc).insertText("Hello", Arial10());
    // With no colour in use there is no colour table, and the brace after kHead closes the font
    // table.
    EXPECT_EQ(RtfWriter::Write(doc), kHead + "}\n\\viewkind4\\uc1\\pard\\f0\\fs20 Hello\\par\n}\n");
    EXPECT_EQ(RtfWriter::WriteString(doc), QString::fromLatin1(RtfWriter::Write(doc)));
}

TEST(RtfWriter, RunsCarryFontAndSizeAndChangedEffects)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText("a", Arial10());
    QTextCharFormat f = Arial10();
    f.setFontWeight(QFont::Bold);
    f.setForeground(QColor(255, 0, 0));
    c.insertText("b", f);
    f = Arial10();
    f.setBackground(ColorFromColorref(0x288EFF));
    c.insertText("c", f);
    c.insertText("d", Arial10());
    // Each run repeats its font and size, but an effect is written only when it changes: c turns
    // off bold and colour, and d turns off the highlight. The colour table opens with an empty
    // entry for the default colour, so red is number 1 and the highlight number 2.
    EXPECT_EQ(RtfWriter::Write(doc),
              kHead + "}{\\colortbl ;\\red255\\green0\\blue0;\\red255\\green142\\blue40;}\n"
                      "\\viewkind4\\uc1\\pard\\f0\\fs20 a\\f0\\fs20\\b\\cf1 b"
                      "\\f0\\fs20\\b0\\cf0\\highlight2 c\\f0\\fs20\\highlight0 d\\par\n}\n");
}

TEST(RtfWriter, NumberingAsPnGroupWithMarkerFallback)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    Paragraph(c, "x", List(ListArabic, 1, 0));
    Paragraph(c, "y", List(ListArabic, 1, 0));
    // Readers that know the \pn group number the paragraphs themselves, while others show the
    // marker in \pntext. The second paragraph has the same format, so it repeats neither \pard nor
    // the group and only brings its own marker, 2).
    EXPECT_EQ(RtfWriter::Write(doc), kHead +
                                         "}\n\\viewkind4\\uc1"
                                         "\\pard{\\*\\pn\\pnlvlbody\\pnindent300\\pnstart1\\pndec{\\pntxta)}}"
                                         "\\fi-300\\li300{\\pntext\\f0\\fs20 1)\\tab}\\f0\\fs20 x\\par\n"
                                         "{\\pntext\\f0\\fs20 2)\\tab}\\f0\\fs20 y\\par\n}\n");
}

TEST(RtfWriter, SymbolCharactersAndEscapes)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    c.insertText("cause ", Arial10());
    c.insertText(QString(QChar(0xF0E0)), Font("Wingdings", 10));
    c.insertText(QString::fromUtf8(" a\\{}\t\u2028\u00a0\u00ad\u2011é€Ж😀"), Arial10());
    EXPECT_EQ(
        RtfWriter::Write(doc),
        kHead + "{\\f1\\fnil\\fcharset2 Wingdings;}}\n\\viewkind4\\uc1\\pard\\f0\\fs20 cause \\f1\\fs20\\'e0"
                "\\f0\\fs20  a\\\\\\{\\}\\tab\\line\\~\\-\\_\\'e9\\'80\\u1046?\\u-10179?\\u-8704?\\par\n}\n");
}

TEST(RtfWriter, PartOfADocument)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    Paragraph(c, "abcd");
    Paragraph(c, "efgh");
    // From "cd" through the paragraph mark to "ef": the first paragraph ends, the second is cut.
    QTextCursor selection(&doc);
    // The paragraph mark takes up a position too: abcd fills 0 to 3, the mark is 4 and efgh starts
    // at 5, so 2 to 7 covers cd, the mark and ef.
    selection.setPosition(2);
    selection.setPosition(7, QTextCursor::KeepAnchor);
    const QByteArray part = RtfWriter::Write(selection);
    // No \par follows ef, because the mark that ends its paragraph lies outside the selection.
    EXPECT_EQ(part, kHead + "}\n\\viewkind4\\uc1\\pard\\f0\\fs20 cd\\par\n\\f0\\fs20 ef}\n");

    QTextDocument target;
    QTextCursor at(&target);
    at.insertText("[]", Arial10());
    // Between the brackets, so the result shows that the text on both sides stays and that the cut
    // paragraph runs on into the closing bracket.
    at.setPosition(1);
    RtfReader::InsertFragment(part, at);
    EXPECT_EQ(RtfPlainText::FromDocument(target, "|"), "[cd|ef]");

    // An empty range gives no text, and positions outside the document are clamped to it, so -5 to
    // 100 means the whole.
    EXPECT_EQ(RtfPlainText::FromRtf(RtfWriter::Write(doc, 3, 3)), "");
    EXPECT_EQ(RtfPlainText::FromRtf(RtfWriter::Write(doc, -5, 100)), "abcd\refgh");
}

// The card zoom multiplies every \fs value; text in the document's default size
// and empty paragraphs must scale with the rest.
TEST(RtfWriter, EveryRunScalesWithTheFontSizeZoom)
{
    // The zoom rule: "\fs" followed within seven characters by a run of digits
    // that ends before those seven are used up; 0 stays.
    auto scale = [](QString rtf, double zoom)
    {
        // The search goes on one character further. That is enough, since a replaced number cannot
        // contain another \fs.
        for (qsizetype at = rtf.indexOf("\\fs"); at >= 0; at = rtf.indexOf("\\fs", at + 1))
        {
            // The position of the backslash is at, so for \fs20 the digits run from at + 3 up to
            // at + 5.
            qsizetype end = at + 3;
            while (end < rtf.size() && end < at + 3 + 7 && rtf[end].isDigit())
                ++end;
            const int digits = int(end - at - 3);
            // No digit means that a longer word merely starts with the same letters. Seven digits
            // fill the window, so the number might go on beyond it.
            if (digits == 0 || digits >= 7)
                continue;
            const int value = rtf.mid(at + 3, digits).toInt();
            // The product is cut to a whole half-point: 9 points is \fs18, which becomes \fs27 or
            // 13.5 points.
            if (value != 0)
                rtf.replace(at + 3, digits, QString::number(int(value * zoom)));
        }
        return rtf;
    };
    QTextDocument doc;
    doc.setDefaultFont(QFont("Arial", 12));
    QTextCursor c(&doc);
    // Has no size of its own, so the writer must spell out the default font's 12 points as \fs24
    // for the zoom to find it.
    c.insertText("default ", QTextCharFormat());
    c.insertText("sixteen", Font("Arial", 16));
    Paragraph(c, "", QTextBlockFormat(), Font("Arial", 9));
    Paragraph(c, "ten", List(ListArabic, 1, 0));

    // Its default font is not set to Arial 12, so the 18 points expected below have to come from
    // the RTF itself.
    QTextDocument zoomed;
    RtfTest::Read(RtfReader::ToBytes(scale(RtfWriter::WriteString(doc), 1.5)), zoomed);
    const QTextBlock first = zoomed.begin();
    // Must stop the test on failure, because the lines below walk to the third block without
    // checking that it exists.
    ASSERT_EQ(zoomed.blockCount(), 3);
    auto it = first.begin();
    EXPECT_DOUBLE_EQ(it.fragment().charFormat().fontPointSize(), 18.0);
    ++it;
    EXPECT_DOUBLE_EQ(it.fragment().charFormat().fontPointSize(), 24.0);
    // The empty paragraph has no fragment, so its size is read from the block's character format.
    EXPECT_DOUBLE_EQ(first.next().charFormat().fontPointSize(), 13.5);
    EXPECT_DOUBLE_EQ(first.next().next().begin().fragment().charFormat().fontPointSize(), 15.0);
}

// Word processors write a space after every control word that text follows;
// the compact form, which note files keep, writes one only where the text
// would run on into the word.
TEST(RtfWriter, DelimitedFormSpacesEveryControlWordFromTheTextAfterIt)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat italic = Arial10();
    italic.setFontItalic(true);
    c.insertText("Leiden", italic);
    c.insertText(QString::fromUtf8(": \u0416'a\tb\u2028\u00e9"), Arial10());
    const QByteArray tail = "}\n\\viewkind4\\uc1\\pard\\f0\\fs20\\i Leiden";
    // A colon cannot belong to a control word, so the compact form puts it straight after \i0.
    // After \i and \tab a letter follows, so the space is needed in both forms. \line is followed
    // by another control and not by text, so neither form adds a space.
    EXPECT_EQ(RtfWriter::Write(doc), kHead + tail + "\\f0\\fs20\\i0: \\u1046?'a\\tab b\\line\\'e9\\par\n}\n");
    EXPECT_EQ(RtfWriter::Write(doc, RtfWriter::Form::Delimited),
              kHead + tail + "\\f0\\fs20\\i0 : \\u1046 ?'a\\tab b\\line\\'e9\\par\n}\n");
}

namespace
{
// Includes the backslash and the braces, which the writer has to escape, and marks such as the
// hyphen and the tilde, which mean something else in RTF after a backslash.
const QString kPunctuation = QStringLiteral("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");

// A word found nowhere else in the document, in capitals so that formats of
// capitals show it as it is.
QString Tag(int n)
{
    QString tag = QStringLiteral("Q");
    // Writes n in base 26 with the lowest digit first: 0 is QA, 25 is QZ, 26 is QAB. The loop runs
    // at least once, so 0 gets a letter too, and no two numbers give the same word.
    do
    {
        tag += QChar(char16_t(u'A' + n % 26));
        n /= 26;
    } while (n > 0);
    return tag;
}

// Starts from Arial10, so the format differs from the plain runs beside it only by the given
// change.
QTextCharFormat Changed(const std::function<void(QTextCharFormat&)>& change)
{
    QTextCharFormat f = Arial10();
    change(f);
    return f;
}

QTextBlockFormat Block(const std::function<void(QTextBlockFormat&)>& change)
{
    QTextBlockFormat f;
    change(f);
    return f;
}

// The text of a document converter's tree in document order, without the
// marks it would add to show formats.
QString TextOf(const QJsonValue& node)
{
    // An element of pandoc's tree is an object with its type in t and its content in c, while the
    // root keeps its content in blocks. Strings outside a Str, such as link addresses, add
    // nothing, so only text that is shown counts.
    QString text;
    if (node.isArray())
    {
        for (const QJsonValue& child : node.toArray())
            text += TextOf(child);
    }
    else if (node.isObject())
    {
        const QJsonObject object = node.toObject();
        const QString type = object.value("t").toString();
        if (type == "Str")
            text = object.value("c").toString();
        else if (type == "Space" || type == "SoftBreak" || type == "LineBreak")
            text = " ";
        else
            text = TextOf(object.contains("t") ? object.value("c") : object.value("blocks"));
    }
    return text;
}
} // namespace

// Other programs read what Folvane saves and what the editor copies: every
// punctuation mark stays where a format changes right before it.
TEST(RtfWriter, DelimitedFormKeepsPunctuationAfterEveryFormatChangeInOtherReaders)
{
    const QString pandoc = QStandardPaths::findExecutable("pandoc");
    if (pandoc.isEmpty())
        GTEST_SKIP() << "pandoc is not installed (scripts/install-deps installs it)";
    using F = QTextCharFormat;
    const std::pair<const char*, F> characterChanges[] = {
        {"bold", Changed([](F& f) { f.setFontWeight(QFont::Bold); })},
        {"italic", Changed([](F& f) { f.setFontItalic(true); })},
        {"underline", Changed([](F& f) { f.setFontUnderline(true); })},
        {"dotted underline", Changed([](F& f) { f.setUnderlineStyle(F::DotLine); })},
        {"dashed underline", Changed([](F& f) { f.setUnderlineStyle(F::DashUnderline); })},
        {"dash-dot underline", Changed([](F& f) { f.setUnderlineStyle(F::DashDotLine); })},
        {"dash-dot-dot underline", Changed([](F& f) { f.setUnderlineStyle(F::DashDotDotLine); })},
        {"wave underline", Changed([](F& f) { f.setUnderlineStyle(F::WaveUnderline); })},
        {"strike-out", Changed([](F& f) { f.setFontStrikeOut(true); })},
        {"superscript", Changed([](F& f) { f.setVerticalAlignment(F::AlignSuperScript); })},
        {"subscript", Changed([](F& f) { f.setVerticalAlignment(F::AlignSubScript); })},
        {"small capitals", Changed([](F& f) { f.setFontCapitalization(QFont::SmallCaps); })},
        {"capitals", Changed([](F& f) { f.setFontCapitalization(QFont::AllUppercase); })},
        {"colour", Changed([](F& f) { f.setForeground(QColor(200, 0, 0)); })},
        {"highlight", Changed([](F& f) { f.setBackground(QColor(255, 255, 0)); })},
        {"face", Changed([](F& f) { f.setFontFamilies({"Times New Roman"}); })},
        {"size", Changed([](F& f) { f.setFontPointSize(15); })},
        {"link", Changed(
                     [](F& f)
                     {
                         f.setAnchor(true);
                         f.setAnchorHref("https://example.org/");
                     })},
    };
    using B = QTextBlockFormat;
    const std::pair<const char*, B> paragraphChanges[] = {
        {"centred", Block([](B& f) { f.setAlignment(Qt::AlignHCenter); })},
        {"right", Block([](B& f) { f.setAlignment(Qt::AlignRight); })},
        {"justified", Block([](B& f) { f.setAlignment(Qt::AlignJustify); })},
        {"left indent", Block([](B& f) { f.setLeftMargin(48); })},
        {"first-line indent", Block([](B& f) { f.setTextIndent(24); })},
        {"right indent", Block([](B& f) { f.setRightMargin(24); })},
        {"space before", Block([](B& f) { f.setTopMargin(8); })},
        {"space after", Block([](B& f) { f.setBottomMargin(8); })},
        {"line spacing", Block([](B& f) { f.setLineHeight(150, B::ProportionalHeight); })},
        {"tab stop", Block([](B& f) { f.setTabPositions({QTextOption::Tab(96, QTextOption::RightTab)}); })},
        {"shading", Block([](B& f) { f.setBackground(QColor(220, 220, 220)); })},
        {"numbered", List(ListArabic, 1, 0)},
        {"bulleted", List(ListBullet, 1, 0)},
    };
    // Here the format stays the same, and the mark follows a character that the writer turns into
    // a control word.
    const std::pair<const char*, QString> characters[] = {{"tab", "\t"},
                                                          {"line break", QString(QChar::LineSeparator)},
                                                          {"character beyond Windows-1252", "\u0416"}};

    QTextDocument doc;
    QTextCursor c(&doc);
    QList<std::pair<const char*, QString>> expected; // each text shows whole
    int n = 0;
    for (const auto& [name, changed] : characterChanges)
    {
        // Plain text comes first, so the first mark follows a change of format inside the
        // paragraph and not the paragraph's start.
        Paragraph(c, Tag(n++));
        for (QChar mark : kPunctuation)
        {
            // Every mark is tried twice, right after the format is switched on and right after it
            // is switched off.
            for (const F& format : {changed, Arial10()})
            {
                const QString text = mark + Tag(n++);
                c.insertText(text, format);
                expected.append({name, text});
            }
        }
    }
    for (const auto& [name, format] : paragraphChanges)
    {
        for (QChar mark : kPunctuation)
        {
            // The tag ties the mark to this place: a reader that drops the mark leaves the tag
            // alone, and the search for both together fails.
            const QString text = mark + Tag(n++);
            Paragraph(c, text, format);
            expected.append({name, text});
        }
    }
    for (const auto& [name, character] : characters)
    {
        Paragraph(c, Tag(n++));
        for (QChar mark : kPunctuation)
        {
            const QString text = mark + Tag(n++);
            c.insertText(character + text, Arial10());
            // The character before the mark is left out, since TextOf gives a line break back as a
            // space.
            expected.append({name, text});
        }
    }

    QTemporaryDir dir;
    const QString path = dir.filePath("saved.rtf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RtfWriter::Write(doc, RtfWriter::Form::Delimited));
    // Closing writes out what is still buffered, so pandoc finds the whole file.
    file.close();
    QProcess process;
    process.start(pandoc, {"-f", "rtf", "-t", "json", path});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // Output that is not valid JSON gives an empty object and so an empty text, which makes the
    // checks below fail.
    const QString shown = TextOf(QJsonDocument::fromJson(process.readAllStandardOutput()).object());
    // Goes on after a failure, so one run lists every lost mark with the name of the change before
    // it.
    for (const auto& [name, text] : expected)
        EXPECT_TRUE(shown.contains(text)) << name << ": " << text.toStdString();
}
