// Rich text as word processors and document converters write it: what a user
// sees after reading it, and that the note keeps it through writing and reading.
#include "RtfTestSupport.h"
#include "common/TestSupport.h"
#include "platform/richtext/RtfBlockProps.h"
#include "platform/richtext/RtfPlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace
{
struct Case
{
    const char* name;
    QByteArray body;   // the document's text, after the header below
    QStringList shown; // a Dump line a paragraph; for lists, the Shown lines
};

QByteArray PngHex()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return data.toHex();
}

// The tables a word processor writes before the text.
QByteArray Document(QByteArray body)
{
    body.replace("%PNG%", PngHex());
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
           "{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
           "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red217\\green217\\blue217;}\r\n"
           "{\\stylesheet{\\ql\\f0\\fs24\\snext0 Normal;}{\\s1\\sb240\\sa60\\b\\f1\\fs32\\sbasedon0\\snext0 "
           "heading "
           "1;}{\\s2\\li720\\fs22\\sbasedon0 List Body;}{\\s3\\qc\\i\\sbasedon2 Centred Body;}"
           "{\\*\\cs10\\additive Default Paragraph Font;}{\\*\\cs11\\ul\\cf2\\sbasedon10 Hyperlink;}"
           "{\\s4\\sbasedon5 Loop A;}{\\s5\\fs18\\sbasedon4 Loop B;}{\\s6\\tqr\\tx5000\\sbasedon0 Tabbed;}"
           "{\\*\\ts11\\tsrowd\\trgaph108 Normal Table;}}\r\n"
           "{\\*\\listtable"
           "{\\list\\listtemplateid1\\listhybrid"
           "{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\fi-"
           "360\\li720}"
           "{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext\\'02\\'01);}{\\levelnumbers\\'01;}\\fi-"
           "360\\li1440}"
           "{\\listlevel\\levelnfc2\\levelstartat1{\\leveltext\\'02\\'02.;}{\\levelnumbers\\'01;}\\fi-"
           "180\\li2160}"
           "\\listid100}"
           "{\\list\\listtemplateid2{\\listlevel\\levelnfc0\\levelstartat5{\\leveltext\\'02\\'00.;}\\fi-"
           "360\\li720}"
           "\\listid200}"
           "{\\list\\listtemplateid3{\\listlevel\\levelnfc3\\levelstartat1{\\leveltext\\'02\\'00.;}\\fi-"
           "360\\li720}"
           "{\\listlevel\\levelnfc0\\levelstartat1\\levellegal{\\leveltext\\'04\\'00.\\'01.;}\\fi-"
           "360\\li1440}"
           "{\\listlevel\\levelnfc0\\levelstartat1\\levelnorestart1{\\leveltext\\'03(\\'02);}\\fi-"
           "360\\li2160}"
           "\\listid300}"
           "{\\list\\listtemplateid4{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext\\'01\\u-3913 ?;}"
           "\\fi-360\\li720}\\listid400}}\r\n"
           "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}"
           "{\\listoverride\\listid200\\listoverridecount0\\ls2}{"
           "\\listoverride\\listid300\\listoverridecount0\\ls3}"
           "{\\listoverride\\listid100\\listoverridecount1{\\lfolevel\\listoverridestartat\\levelstartat3}"
           "\\ls4}"
           "{\\listoverride\\listid400\\listoverridecount0\\ls5}}\r\n" +
           body + "}";
}

// One line a paragraph: the marker the user sees, a tab, the text.
QStringList Shown(const QTextDocument& doc)
{
    QStringList lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    {
        const QString marker = RtfBlockProps::MarkerText(b);
        lines << (marker.isEmpty() ? b.text() : marker + "\t" + b.text());
    }
    return lines;
}

class RtfOtherPrograms : public ::testing::TestWithParam<Case>
{
};

std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    return RtfTest::CaseName(info.param.name);
}

// What the user sees and the round trip, for a document in the form given.
void ExpectReadAndKept(const QByteArray& rtf, const QStringList& shown)
{
    QTextDocument doc;
    RtfTest::Read(rtf, doc);
    EXPECT_EQ(RtfTest::Dump(doc).split('\n').join("\n").toStdString(), shown.join('\n').toStdString());
    EXPECT_EQ(RtfPlainText::FromRtf(rtf), RtfPlainText::FromDocument(doc));

    const QByteArray written = RtfWriter::Write(doc);
    QTextDocument back;
    RtfTest::Read(written, back);
    EXPECT_EQ(RtfTest::Dump(back).toStdString(), RtfTest::Dump(doc).toStdString()) << written.toStdString();
    EXPECT_EQ(Shown(back), Shown(doc));
    EXPECT_EQ(RtfWriter::Write(back), written);
}
} // namespace

TEST_P(RtfOtherPrograms, ReadAsShownAndKept)
{
    ExpectReadAndKept(Document(GetParam().body), GetParam().shown);
}

// Tables flatten to one paragraph a row, cells joined by tabs, in the format of
// the row's first cell, with a stop where each further cell's text stands.
const Case kTables[] = {
    {"cells without paragraph marks",
     "\\trowd\\trgaph108\\trleft-108\\cellx2000\\cellx4000\\cellx6000\\pard\\plain\\intbl\\qc\\f1\\fs20 "
     "A1\\cell"
     "\\pard\\intbl\\qr B1\\cell\\pard\\intbl\\qr C1\\cell\\row\r\n"
     "\\trowd\\trgaph108\\trleft-108\\cellx2000\\cellx4000\\cellx6000\\pard\\plain\\intbl\\f1\\fs20 "
     "A2\\cell\\cell "
     "C2\\cell\\row\r\n\\pard\\plain\\f1\\fs20 After\\par",
     {"{c li0 fi0 ri0 sb0 sa0 tx3892r tx5892r} \"A1\tB1\tC1\"(Arial 10)",
      "{l li0 fi0 ri0 sb0 sa0 tx2108 tx4108} \"A2\t\tC2\"(Arial 10)",
      "{l li0 fi0 ri0 sb0 sa0} \"After\"(Arial 10)"}},
    {"row properties repeated after the cells",
     "\\trowd \\irow0\\irowband0\\ts11\\trgaph108\\trleft-108\\cellx4428\\cellx8856\\pard\\plain "
     "\\ltrpar\\ql "
     "\\li0\\ri0\\widctlpar\\intbl\\wrapdefault\\f1\\fs20 {One\\cell }{Two\\cell }\\pard\\plain \\ltrpar\\ql "
     "\\li0\\ri0\\widctlpar\\intbl\\wrapdefault\\f1\\fs20 {\\trowd "
     "\\irow0\\irowband0\\ts11\\trgaph108\\trleft-108"
     "\\cellx4428\\cellx8856\\row }\\pard\\plain\\f1\\fs20 After\\par",
     {"{l li0 fi0 ri0 sb0 sa0 tx4536} \"One\tTwo\"(Arial 10)",
      "{l li0 fi0 ri0 sb0 sa0} \"After\"(Arial 10)"}},
    {"paragraph marks inside cells",
     "{\\trowd\\trgaph120\\cellx2880\\cellx5760\\intbl{{\\pard\\intbl\\ql\\sa0\\f0 "
     "First\\par}{\\pard\\intbl\\ql\\sa0"
     "\\f0 second\\par}\\cell}{{\\pard\\intbl\\qr\\sa0\\f0 9.50\\par}\\cell}\\intbl\\row}\r\n"
     "{\\trowd\\trgaph120\\cellx2880\\cellx5760\\intbl{{\\pard\\intbl\\qr\\sa0\\f0\\par}\\cell}{\\cell}"
     "\\intbl\\row}"
     "\r\n{\\pard\\ql\\sa180\\f0 Next\\par}",
     {"{l li0 fi0 ri0 sb0 sa0 tx5640r} \"First\u2028second\t9.50\"(Times New Roman 12)",
      "{r li0 fi0 ri0 sb0 sa0 tx3000} \"\t\"(Times New Roman 12)",
      "{l li0 fi0 ri0 sb0 sa180} \"Next\"(Times New Roman 12)"}},
    {"a table inside a cell",
     "\\trowd\\trgaph108\\cellx4000\\cellx8000\\pard\\plain\\intbl\\itap1\\f1\\fs20 Outer\\par\r\n"
     "\\pard\\intbl\\itap2 N1\\nestcell "
     "N2\\nestcell{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}"
     "{\\nonesttables\\par}\r\n\\pard\\intbl\\itap1 \\cell Right\\cell\\row\r\n",
     {"{l li0 fi0 ri0 sb0 sa0 tx4108} \"Outer\u2028N1\tN2\tRight\"(Arial 10)"}},
    {"a row cut short by the end of the text",
     "\\trowd\\cellx2000\\cellx4000\\pard\\plain\\intbl\\qc\\f1\\fs20 Cut\\cell\\pard\\intbl\\ql off",
     {"{c li0 fi0 ri0 sb0 sa0 tx2000} \"Cut\toff\"(Arial 10)"}},
};
INSTANTIATE_TEST_SUITE_P(Tables, RtfOtherPrograms, ::testing::ValuesIn(kTables), CaseName);

// Word processors keep floating pictures as shapes, the picture in the "pib" property.
const Case kShapes[] = {
    {"picture shape with a metafile result",
     "\\pard\\plain\\f1\\fs20 Before "
     "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright1500\\shpbottom1000\\shpwr3"
     "{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn fFlipH}{\\sv 0}}{\\sp{\\sn pib}{\\sv {\\pict\\picscalex100"
     "\\picscaley100\\picw53\\pich35\\picwgoal1500\\pichgoal1000\\pngblip %PNG%}}}}{\\shprslt\\par\\pard\\ql"
     "{\\pict\\picw53\\pich35\\picwgoal1500\\pichgoal1000\\wmetafile8 0100090000}\\par}} after\\par",
     {"{l li0 fi0 ri0 sb0 sa0} \"Before \"(Arial 10) <image 3x2 shown 1500x1000 8f5553a2> \" after\"(Arial "
      "10)"}},
    {"picture shape the reader cannot decode shows its result",
     "\\pard\\plain\\f1\\fs20 {\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv {\\pict\\emfblip 0100}}}}{\\shprslt "
     "{\\pict\\picwgoal300\\pichgoal300\\pngblip %PNG%}}}\\par",
     {"{l li0 fi0 ri0 sb0 sa0} <image 3x2 shown 300x300 8f5553a2>"}},
    {"fill pictures are not the shape's picture",
     "\\pard\\plain\\f1\\fs20 {\\shp{\\*\\shpinst{\\sp{\\sn fillBlip}{\\sv {\\pict\\pngblip %PNG%}}}"
     "{\\shptxt box text\\par}}{\\shprslt {\\f1\\fs20 [box]}}}\\par",
     {"{l li0 fi0 ri0 sb0 sa0} \"[box]\"(Arial 10)"}},
    {"inline picture with its own shape properties",
     "\\pard\\plain\\f1\\fs20 x{\\*\\shppict{\\pict{\\*\\picprop\\shplid1025{\\sp{\\sn shapeType}{\\sv 75}}"
     "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip 00}}}}\\picwgoal600\\pichgoal400\\pngblip %PNG%}}"
     "{\\nonshppict{\\pict\\picwgoal600\\pichgoal400\\wmetafile8 0100}}y\\par",
     {"{l li0 fi0 ri0 sb0 sa0} \"x\"(Arial 10) <image 3x2 shown 600x400 8f5553a2> \"y\"(Arial 10)"}},
};
INSTANTIATE_TEST_SUITE_P(Shapes, RtfOtherPrograms, ::testing::ValuesIn(kShapes), CaseName);

// Tab stops by kind; leaders and bar tabs have no Qt form and are left out.
const Case kTabs[] = {
    {"right, centre and decimal stops",
     "\\pard\\plain\\tqr\\tx4000\\tqc\\tx6000\\tqdec\\tx8000\\tx9000\\tldot\\tqr\\tx10000\\f1\\fs20 "
     "a\\tab b\\tab c\\tab d\\tab e\\par",
     {"{l li0 fi0 ri0 sb0 sa0 tx4000r tx6000c tx8000d tx9000 tx10000r} \"a\tb\tc\td\te\"(Arial 10)"}},
    {"a bar tab is no stop",
     "\\pard\\plain\\tqr\\tb3000\\tx5000\\f1\\fs20 a\\tab b\\par",
     {"{l li0 fi0 ri0 sb0 sa0 tx5000} \"a\tb\"(Arial 10)"}},
};
INSTANTIATE_TEST_SUITE_P(Tabs, RtfOtherPrograms, ::testing::ValuesIn(kTabs), CaseName);

// Underlines as Qt can draw them (double and thick lines show single), capitals,
// paragraph shading.
const Case kCharacterKinds[] = {
    {"underline kinds",
     "\\pard\\plain\\f1\\fs20 \\ul single\\ulnone  \\uld dotted\\ulnone  \\uldb double\\ulnone  \\ulwave "
     "wave\\ul0 "
     " \\uldash dash\\ulnone  \\uldashd dd\\ulnone  \\uldashdd ddd\\ulnone  \\ulth thick\\ulnone  \\ulhwave "
     "heavy\\ulnone\\par",
     {"{l li0 fi0 ri0 sb0 sa0} \"single\"(Arial 10 u) \" \"(Arial 10) \"dotted\"(Arial 10 u-dot) \" \"(Arial "
      "10) "
      "\"double\"(Arial 10 u) \" \"(Arial 10) \"wave\"(Arial 10 u-wave) \" \"(Arial 10) \"dash\"(Arial 10 "
      "u-dash) "
      "\" \"(Arial 10) \"dd\"(Arial 10 u-dashdot) \" \"(Arial 10) \"ddd\"(Arial 10 u-dashdotdot) \" \"(Arial "
      "10) "
      "\"thick\"(Arial 10 u) \" \"(Arial 10) \"heavy\"(Arial 10 u-wave)"}},
    {"word underline leaves the spaces plain",
     "\\pard\\plain\\f1\\fs20 \\ulw two  words\\ulw0  end\\par",
     {"{l li0 fi0 ri0 sb0 sa0} \"two\"(Arial 10 u) \"  \"(Arial 10) \"words\"(Arial 10 u) \" end\"(Arial "
      "10)"}},
    {"capitals",
     "\\pard\\plain\\f1\\fs20 \\scaps Small Caps\\scaps0  \\caps all\\caps0  {\\scaps\\b x}y\\par",
     {"{l li0 fi0 ri0 sb0 sa0} \"Small Caps\"(Arial 10 smallcaps) \" \"(Arial 10) \"all\"(Arial 10 caps) \" "
      "\"(Arial 10) \"x\"(Arial 10 b smallcaps) \"y\"(Arial 10)"}},
    {"paragraph shading",
     "\\pard\\plain\\cbpat3\\f1\\fs20 shaded\\par\\pard\\plain\\f1\\fs20 plain\\par",
     {"{l li0 fi0 ri0 sb0 sa0 bg#d9d9d9} \"shaded\"(Arial 10)",
      "{l li0 fi0 ri0 sb0 sa0} \"plain\"(Arial 10)"}},
};
INSTANTIATE_TEST_SUITE_P(CharacterKinds, RtfOtherPrograms, ::testing::ValuesIn(kCharacterKinds), CaseName);

// Paragraphs take what their style gives them, through the styles it is based on.
const Case kStyles[] = {
    {"paragraph styles",
     "\\pard\\plain\\s1 Heading\\par\\pard\\plain\\s2 Eleven\\par\\pard\\plain\\s3 Centred {\\cs11 link} "
     "text\\par\\pard\\plain\\s2\\fs28 Own size\\par",
     {"{l li0 fi0 ri0 sb240 sa60} \"Heading\"(Arial 16 b)",
      "{l li720 fi0 ri0 sb0 sa0} \"Eleven\"(Times New Roman 11)",
      "{c li720 fi0 ri0 sb0 sa0} \"Centred \"(Times New Roman 11 i) \"link\"(Times New Roman 11 i u "
      "fg#0000ff) \" "
      "text\"(Times New Roman 11 i)",
      "{l li720 fi0 ri0 sb0 sa0} \"Own size\"(Times New Roman 14)"}},
    {"styles based on each other in a loop, and unknown styles",
     "\\pard\\plain\\s4 Loop\\par\\pard\\plain\\s9 Unknown\\par",
     {"{l li0 fi0 ri0 sb0 sa0} \"Loop\"(Times New Roman 9)",
      "{l li0 fi0 ri0 sb0 sa0} \"Unknown\"(Times New Roman 12)"}},
    {"tab stops from a style",
     "\\pard\\plain\\s6 a\\tab b\\par",
     {"{l li0 fi0 ri0 sb0 sa0 tx5000r} \"a\tb\"(Times New Roman 12)"}},
    {"document defaults",
     "{\\*\\defchp \\f1\\fs22}{\\*\\defpap \\sa200}Start\\par\\pard\\plain Default\\par\\pard\\plain\\s2 "
     "Styled\\par",
     {"{l li0 fi0 ri0 sb0 sa200} \"Start\"(Arial 11)", "{l li0 fi0 ri0 sb0 sa200} \"Default\"(Arial 11)",
      "{l li720 fi0 ri0 sb0 sa200} \"Styled\"(Times New Roman 11)"}},
};
INSTANTIATE_TEST_SUITE_P(Styles, RtfOtherPrograms, ::testing::ValuesIn(kStyles), CaseName);

// Word-processor lists count per list and level; each item keeps the number it shows.
class RtfOtherProgramsLists : public ::testing::TestWithParam<Case>
{
};

TEST_P(RtfOtherProgramsLists, NumberedAsTheDocumentCounts)
{
    const QByteArray rtf = Document(GetParam().body);
    QTextDocument doc;
    RtfTest::Read(rtf, doc);
    EXPECT_EQ(Shown(doc), GetParam().shown);
    EXPECT_EQ(RtfPlainText::FromRtf(rtf), RtfPlainText::FromDocument(doc));

    const QByteArray written = RtfWriter::Write(doc);
    QTextDocument back;
    RtfTest::Read(written, back);
    EXPECT_EQ(Shown(back), GetParam().shown) << written.toStdString();
    EXPECT_EQ(RtfTest::Dump(back).toStdString(), RtfTest::Dump(doc).toStdString());
    EXPECT_EQ(RtfWriter::Write(back), written);
}

#define ITEM(ls, level, indent, text)                                                                        \
    "\\pard\\plain\\ls" #ls "\\ilvl" #level "\\fi-360\\li" #indent " " text "\\par"

const Case kLists[] = {
    {"items after a nested list go on counting",
     ITEM(1, 0, 720, "one") ITEM(1, 0, 720, "two") ITEM(1, 1, 1440, "sub a") ITEM(1, 1, 1440, "sub b")
         ITEM(1, 2, 2160, "deeper") ITEM(1, 1, 1440, "sub c") ITEM(1, 0, 720, "three")
             ITEM(1, 1, 1440, "sub again"),
     {"1.\tone", "2.\ttwo", "a)\tsub a", "b)\tsub b", "i.\tdeeper", "c)\tsub c", "3.\tthree",
      "a)\tsub again"}},
    {"items after an interrupting paragraph go on counting",
     ITEM(2, 0, 720, "five") ITEM(2, 0, 720, "six")
         ITEM(2, 0, 720, "seven") "\\pard\\plain Between\\par" ITEM(2, 0, 720, "eight"),
     {"5.\tfive", "6.\tsix", "7.\tseven", "Between", "8.\teight"}},
    {"lists count apart, an override restarts",
     ITEM(1, 0, 720, "one") ITEM(2, 0, 720, "five") ITEM(1, 0, 720, "two") ITEM(4, 0, 720, "three")
         ITEM(4, 0, 720, "four"),
     {"1.\tone", "5.\tfive", "2.\ttwo", "3.\tthree", "4.\tfour"}},
    {"numbers of higher levels in the text",
     ITEM(3, 0, 720, "A") ITEM(3, 1, 1440, "A1") ITEM(3, 2, 2160, "x") ITEM(3, 1, 1440, "A2")
         ITEM(3, 0, 720, "B") ITEM(3, 1, 1440, "B1") ITEM(3, 2, 2160, "y"),
     {"A.\tA", "1.1.\tA1", "(1)\tx", "1.2.\tA2", "B.\tB", "2.1.\tB1", "(2)\ty"}},
    {"bullets",
     ITEM(5, 0, 720, "dot") ITEM(5, 0, 720, "dot") ITEM(1, 0, 720, "one"),
     {"\u2022\tdot", "\u2022\tdot", "1.\tone"}},
    {"unknown lists and levels beyond the list",
     ITEM(7, 0, 720, "no list") ITEM(2, 5, 720, "five") ITEM(2, 8, 720, "six"),
     {"no list", "5.\tfive", "6.\tsix"}},
};
INSTANTIATE_TEST_SUITE_P(Lists, RtfOtherProgramsLists, ::testing::ValuesIn(kLists), CaseName);

// A document converter's tables, lists and links, made here from Markdown.
TEST(RtfOtherPrograms, DocumentConverterOutput)
{
    const QString pandoc = QStandardPaths::findExecutable("pandoc");
    if (pandoc.isEmpty())
        GTEST_SKIP() << "pandoc is not installed";
    QProcess process;
    process.start(pandoc, {"-s", "-f", "markdown", "-t", "rtf",
                           TestSupport::SourceDir() + "/tests/fixtures/rtf/pandoc/tables.md"});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QByteArray rtf = process.readAllStandardOutput();
    ExpectReadAndKept(
        rtf,
        {"{l li0 fi0 ri0 sb0 sa180} \"Prices as listed.\"(Helvetica 12)",
         "{l li0 fi0 ri0 sb0 sa0 tx4320c tx8520r} \"Name\tYear\tPrice\"(Helvetica 12)",
         "{l li0 fi0 ri0 sb0 sa0 tx4320c tx8520r} \"Alpha\t1998\t12.50\"(Helvetica 12)",
         "{l li0 fi0 ri0 sb0 sa0 tx3000 tx8520r} \"Beta\t\t3.00\"(Helvetica 12)",
         "{l li0 fi0 ri0 sb0 sa180} (Helvetica 12)",
         "{l li0 fi0 ri0 sb0 sa0 tx2640} \"Source\tPages\"(Helvetica 12)",
         "{l li0 fi0 ri0 sb0 sa180 tx2640} \"First paragraph.\u2028Second paragraph.\t12\u201314\"(Helvetica "
         "12)",
         "{l li0 fi0 ri0 sb0 sa180} (Helvetica 12)",
         "{l li360 fi-360 ri0 sb0 sa0 tx360} \"1.\tone\"(Helvetica 12)",
         "{l li360 fi-360 ri0 sb0 sa0 tx360} \"2.\ttwo\"(Helvetica 12)",
         "{l li720 fi-360 ri0 sb0 sa180 tx360} \"a.\tsub\"(Helvetica 12)",
         "{l li360 fi-360 ri0 sb0 sa180 tx360} \"3.\tthree\"(Helvetica 12)",
         "{l li0 fi0 ri0 sb0 sa180} \"See \"(Helvetica 12) \"the site\"(Helvetica 12 u) \" for \"(Helvetica "
         "12) \"more\"(Helvetica 12 i) \".\"(Helvetica 12)"});
}
