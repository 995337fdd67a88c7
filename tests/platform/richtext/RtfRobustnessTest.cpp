/*
 * Feeds malformed, extreme and randomly altered RTF to the reader and checks that the text and
 * formats that come out are still consistent. The first test runs a table of inputs through both
 * the document reader and the direct text extraction and expects one text from both. The other two
 * send a document through RtfWriter and back and compare the RtfTest::Dump of both sides. The
 * first and the last also insert each input as a fragment, with no expectation except that the
 * call returns.
 */
#include "RtfTestSupport.h"
#include "platform/richtext/RtfParser.h"
#include "platform/richtext/RtfPlainText.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtEndian>
#include <gtest/gtest.h>
#include <random>

namespace
{
// Reserves the full length first, so the long inputs are built without growing the buffer step by
// step. Zero times gives an empty array.
QByteArray Repeat(const QByteArray& piece, int times)
{
    QByteArray out;
    out.reserve(piece.size() * times);
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// A PNG whose header claims a picture of w x h pixels, with no data behind it.
QByteArray PngHeaderHex(quint32 w, quint32 h)
{
    // The length is given because the literal holds zero bytes, at the first of which a plain
    // conversion would stop: 8 bytes of signature, 4 of chunk length and 4 of chunk name make 16.
    QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    char size[8];
    // PNG stores its numbers with the highest byte first, whatever the machine's own order.
    qToBigEndian(w, size);
    qToBigEndian(h, size + 4);
    png += QByteArray(size, 8) + QByteArray("\x08\x06\0\0\0\0\0\0\0", 9);
    return png.toHex();
}

// Styles 0 to n - 1, each based on the one before.
QByteArray StyleChain(int n)
{
    // Style 0 is based on -1, which is no style, so the chain ends there. Sizes run from \fs20 to
    // \fs29 and start over, so neighbouring styles differ.
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += "{\\s" + QByteArray::number(i) + "\\sbasedon" + QByteArray::number(i - 1) + "\\fs" +
               QByteArray::number(20 + i % 10) + " style;}";
    return out;
}

struct Nasty
{
    // Goes into SCOPED_TRACE, so a failure names the input instead of just printing its bytes.
    const char* name;
    QByteArray rtf;
    // Both RtfPlainText::FromDocument and FromRtf must give exactly this.
    QString text; // the plain text expected
};

// Leaves the document's group open on purpose: each input adds its own closing brace, or leaves it
// out to test an unfinished document. Font 0 is selected, and the trailing space ends \f0 so that
// text can follow directly.
const QByteArray kOpen = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";

// Each entry pairs an input with the text that can still be read from it. For example \bin3 takes
// the three bytes "}{}" as data, so the brace after them closes the skipped group and "b" is text
// again. The 20000 \par give 19999 \r because the last one closes the final paragraph. In the nul
// entry the length 11 is needed, as the literal would otherwise end at its zero byte.
std::vector<Nasty> NastyInputs()
{
    return {
        {"deep nesting", kOpen + Repeat("{", 100000) + "x" + Repeat("}", 100000) + "y}", "xy"},
        {"deep nesting never closed", kOpen + Repeat("{\\b ", 50000) + "x", "x"},
        {"more closing than opening braces", kOpen + "a}}}}b", "a"},
        {"huge numbers",
         kOpen + "\\fs99999999999999999999 a\\li-99999999999999 b\\u99999999999 c\\uc99999 dddd",
         "ab\uffffdddd"},
        {"binary length beyond the end", kOpen + "a\\bin99999999999999 bcdef}", "a"},
        {"negative binary length", kOpen + "a\\bin-5 b}", "ab"},
        {"binary data in a skipped group", kOpen + "a{\\*\\x\\bin3 }{}}b}", "ab"},
        {"cut inside an escape", kOpen + "a\\'", "a"},
        {"bad hex escape", kOpen + "a\\'zzb}", "azzb"},
        {"cut inside the font table", "{\\rtf1{\\fonttbl{\\f0 Ar", ""},
        {"cut after a star", "{\\rtf1 a{\\*", "a"},
        {"very long control word", kOpen + "a\\" + Repeat("x", 1 << 20) + " b}", "ab"},
        {"long number", kOpen + "a\\fs" + Repeat("9", 1 << 20) + " b}", "ab"},
        {"picture claiming a billion pixels",
         kOpen + "a{\\pict\\pngblip " + PngHeaderHex(100000, 100000) + "}b}", "ab"},
        {"bitmap claiming a huge size",
         kOpen + "a{\\pict\\dibitmap0 "
                 "28000000ffffff7fffffff7f01001800000000000000000000000000000000000000000000}b}",
         "ab"},
        {"broken picture data", kOpen + "a{\\pict\\jpegblip ffd8ffe000104a46494600}b}", "ab"},
        {"odd hex digits", kOpen + "a{\\pict\\pngblip 123}b}", "ab"},
        {"unbalanced destinations", kOpen + "a{\\fonttbl{\\f1 X;}b{\\colortbl;\\red300;}c}", "a"},
        {"numbering groups out of place", kOpen + "{\\pntxta x}a{\\*\\pn{\\pn{\\pntxta y}}}b\\par}", "ab"},
        {"list override to a missing list", kOpen + "\\ls99\\ilvl88 a\\par}", "a"},
        {"many paragraphs", kOpen + Repeat("\\par", 20000) + "}", QString(19999, u'\r')},
        {"control characters as escapes", kOpen + "a\\'00\\'0d\\'0a\\'0bb\\u65532?c\\u8233?d}", "a\vbcd"},
        {"nul bytes", QByteArray("{\\rtf1 a\0b}", 11), "ab"},
        {"styles based on each other in a long chain",
         "{\\rtf1{\\stylesheet" + Repeat("{\\s1\\sbasedon1\\fs30 x;}", 10) + StyleChain(5000) + "}" +
             Repeat("\\s4999 a", 20000) + "}",
         QString(20000, u'a')},
        {"a row of thousands of cells",
         kOpen + "\\trowd" + Repeat("\\cellx10", 10000) + "\\intbl " + Repeat("a\\cell ", 10000) + "\\row}",
         QStringList(10000, "a").join('\t')},
        // A destination is the content of a group of its own: the document's
        // group is none, so the words stand as if unmarked.
        {"ignorable destination at the top level", "{\\rtf1 a\\*\\foo b}\\*\\foo c}", "ab"},
        {"ignorable destinations at the top level, never closed", "{\\rtf1 a\\*\\foo b\\*\\foo c", "abc"},
        {"table destinations at the top level", kOpen + "a\\*\\fonttbl b\\*\\colortbl;\\*\\stylesheet c}",
         "ab;c"},
        {"object at the top level", kOpen + "a\\*\\object b{\\*\\result c}d}", "abd"},
        {"field instruction at the top level", kOpen + "a\\*\\fldinst b{\\fldrslt c}d}", "abcd"},
        {"picture at the top level", kOpen + "a\\*\\pict\\pngblip 00ff b}", "a00ff b"},
        {"shape at the top level", kOpen + "a\\*\\shp{\\*\\shpinst x}{\\shprslt b}c}", "ac"},
        {"destination closed with the document", "{\\rtf1 a{\\b b\\*\\foo c}}d}", "ab"},
        // Past the nesting cap a skipped group is one of those not kept: the
        // hidden text after it stays in the hidden group that holds it.
        {"destination beyond the nesting cap",
         kOpen + Repeat("{", RtfParser::kMaxDepth - 2) + "{\\v{{\\*\\foo x}hidden}}a" +
             Repeat("}", RtfParser::kMaxDepth - 2) + "}",
         "a"},
    };
}
} // namespace

TEST(RtfRobustness, HostileInputsEndWithWhatCouldBeRead)
{
    for (const Nasty& n : NastyInputs())
    {
        SCOPED_TRACE(n.name);
        QTextDocument doc;
        // The status is not checked, because some entries are whole documents and others are cut
        // short.
        RtfReader::ReadDocument(n.rtf, doc);
        // Adds the length to the message, which helps when the texts are thousands of characters
        // long.
        EXPECT_EQ(RtfPlainText::FromDocument(doc), n.text) << RtfPlainText::FromDocument(doc).size();
        EXPECT_EQ(RtfPlainText::FromRtf(n.rtf), n.text);
        // Inserts into the document just read, at its start. This comes after the comparisons
        // because it changes the document.
        QTextCursor cursor(&doc);
        RtfReader::InsertFragment(n.rtf, cursor);
    }
}

// Values at the edges of what the reader accepts read back as they were read.
TEST(RtfRobustness, ExtremesSurviveTheRoundTrip)
{
    for (const char* body : {"{\\*\\pn\\pnlvlblt\\pnstart3{\\pntxtb\\'b7}}a\\par b\\par",
                             "{\\*\\pn\\pnlvlbody\\pndec\\pnindent300}\\li31680\\fi720 far\\par",
                             "{\\*\\pn\\pnlvlbody\\pndec\\pnindent99999}\\li31680 far\\par",
                             "\\trowd\\trgaph20000\\cellx30000\\cellx31680\\intbl a\\cell b\\cell\\row",
                             "\\trowd\\cellx31000\\cellx99999\\intbl\\qc a\\cell\\qr b\\cell\\row"})
    {
        SCOPED_TRACE(body);
        // The first read may already have brought a value such as \pnindent99999 into range, so
        // the test compares this document with the one read back and not with the numbers in the
        // input.
        QTextDocument doc;
        RtfTest::Read(kOpen + body + "}", doc);
        QTextDocument back;
        RtfTest::Read(RtfWriter::Write(doc), back);
        // Converted to std::string so that a failure prints readable text.
        EXPECT_EQ(RtfTest::Dump(back).toStdString(), RtfTest::Dump(doc).toStdString());
    }
}

// Thousands of mutations of real inputs. The oracle: the direct text extraction
// agrees with the document, and whatever the reader built, the writer writes
// and the reader reads back unchanged.
TEST(RtfRobustness, MutatedInputs)
{
    std::vector<QByteArray> seeds;
    for (const char* name : {"richedit_note.rtf", "richedit_lists.rtf", "codepages.rtf", "word_clipboard.rtf",
                             "word_document.rtf"})
        seeds.push_back(RtfTest::Fixture(name));
    {
        // The sixth seed is the writer's own output, so the mutations also reach the constructs
        // that RtfWriter produces.
        QTextDocument doc;
        RtfReader::ReadDocument(seeds[0], doc);
        seeds.push_back(RtfWriter::Write(doc));
    }
    // Pieces that disturb the structure when put in at random: single braces, escapes cut short,
    // and references such as \f99 or \cf77 that may have no table entry. Some groups are left
    // open; the last token leaves four. -2147483649 is one below the smallest 32-bit integer and
    // can land behind a control word as its number.
    const char* const tokens[] = {"{",
                                  "}",
                                  "\\",
                                  "\\par ",
                                  "\\bin4 ",
                                  "\\u-3913 ",
                                  "\\'e0",
                                  "\\'",
                                  "\\*",
                                  "\\pict ",
                                  "\\pngblip ",
                                  "{\\*\\pn\\pnlvlbody\\pnstart9 ",
                                  "\\pard",
                                  "\\plain",
                                  "\\f99 ",
                                  "\\fs0 ",
                                  "\\cf77 ",
                                  "\\highlight2 ",
                                  "\\ls1\\ilvl3 ",
                                  "\\uc3 ",
                                  "\\cell ",
                                  "\\row ",
                                  "\\v ",
                                  "\\line ",
                                  "\\fcharset128 ",
                                  "\\'82\\'a0",
                                  "-2147483649",
                                  ";",
                                  "\\~",
                                  "\\trowd\\cellx900 ",
                                  "\\intbl ",
                                  "\\nestcell ",
                                  "{\\*\\nesttableprops\\nestrow}",
                                  "\\s1 ",
                                  "\\cs17 ",
                                  "{\\*\\defchp\\fs30}",
                                  "\\uld ",
                                  "\\ulw ",
                                  "\\scaps ",
                                  "\\cbpat3 ",
                                  "\\tqr\\tx900 ",
                                  "\\ls1\\ilvl1 ",
                                  "{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv "};
    // The fixed seed gives the same sequence on each run, so a case number from a failure message
    // can be found again. A case depends on the draws of those before it: adding a token or a seed
    // changes the later cases.
    std::mt19937 random(20240611);
    // Gives 0 to n - 1. n must be above zero, which is why sizes that can be zero are passed with
    // 1 added.
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int i = 0; i < 5000; ++i)
    {
        // A copy, so the changes below leave the seed as it was for later cases.
        QByteArray rtf = seeds[size_t(pick(int(seeds.size())))];
        // One to four mutations, each working on the result of the one before.
        for (int m = 1 + pick(4); m > 0; --m)
        {
            // Can equal the size, which means the end of the data: fine for inserting, but there
            // is no byte to overwrite there.
            const int at = pick(int(rtf.size()) + 1);
            switch (pick(5))
            {
            case 0:
                rtf.insert(at, tokens[pick(int(std::size(tokens)))]);
                break;
            case 1:
                // Takes out 1 to 40 bytes; near the end QByteArray removes just what is left.
                rtf.remove(at, 1 + pick(40));
                break;
            case 2:
                if (at < rtf.size())
                    rtf[at] = char(pick(256));
                break;
            case 3:
                // Repeats up to 59 bytes from elsewhere in the input, which can double half a
                // group or an escape. The piece can be empty.
                rtf.insert(at, rtf.mid(pick(int(rtf.size()) + 1), pick(60)));
                break;
            case 4:
                // Can cut at 0 and leave nothing; later mutations in the same case then start from
                // empty data.
                rtf.truncate(at);
                break;
            }
        }
        QTextDocument doc;
        // The status is ignored here, since a mutation can break the header and turn the input
        // into plain text. What the writer makes of the document has to read back as Ok all the
        // same.
        RtfReader::ReadDocument(rtf, doc);
        // An assertion, so the run stops at the first case that fails.
        ASSERT_EQ(RtfPlainText::FromRtf(rtf), RtfPlainText::FromDocument(doc)) << "case " << i;
        const QByteArray written = RtfWriter::Write(doc);
        QTextDocument back;
        ASSERT_EQ(RtfReader::ReadDocument(written, back).status, RtfReader::Status::Ok) << "case " << i;
        ASSERT_EQ(RtfTest::Dump(back).toStdString(), RtfTest::Dump(doc).toStdString()) << "case " << i << "\n"
                                                                                       << rtf.toStdString();
        QTextCursor cursor(&doc);
        // characterCount includes the final paragraph break and is at least 1, so half of it is a
        // valid position; an empty document gives 1 / 2 = 0. The insertion comes last because the
        // dump above needs the document unchanged.
        cursor.setPosition(doc.characterCount() / 2);
        RtfReader::InsertFragment(rtf, cursor);
    }
}
