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
// One row of a parameter table. The body is RTF without header or closing brace, which Document
// adds. The meaning of the expected lines depends on the fixture: RtfOtherPrograms compares them
// with Dump, which includes formats, and RtfOtherProgramsLists with Shown, which has markers and
// text.
struct Case
{
    // Becomes part of the test's name, so it must differ from the other names in the same table.
    const char* name;
    QByteArray body;   // the document's text, after the header below
    QStringList shown; // a Dump line a paragraph; for lists, the Shown lines
};

// Draws a 3 by 2 picture in one colour and returns it as the hex digits a \pict group holds. The
// 3x2 in the expected image entries is this size in pixels.
QByteArray PngHex()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    QByteArray data;
    QBuffer buffer(&data);
    // The buffer has to be open before save, and the format is named because there is no file name
    // to take it from.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return data.toHex();
}

// The tables a word processor writes before the text.
QByteArray Document(QByteArray body)
{
    // The body is a copy, so the case keeps its placeholder. Bodies without %PNG% pass through
    // unchanged.
    body.replace("%PNG%", PngHex());
    // Cases refer to these tables by number, so a change here shifts their expected lines. Colour
    // 0 is the empty entry, so \cf2 is blue and \cbpat3 the grey 217, d9 in hex. Style 2 builds on
    // 0 and style 3 on 2, while 4 and 5 are based on each other. \ls1 and \ls4 both use list 100,
    // \ls4 with its start changed to 3; \ls2 uses list 200, which starts at 5. \ls7 has no entry,
    // and the case about unknown lists relies on that.
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
           "{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fmodern\\fcharset0 Courier New;}"
           "{\\f3\\froman\\fcharset2 Symbol;}{\\f4\\fnil\\fcharset2 Wingdings;}}\r\n"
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
           "\\fi-360\\li720}\\listid400}"
           // Bullets by level as word processors write them: Symbol's bullet, "o" in
           // Courier New, Wingdings' small square; then as a mac writes them.
           "{\\list\\listtemplateid5\\listhybrid"
           "{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext\\'01\\u-3913 ?;}{\\levelnumbers;}\\f3\\fbias0"
           "\\fi-360\\li720}"
           "{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext\\'01o;}{\\levelnumbers;}\\f2\\fbias0"
           "\\fi-360\\li1440}"
           "{\\listlevel\\levelnfc23\\levelstartat1{\\leveltext\\'01\\u-3929 ?;}{\\levelnumbers;}\\f4\\fbias0"
           "\\fi-360\\li2160}\\listid500}"
           "{\\list\\listtemplateid6\\listhybrid"
           "{\\listlevel\\levelnfc23\\levelnfcn23\\leveljc0\\levelstartat1{\\*\\levelmarker \\{circle\\}}"
           "{\\leveltext\\leveltemplateid601\\'01\\uc0\\u9702 ;}{\\levelnumbers;}\\fi-360\\li720\\lin720 }"
           "{\\listlevel\\levelnfc23\\levelnfcn23\\leveljc0\\levelstartat1{\\*\\levelmarker \\{square\\}}"
           "{\\leveltext\\leveltemplateid602\\'01\\uc0\\u9642 ;}{\\levelnumbers;}\\fi-360\\li1440\\lin1440 }"
           "\\listid600}}\r\n"
           "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}"
           "{\\listoverride\\listid200\\listoverridecount0\\ls2}{"
           "\\listoverride\\listid300\\listoverridecount0\\ls3}"
           "{\\listoverride\\listid100\\listoverridecount1{\\lfolevel\\listoverridestartat\\levelstartat3}"
           "\\ls4}"
           "{\\listoverride\\listid400\\listoverridecount0\\ls5}"
           "{\\listoverride\\listid500\\listoverridecount0\\ls6}{"
           "\\listoverride\\listid600\\listoverridecount0\\ls8}}"
           "\r\n" +
           body + "}";
}

// One line a paragraph: the marker the user sees, a tab, the text.
QStringList Shown(const QTextDocument& doc)
{
    QStringList lines;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    {
        // The marker isn't part of the block's text. MarkerText works it out from the block's list
        // properties and the run of items before it, so a wrong start in one item also shows in
        // those after it.
        const QString marker = RtfBlockProps::MarkerText(b);
        // A paragraph outside a list gives its bare text without a tab, which tells "Between"
        // apart from an item.
        lines << (marker.isEmpty() ? b.text() : marker + "\t" + b.text());
    }
    return lines;
}

class RtfOtherPrograms : public ::testing::TestWithParam<Case>
{
};

// GoogleTest takes only letters, digits and underscores in a parameter's name and wants no
// duplicates, while the cases are named with spaces and commas.
std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    return RtfTest::CaseName(info.param.name);
}

// What the user sees and the round trip, for a document in the form given.
void ExpectReadAndKept(const QByteArray& rtf, const QStringList& shown)
{
    // First the reading is held against the expected lines, then writing and reading again against
    // the first reading. If the first comparison fails, the later ones only say whether the wrong
    // result is stable.
    QTextDocument doc;
    RtfTest::Read(rtf, doc);
    EXPECT_EQ(RtfTest::Dump(doc).split('\n').join("\n").toStdString(), shown.join('\n').toStdString());
    // Plain text can be taken straight from the RTF or from the document read from it, and the two
    // ways must agree, also on row tabs, skipped groups and field results.
    EXPECT_EQ(RtfPlainText::FromRtf(rtf), RtfPlainText::FromDocument(doc));

    const QByteArray written = RtfWriter::Write(doc);
    QTextDocument back;
    RtfTest::Read(written, back);
    // Compared with the first reading, not with the expected lines, so this fails only for what
    // the writer loses or the reader misses in the writer's own form.
    EXPECT_EQ(RtfTest::Dump(back).toStdString(), RtfTest::Dump(doc).toStdString()) << written.toStdString();
    EXPECT_EQ(Shown(back), Shown(doc));
    // Writing what was read back must give the same bytes, so a note opened and saved repeatedly
    // doesn't drift.
    EXPECT_EQ(RtfWriter::Write(back), written);
}
} // namespace

// Runs once for each row of the tables instantiated below with this fixture. A new kind of
// document needs only a new row, or a new table with its own INSTANTIATE line.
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
// Stops are measured from the margin, not from the row's left edge. A left cell's stop is the
// cell's left edge plus the gap, 2000 + 108 = 2108; a right-aligned cell's is its right edge less
// the gap, 4000 - 108 = 3892r. An empty cell still gets its tab. A \par between two paragraphs of
// a cell becomes a line separator (U+2028), and one just before \cell vanishes. Repeated row
// properties don't double the stops. Nested cells add tabs but no stops, and a row without \row is
// closed by the end of the text.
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
// A "pib" picture that can be decoded replaces the whole \shprslt, so the \par marks in the first
// result don't split the paragraph. The EMF picture can't be decoded, so that shape falls back to
// its result at 300x300. With "fillBlip" neither the fill nor the \shptxt text is shown, only the
// result. In the inline case the "pib" nested in \picprop must not displace the picture around it,
// and \nonshppict is skipped, or the picture would appear twice.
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
// A kind such as \tqr holds for the next stop only: after \tqdec\tx8000 the stop at 9000 is a left
// one again, shown without a letter. The \tldot before 10000 leaves no trace. In the second case
// the bar tab at 3000 uses up the \tqr, so 5000 is not right-aligned.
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
// "Centred" gets its indent of 720 and its 11 points from style 2, through style 3, and the
// character style adds underline and blue on top. Sizes are in half points: a direct \fs28 beats
// the style's 22 and gives 14. In the loop, style 4 still finds \fs18 in style 5, and the search
// has to end there. The unknown style 9 leaves the defaults. \defchp and \defpap also hold before
// the first \pard, but "Styled" is in Times New Roman because Normal names a font, while the space
// after still comes from \defpap.
INSTANTIATE_TEST_SUITE_P(Styles, RtfOtherPrograms, ::testing::ValuesIn(kStyles), CaseName);

// Word-processor lists count per list and level; each item keeps the number it shows.
class RtfOtherProgramsLists : public ::testing::TestWithParam<Case>
{
};

// The same round trip as ExpectReadAndKept, but the expected lines hold markers instead of
// formats. The formats are therefore only compared between the two readings.
TEST_P(RtfOtherProgramsLists, NumberedAsTheDocumentCounts)
{
    const QByteArray rtf = Document(GetParam().body);
    QTextDocument doc;
    RtfTest::Read(rtf, doc);
    // MarkerText starts a new count after a paragraph without numbering, so the reader must give
    // "eight" a start of its own: 8 after "Between", not the list's 5.
    EXPECT_EQ(Shown(doc), GetParam().shown);
    EXPECT_EQ(RtfPlainText::FromRtf(rtf), RtfPlainText::FromDocument(doc));

    const QByteArray written = RtfWriter::Write(doc);
    QTextDocument back;
    RtfTest::Read(written, back);
    EXPECT_EQ(Shown(back), GetParam().shown) << written.toStdString();
    EXPECT_EQ(RtfTest::Dump(back).toStdString(), RtfTest::Dump(doc).toStdString());
    EXPECT_EQ(RtfWriter::Write(back), written);
}

// The arguments are turned into strings and join with the neighbouring literals, so several ITEMs
// in a row make one body and need no commas. The space after the indent ends the control word;
// without it the text would run into \li720. The text has to be a string literal.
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

// A document converter's output, made here from Markdown.
QByteArray Converted(const QString& markdown)
{
    const QString pandoc = QStandardPaths::findExecutable("pandoc");
    // The test skips before it gets here without pandoc; the empty result covers other callers.
    if (pandoc.isEmpty())
        return QByteArray();
    const QString folder = TestSupport::SourceDir() + "/tests/fixtures/rtf/pandoc";
    QProcess process;
    // -s asks for a complete document with its own header, so the output must not go through
    // Document. The resource path lets pandoc find pictures that the Markdown names relative to
    // its folder.
    process.start(
        pandoc, {"-s", "-f", "markdown", "-t", "rtf", "--resource-path=" + folder, folder + "/" + markdown});
    EXPECT_TRUE(process.waitForFinished(30000));
    // pandoc's error text goes into the failure message, since what follows would only show an
    // empty or partial document.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// A plain TEST can share the suite name with the TEST_P above, because instantiated suites carry a
// prefix, as in Tables/RtfOtherPrograms.
TEST(RtfOtherPrograms, DocumentConverterOutput)
{
    // Skipping has to happen in the test body: GTEST_SKIP returns from the function it stands in.
    if (QStandardPaths::findExecutable("pandoc").isEmpty())
        GTEST_SKIP() << "pandoc is not installed";
    // The row "Beta" has an empty middle cell and so a left stop at 3000, where the other rows
    // have a centred one at 4320. The cell with two paragraphs is joined by a line separator, as
    // in the Tables cases. List numbers here are part of the text, followed by a tab to a stop at
    // 360, so they appear in the Dump lines and must not gain a second marker.
    ExpectReadAndKept(
        Converted("tables.md"),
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
         "{l li0 fi0 ri0 sb0 sa180} \"See \"(Helvetica 12) \"the site\"(Helvetica 12 u "
         "link=http://example.com/) "
         "\" for \"(Helvetica 12) \"more\"(Helvetica 12 i) \".\"(Helvetica 12)"});
    // Headings, links and a picture of a given size.
    ExpectReadAndKept(Converted("links.md"),
                      {"{l li0 fi0 ri0 sb0 sa180} \"Findings\"(Helvetica 18 b)",
                       "{l li0 fi0 ri0 sb0 sa180} \"Method\"(Helvetica 16 b)",
                       "{l li0 fi0 ri0 sb0 sa180} \"Read \"(Helvetica 12) \"the report\"(Helvetica 12 u "
                       "link=https://example.com/report?id=7&lang=en) \" or write to \"(Helvetica 12) "
                       "\"me@example.org\"(Helvetica "
                       "12 u link=mailto:me@example.org) \".\"(Helvetica 12)",
                       "{l li0 fi0 ri0 sb0 sa180} <image 3x2 shown 2880x1440 8f5553a2>"});
}

// Link fields keep their address on the text of their result, as the note shows
// and opens links; other fields and links within the document stay text.
const Case kLinks[] = {
    {"word processor link with its binary data",
     "\\pard\\plain\\f1\\fs20 Visit {\\field{\\*\\fldinst {\\rtlch\\fcs1 \\af1 \\ltrch\\fcs0 \\insrsid1  "
     "HYPERLINK "
     "\"https://example.com/a?b=1&c=2\" }{\\rtlch\\fcs1 \\af1 \\ltrch\\fcs0 \\insrsid1 {\\*\\datafield "
     "00d0c9ea79f9bace118c8200aa004ba90b02000000170000001e00000068007400740070003a002f002f00}}}"
     "{\\fldrslt {\\rtlch\\fcs1 \\af1 \\ltrch\\fcs0 \\cs11\\ul\\cf2\\insrsid1 the site}}} now.\\par",
     {"{l li0 fi0 ri0 sb0 sa0} \"Visit \"(Arial 10) \"the site\"(Arial 10 u fg#0000ff "
      "link=https://example.com/a?b=1&c=2) \" now.\"(Arial 10)"}},
    {"pasted web link to a place in a page, with a tip and a target",
     "\\pard\\plain\\f1\\fs20 {\\field\\fldedit{\\*\\fldinst HYPERLINK \"https://example.com/doc\" \\\\l "
     "\"part2\" \\\\o \"Read on\" \\\\t \"_blank\"}{\\fldrslt {\\cs11\\ul\\cf2 part two}}}\\par",
     {"{l li0 fi0 ri0 sb0 sa0} \"part two\"(Arial 10 u fg#0000ff link=https://example.com/doc#part2)"}},
    {"document converter mail link",
     "{\\pard \\ql \\f1 \\sa180 \\li0 \\fi0 Write to {\\field{\\*\\fldinst{HYPERLINK "
     "\"mailto:me@example.org\"}}{\\fldrslt{\\ul\r\nme@example.org\r\n}}}\r\n.\\par}",
     {"{l li0 fi0 ri0 sb0 sa180} \"Write to \"(Arial 12) \"me@example.org\"(Arial 12 u "
      "link=mailto:me@example.org) \".\"(Arial 12)"}},
    {"mac link with characters beyond ASCII",
     "\\pard\\plain\\f1\\fs20 {\\field{\\*\\fldinst{HYPERLINK \"https://example.com/caf\\'e9\"}}{\\fldrslt "
     "\\cf2 \\ul \\ulc2 caf\\'e9}}\\par",
     {"{l li0 fi0 ri0 sb0 sa0} \"caf\u00e9\"(Arial 10 u fg#0000ff link=https://example.com/caf\u00e9)"}},
    {"quotes and backslashes in an address",
     "\\pard\\plain\\f1\\fs20 {\\field{\\*\\fldinst HYPERLINK "
     "\"https://example.com/q?\\\\\"x\\\\\"&p=a\\\\\\\\b\"}"
     "{\\fldrslt odd}}\\par",
     {"{l li0 fi0 ri0 sb0 sa0} \"odd\"(Arial 10 link=https://example.com/q?\"x\"&p=a\\b)"}},
    {"a field inside a link's result belongs to the link",
     "\\pard\\plain\\f1\\fs20 {\\field{\\*\\fldinst HYPERLINK \"https://a.example/\"}{\\fldrslt see page "
     "{\\field{\\*\\fldinst PAGE}{\\fldrslt 4}}}} after\\par",
     {"{l li0 fi0 ri0 sb0 sa0} \"see page 4\"(Arial 10 link=https://a.example/) \" after\"(Arial 10)"}},
    {"other fields and links within the document stay text",
     "\\pard\\plain\\f1\\fs20 {\\field{\\*\\fldinst { PAGE }}{\\fldrslt {3}}} {\\field{\\*\\fldinst "
     "HYPERLINK "
     "\\\\l \"_Toc1\"}{\\fldrslt {Contents}}} {\\field{\\*\\fldinst HYPERLINK \"https://x.example/\"}}\\par",
     {"{l li0 fi0 ri0 sb0 sa0} \"3 Contents \"(Arial 10)"}},
};
INSTANTIATE_TEST_SUITE_P(Links, RtfOtherPrograms, ::testing::ValuesIn(kLinks), CaseName);

// Headings as converters and word processors write them: size and weight as formats.
const Case kHeadings[] = {
    {"document converter headings",
     "{\\pard \\ql \\f1 \\sa180 \\li0 \\fi0 \\outlinelevel0 \\b \\fs36 Heading One\\par}\r\n"
     "{\\pard \\ql \\f1 \\sa180 \\li0 \\fi0 \\outlinelevel1 \\b \\fs32 Sub heading\\par}",
     {"{l li0 fi0 ri0 sb0 sa180} \"Heading One\"(Arial 18 b)",
      "{l li0 fi0 ri0 sb0 sa180} \"Sub heading\"(Arial 16 b)"}},
    {"word processor heading style with its character twins",
     "\\pard\\plain \\ltrpar\\s1\\ql \\li0\\ri0\\sb240\\sa60\\keepn\\widctlpar\\outlinelevel0 \\rtlch\\fcs1 "
     "\\ab\\af1\\afs32 \\ltrch\\fcs0 {\\rtlch\\fcs1 \\af1 \\ltrch\\fcs0 \\insrsid1 Findings}\\par",
     {"{l li0 fi0 ri0 sb240 sa60} \"Findings\"(Arial 16 b)"}},
};
// The outline level leaves no trace; a heading is its size and weight, \fs36 being 18 points. In
// the second case the paragraph gives only the twins \afs32 and \ab, so 16 points and bold come
// from \fs32 and \b in style 1.
INSTANTIATE_TEST_SUITE_P(Headings, RtfOtherPrograms, ::testing::ValuesIn(kHeadings), CaseName);

// Pictures are shown at their goal size times their scale; a floating picture
// at the size of its shape.
const Case kPictures[] = {
    {"word processor picture scaled to half",
     "\\pard\\plain\\f1\\fs20 {\\*\\shppict{\\pict{\\*\\picprop\\shplid1025{\\sp{\\sn shapeType}{\\sv 75}}}"
     "\\picscalex50\\picscaley50\\piccropl0\\piccropr0\\piccropt0\\piccropb0\\picw1058\\pich706\\picwgoal1200"
     "\\pichgoal800\\pngblip\\bliptag1{\\*\\blipuid 00}%PNG%}}{\\nonshppict{\\pict\\picscalex50\\picscaley50"
     "\\picw1058\\pich706\\picwgoal1200\\pichgoal800\\wmetafile8 0100}}\\par",
     {"{l li0 fi0 ri0 sb0 sa0} <image 3x2 shown 600x400 8f5553a2>"}},
    {"floating picture enlarged in its shape",
     "\\pard\\plain\\f1\\fs20 {\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright2400\\shpbottom1600\\shpwr3"
     "{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv {\\pict\\picscalex100\\picscaley100\\picw53\\pich35"
     "\\picwgoal1200\\pichgoal800\\pngblip %PNG%}}}}{\\shprslt {\\pict\\picscalex200\\picscaley200"
     "\\picwgoal1200\\pichgoal800\\wmetafile8 0100}}}\\par",
     {"{l li0 fi0 ri0 sb0 sa0} <image 3x2 shown 2400x1600 8f5553a2>"}},
    {"document converter picture of a given width",
     "{\\pard \\ql \\f1 \\sa180 \\li0 \\fi0 {\\pict\\pngblip\\picw3\\pich2\\picwgoal2880\\pichgoal1920 "
     "%PNG%}\\par}",
     {"{l li0 fi0 ri0 sb0 sa180} <image 3x2 shown 2880x1920 8f5553a2>"}},
    {"office suite picture enlarged by half",
     "\\pard\\plain\\f1\\fs20 {\\*\\shppict{\\pict\\picscalex150\\picscaley150\\piccropl0\\piccropr0"
     "\\piccropt0\\piccropb0\\picw79\\pich53\\picwgoal600\\pichgoal400\\pngblip %PNG%}}\\par",
     {"{l li0 fi0 ri0 sb0 sa0} <image 3x2 shown 900x600 8f5553a2>"}},
};
// 1200x800 at 50 percent is 600x400, and 600x400 at 150 is 900x600. The \picw and \pich values
// don't count, and without a scale the goal size stands. The floating picture has a goal of
// 1200x800 at 100 percent, but its shape spans 2400x1600, and the shape wins.
INSTANTIATE_TEST_SUITE_P(Pictures, RtfOtherPrograms, ::testing::ValuesIn(kPictures), CaseName);

// A flattened row takes the alignment of its first cell, whichever way it was given.
const Case kRowAlignment[] = {
    {"word processor row, the mark of each cell inside a group",
     "\\ltrrow\\trowd \\irow0\\irowband0\\ltrrow\\ts11\\trgaph108\\trleft-108\\cellx4513\\clvertalt"
     "\\cellx9134\\pard\\plain \\ltrpar\\qc \\li0\\ri0\\widctlpar\\intbl\\wrapdefault \\f1\\fs20 {\\insrsid1 "
     "Centre}{\\insrsid1 \\cell }\\pard \\ltrpar\\qr \\li0\\ri0\\widctlpar\\intbl\\wrapdefault {Right\\cell }"
     "\\pard\\plain \\ltrpar\\ql \\li0\\ri0\\sa160\\widctlpar\\intbl\\wrapdefault {\\insrsid1 \\trowd "
     "\\irow0\\irowband0\\ltrrow\\ts11\\trgaph108\\trleft-108\\cellx4513\\clvertalt\\cellx9134\\row }"
     "\\pard\\plain\\f1\\fs20 after\\par",
     {"{c li0 fi0 ri0 sb0 sa0 tx9026r} \"Centre\tRight\"(Arial 10)",
      "{l li0 fi0 ri0 sb0 sa0} \"after\"(Arial 10)"}},
    {"office suite row aligned by a style",
     "\\trowd\\trql\\trleft-55\\ltrrow\\trpaddft3\\trpaddt55\\cellx4819\\cellx9638\\pgndec\\pard\\plain "
     "\\s3\\intbl\\rtlch\\af6\\ltrch\\loch\\f1\\fs20 A\\cell\\pard\\plain "
     "\\s0\\intbl\\ql\\ltrpar\\loch\\f1\\fs20 "
     "B\\cell\\row\\pard\\pard\\plain \\s0\\f1\\fs20 after\\par",
     {"{c li720 fi0 ri0 sb0 sa0 tx4819} \"A\"(Arial 10 i) \"\tB\"(Arial 10)",
      "{l li0 fi0 ri0 sb0 sa0} \"after\"(Arial 10)"}},
    {"mac row",
     "\\itap1\\trowd \\taflags1 \\trgaph108\\trleft-108 \\clvertalc \\clshdrawnil "
     "\\clwWidth2000\\clftsWidth3 "
     "\\clpadl100 \\clpadr100 \\gaph\\cellx4320\r\n\\clvertalc \\clshdrawnil \\gaph\\cellx8640\r\n"
     "\\pard\\intbl\\itap1\\pardeftab720\\qr\\partightenfactor0\r\n\r\n\\f1\\fs20 \\cf0 12.50\\cell \r\n"
     "\\pard\\intbl\\itap1\\pardeftab720\\qc\\partightenfactor0\r\n\\cf0 Mid\\cell \\lastrow\\row\r\n"
     "\\pard\\pardeftab720\\partightenfactor0\r\n\\cf0 after\\\r\n",
     {"{r li0 fi0 ri0 sb0 sa0 tx6480c} \"12.50\tMid\"(Arial 10)",
      "{l li0 fi0 ri0 sb0 sa0} \"after\"(Arial 10)"}},
};
// In the first case the \ql and \sa160 before \row belong to the row's end and don't change the
// row, which keeps \qc and no space after. The office suite row takes its centring, italics and
// indent of 720 from style 3, and "B" stays upright because it has style 0; without \trgaph the
// stop is the bare cell edge, 4819. A centred cell's stop lies midway between its edges: (4320 +
// 8640) / 2 = 6480c. In the mac text a backslash before the line break ends the paragraph.
INSTANTIATE_TEST_SUITE_P(RowAlignment, RtfOtherPrograms, ::testing::ValuesIn(kRowAlignment), CaseName);

// Bullets keep their glyph; a list goes on counting after the paragraphs between
// its items, also where a \pn group for older readers stands beside its \ls.
const Case kListKinds[] = {
    {"word processor bullets by level",
     ITEM(6, 0, 720, "disc") ITEM(6, 1, 1440, "circle") ITEM(6, 2, 2160, "square"),
     {"\u2022\tdisc", "\u25e6\tcircle", "\u25aa\tsquare"}},
    {"mac bullets",
     ITEM(8, 0, 720, "circle") ITEM(8, 1, 1440, "square"),
     {"\u25e6\tcircle", "\u25aa\tsquare"}},
    {"older word processor bullets",
     "\\pard\\plain{\\pntext\\f3\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf3\\pnindent360{\\pntxtb\\'b7}}\\fi-"
     "360\\li720 "
     "disc\\par\\pard\\plain{\\pntext\\f2 o\\tab}{\\*\\pn\\pnlvlblt\\pnf2\\pnindent360{\\pntxtb o}}\\fi-360"
     "\\li720 "
     "circle\\par\\pard\\plain{\\pntext\\f4\\'a7\\tab}{\\*\\pn\\pnlvlblt\\pnf4\\pnindent360{\\pntxtb\\'a7}}"
     "\\fi-360\\li720 square\\par\\pard\\plain{\\pntext\\f1\\'96\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent360"
     "{\\pntxtb\\'96}}\\fi-360\\li720 dash\\par",
     {"\u2022\tdisc", "\u25e6\tcircle", "\u25aa\tsquare", "\u2013\tdash"}},
#define PN_ITEM(ls, text)                                                                                    \
    "{\\listtext\\pard\\plain " text "\\tab}\\pard\\plain\\fi-360\\li720{\\*\\pn \\pnlvlbody\\ilvl0\\ls" #ls \
    "\\pnrnot0\\pndec\\pnstart1\\pnindent360\\pnhang {\\pntxta .}}\\ls" #ls "\\ilvl0 "
    {"a list continued after a paragraph, with groups for older readers",
     PN_ITEM(2, "5.") "five\\par" PN_ITEM(
         2, "6.") "six\\par"
                  "\\pard\\plain{\\*\\pn \\pnlvlcont\\ilvl0\\ls0\\pnrnot0\\pndec }Between\\par" PN_ITEM(
                      2, "7.") "seven\\par",
     {"5.\tfive", "6.\tsix", "Between", "7.\tseven"}},
#undef PN_ITEM
};
INSTANTIATE_TEST_SUITE_P(ListKinds, RtfOtherProgramsLists, ::testing::ValuesIn(kListKinds), CaseName);

// A web page pasted as HTML: headings keep the size and weight Qt shows them in,
// links their address.
TEST(RtfOtherPrograms, WebPageHeadingsAndLinks)
{
    QTextDocument page;
    // Qt sizes HTML headings relative to this font, so the 20 points expected for h1 below are
    // twice this 10.
    page.setDefaultFont(QFont("Arial", 10));
    page.setHtml("<h1>Title</h1><h2>Part</h2><h3>Section</h3><h4>Four</h4><h5>Five</h5><h6>Six</h6>"
                 "<p>Body with <a href='https://example.com/x'>a link</a>.</p>");
    QTextDocument doc;
    RtfTest::Read(RtfWriter::Write(page), doc);
    // The loop steps through both documents but tests only the page's block, so unequal counts
    // have to stop the test here.
    ASSERT_EQ(doc.blockCount(), page.blockCount());
    for (QTextBlock from = page.begin(), to = doc.begin(); from.isValid(); from = from.next(), to = to.next())
    {
        SCOPED_TRACE(from.text().toStdString());
        const QTextCharFormat shown = from.begin().fragment().charFormat();
        const QTextCharFormat read = to.begin().fragment().charFormat();
        // On the page the size is only an adjustment that font() resolves against the default
        // font. After reading RTF it must be set explicitly, hence the different getters.
        EXPECT_DOUBLE_EQ(read.fontPointSize(), shown.font().pointSizeF());
        // RTF's \b is only on or off, so boldness is compared, not the exact weight.
        EXPECT_EQ(read.fontWeight() >= QFont::DemiBold, shown.font().bold());
    }
    EXPECT_DOUBLE_EQ(doc.begin().begin().fragment().charFormat().fontPointSize(), 20);
    const QString dump = RtfTest::Dump(doc);
    // The loop looks at a block's first fragment, which in the last paragraph is the text before
    // the link, so the link needs its own check. The HTML gives it no underline or colour; Qt adds
    // both, and they must survive.
    EXPECT_TRUE(dump.contains("\"a link\"(Arial 10 u fg#0000ff link=https://example.com/x)"))
        << dump.toStdString();

    const QByteArray written = RtfWriter::Write(doc);
    QTextDocument back;
    RtfTest::Read(written, back);
    EXPECT_EQ(RtfTest::Dump(back).toStdString(), dump.toStdString());
    // Starts from the document read from RTF, not from the page, since relative heading sizes have
    // become explicit by then and the bytes can settle.
    EXPECT_EQ(RtfWriter::Write(back), written);
}
