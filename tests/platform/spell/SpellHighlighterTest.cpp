/*
 * Exercises the highlighter that marks misspelt words in a QTextDocument. Marks live as format
 * ranges in each block's layout, tagged with MarkProperty, and never enter the document's own
 * formats, so the helpers here read them from the layout. The fixture builds a three-paragraph
 * document with known mistakes and checks it once; the tests then edit the text, change options or
 * change the spelling service and compare the marks that result. Mark positions are relative to
 * the block, whereas MarkAt and cursor positions count from the start of the document.
 */
#include "platform/spell/SpellHighlighter.h"
#include "SpellTestSupport.h"
#include "platform/NamedColors.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace
{
using Mark = std::tuple<int, int, QString>; // start in the block, length, word

// Format ranges without MarkProperty are skipped, so other layout formats would not be counted.
// The property's value is the misspelt word itself, which lets a test compare position, length and
// word together.
std::vector<Mark> MarksOf(const QTextBlock& block)
{
    std::vector<Mark> marks;
    for (const QTextLayout::FormatRange& r : block.layout()->formats())
        if (r.format.hasProperty(SpellHighlighter::MarkProperty))
            marks.emplace_back(r.start, r.length,
                               r.format.property(SpellHighlighter::MarkProperty).toString());
    return marks;
}

std::vector<Mark> MarksOf(const QTextDocument& doc, int blockNumber)
{
    return MarksOf(doc.findBlockByNumber(blockNumber));
}

// Gives just the first range, which is enough for paragraphs with a single mistake. A block
// without ranges yields a default FormatRange, so a missing mark shows up as failed format checks
// and not as a crash.
QTextLayout::FormatRange RangeOf(const QTextDocument& doc, int blockNumber)
{
    const QList<QTextLayout::FormatRange> formats = doc.findBlockByNumber(blockNumber).layout()->formats();
    return formats.isEmpty() ? QTextLayout::FormatRange() : formats.first();
}

class SpellHighlighterTest : public ::testing::Test
{
protected:
    SpellHighlighterTest() : highlighter(&doc, &spell)
    {
        // An editor's document always has a layout; edits reach the highlighter through it.
        doc.documentLayout();
        doc.setPlainText(QStringLiteral("This is a tset.\nAll good here.\nAnother mistaks line."));
        // Setting the text may leave the modified flag on. It is cleared before the check, so a
        // later isModified() tells whether marking alone changed the document.
        doc.setModified(false);
        highlighter.RecheckAll();
    }

    // Inserts through a cursor, as typing would, so that the highlighter sees an ordinary document
    // edit and no explicit recheck is involved.
    void Append(int blockNumber, const QString& text)
    {
        QTextCursor c(doc.findBlockByNumber(blockNumber));
        c.movePosition(QTextCursor::EndOfBlock);
        c.insertText(text);
    }

    // The order of these members matters. The fixture redirects the folders before the service is
    // built, and the highlighter, which holds pointers to doc and spell, is built last and
    // destroyed first.
    SpellTest::SpellFixture fixture;
    SpellService spell;
    QTextDocument doc;
    SpellHighlighter highlighter;
};

TEST_F(SpellHighlighterTest, MarksMisspeltWordsInTheDefaultStyle)
{
    ASSERT_TRUE(spell.IsAvailable()) << spell.UnavailableReason().toStdString();
    EXPECT_EQ(MarksOf(doc, 0), (std::vector<Mark>{{10, 4, "tset"}}));
    EXPECT_TRUE(MarksOf(doc, 1).empty());
    EXPECT_EQ(MarksOf(doc, 2), (std::vector<Mark>{{8, 7, "mistaks"}}));

    // The application's defaults: colour, italic and underline (13) in "Red".
    const QTextCharFormat f = RangeOf(doc, 0).format;
    // 13 is 1 + 4 + 8: colour, italic and underline.
    EXPECT_EQ(highlighter.MarkFlags(), 13);
    EXPECT_EQ(f.foreground().color(), ColorFromColorref(NamedColors::ColorFromIndex(9)));
    EXPECT_TRUE(f.fontItalic());
    EXPECT_TRUE(f.fontUnderline());
    // The weight is left unset, not set to normal, so a mark does not override text that is bold
    // already.
    EXPECT_FALSE(f.hasProperty(QTextFormat::FontWeight));
    EXPECT_FALSE(f.fontStrikeOut());
}

TEST_F(SpellHighlighterTest, MarksNeverBecomeCharacterFormatsOfTheDocument)
{
    ASSERT_FALSE(MarksOf(doc, 0).empty());
    // A fragment's charFormat() holds what the document stores, without the layout's ranges.
    // Anything found here would also be saved, copied and exported with the text.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
        {
            const QTextCharFormat f = it.fragment().charFormat();
            EXPECT_FALSE(f.hasProperty(SpellHighlighter::MarkProperty));
            EXPECT_FALSE(f.hasProperty(QTextFormat::ForegroundBrush));
            EXPECT_FALSE(f.fontItalic());
            EXPECT_FALSE(f.fontUnderline());
            EXPECT_FALSE(f.fontStrikeOut());
        }
    const QString html = doc.toHtml();
    EXPECT_FALSE(html.contains("underline")) << html.toStdString();
    EXPECT_FALSE(html.contains("italic"));
    EXPECT_FALSE(html.contains("color"));
    EXPECT_FALSE(doc.isModified());
    // Marks must not be undoable steps, or the user's first undo would seem to do nothing.
    EXPECT_EQ(doc.availableUndoSteps(), 0);
}

TEST(SpellMarkFormat, FollowsTheMarkFlags)
{
    struct Case
    {
        int flags;
        bool color, bold, italic, underline, strike;
    };
    // The flag bits are 1 colour, 2 bold, 4 italic, 8 underline and 64 strike-out. The last case
    // sets underline without colour.
    const Case cases[] = {{1, true, false, false, false, false},
                          {1 | 2, true, true, false, false, false},
                          {1 | 4 | 8, true, false, true, true, false},
                          {1 | 64, true, false, false, false, true},
                          {1 | 2 | 4 | 8 | 64, true, true, true, true, true},
                          {8, false, false, false, true, false}};
    for (const Case& c : cases)
    {
        // 0x00FF0000 is blue in a COLORREF.
        const QTextCharFormat f = SpellHighlighter::MarkFormat(c.flags, 0x00FF0000);
        EXPECT_EQ(f.hasProperty(QTextFormat::ForegroundBrush), c.color) << c.flags;
        if (c.color)
        {
            EXPECT_EQ(f.foreground().color(), QColor(0, 0, 255));
        }
        EXPECT_EQ(f.hasProperty(QTextFormat::FontWeight) && f.fontWeight() == QFont::Bold, c.bold) << c.flags;
        EXPECT_EQ(f.fontItalic(), c.italic) << c.flags;
        EXPECT_EQ(f.fontUnderline(), c.underline) << c.flags;
        // The underline has the mark colour even with flags 8, where the text itself keeps its own
        // colour.
        if (c.underline)
        {
            EXPECT_EQ(f.underlineColor(), QColor(0, 0, 255));
        }
        EXPECT_EQ(f.fontStrikeOut(), c.strike) << c.flags;
    }
}

TEST_F(SpellHighlighterTest, ANewMarkStyleRedrawsTheMarks)
{
    // No RecheckAll follows, so SetMarkStyle itself has to redraw the existing marks. Italic and
    // underline from the default style must be gone, not merged with the new flags.
    highlighter.SetMarkStyle(1 | 2 | 64, RGB(0, 128, 0));
    const QTextCharFormat f = RangeOf(doc, 2).format;
    EXPECT_EQ(f.foreground().color(), QColor(0, 128, 0));
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_TRUE(f.fontStrikeOut());
    EXPECT_FALSE(f.fontItalic());
    EXPECT_FALSE(f.fontUnderline());
}

TEST_F(SpellHighlighterTest, ClearRemovesMarksAndLaterEditsMarkOnlyTheirParagraph)
{
    highlighter.ClearMarks();
    for (int b = 0; b < 3; ++b)
        EXPECT_TRUE(MarksOf(doc, b).empty()) << b;

    Append(2, QStringLiteral(" teh"));
    EXPECT_TRUE(MarksOf(doc, 0).empty());
    // The edit rechecks its whole paragraph, so the old mistake is marked again beside the new
    // one. The line had 21 characters and the added text starts with a space, which puts "teh" at
    // 22.
    EXPECT_EQ(MarksOf(doc, 2), (std::vector<Mark>{{8, 7, "mistaks"}, {22, 3, "teh"}}));

    highlighter.RecheckAll();
    EXPECT_EQ(MarksOf(doc, 0), (std::vector<Mark>{{10, 4, "tset"}}));
}

TEST_F(SpellHighlighterTest, CheckingSwitchedOffForTheNoteMarksNothing)
{
    highlighter.SetCheckingEnabled(false);
    EXPECT_TRUE(MarksOf(doc, 0).empty());
    // While checking is off, neither an edit nor an explicit recheck may bring marks back.
    Append(1, QStringLiteral(" teh"));
    highlighter.RecheckAll();
    EXPECT_TRUE(MarksOf(doc, 1).empty());

    // Switching on rechecks the whole document by itself, including the paragraph edited in the
    // meantime.
    highlighter.SetCheckingEnabled(true);
    EXPECT_EQ(MarksOf(doc, 1), (std::vector<Mark>{{15, 3, "teh"}}));
    EXPECT_EQ(MarksOf(doc, 0), (std::vector<Mark>{{10, 4, "tset"}}));
}

TEST_F(SpellHighlighterTest, FindsAndReplacesTheMarkedWordInOneUndoStep)
{
    EXPECT_FALSE(highlighter.MarkAt(5).has_value()); // "is"
    // Position 14 lies just behind the word's last letter and still counts as on the mark, as when
    // the cursor stands at the word's end.
    for (int pos : {10, 12, 14})
    {
        const auto mark = highlighter.MarkAt(pos);
        ASSERT_TRUE(mark.has_value()) << pos;
        EXPECT_EQ(mark->position, 10);
        EXPECT_EQ(mark->length, 4);
        EXPECT_EQ(mark->word, "tset");
    }
    // MarkAt takes a document position: this block starts at 31, so 40 falls inside "mistaks" at
    // 39 to 45.
    const auto second = highlighter.MarkAt(doc.findBlockByNumber(2).position() + 9);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->word, "mistaks");

    // The word keeps its own character format.
    QTextCursor bold(&doc);
    bold.setPosition(10);
    bold.setPosition(14, QTextCursor::KeepAnchor);
    QTextCharFormat b;
    b.setFontWeight(QFont::Bold);
    bold.mergeCharFormat(b);

    const SpellMarkRange mark = *highlighter.MarkAt(10);
    ASSERT_TRUE(highlighter.ReplaceMark(mark, "test"));
    EXPECT_EQ(doc.findBlockByNumber(0).text(), "This is a test.");
    EXPECT_TRUE(MarksOf(doc, 0).empty());
    QTextCursor at(&doc);
    at.setPosition(12);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);

    // The old mark no longer matches the text.
    EXPECT_FALSE(highlighter.ReplaceMark(mark, "toast"));
    EXPECT_EQ(doc.findBlockByNumber(0).text(), "This is a test.");

    // One undo brings the word back, still bold.
    doc.undo();
    EXPECT_EQ(doc.findBlockByNumber(0).text(), "This is a tset.");
    at.setPosition(12);
    EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(MarksOf(doc, 0), (std::vector<Mark>{{10, 4, "tset"}}));
}

// Neither change is followed by RecheckAll; the highlighter has to react to the service by itself.
TEST_F(SpellHighlighterTest, AddedAndIgnoredWordsLoseTheirMarksAtOnce)
{
    ASSERT_TRUE(spell.AddUserWord("tset"));
    EXPECT_TRUE(MarksOf(doc, 0).empty());
    spell.IgnoreAll("mistaks");
    EXPECT_TRUE(MarksOf(doc, 2).empty());
}

TEST_F(SpellHighlighterTest, MarksCountUtf16PositionsOfUnicodeText)
{
    // U+1D49C is two UTF-16 units.
    doc.setPlainText(QString::fromUtf8("𝒜bc naïve tset café"));
    highlighter.RecheckAll();
    // The first word takes 2 + 1 + 1 = 4 units, so after the space "naïve" starts at 5. Counting
    // characters would shift each later mark by one.
    EXPECT_EQ(MarksOf(doc, 0), (std::vector<Mark>{{0, 4, QString::fromUtf8("𝒜bc")},
                                                  {5, 5, QString::fromUtf8("naïve")},
                                                  {11, 4, "tset"},
                                                  {16, 4, QString::fromUtf8("café")}}));
}

TEST(SpellHighlighterWithoutDictionary, MarksNothing)
{
    SpellTest::SpellFixture fixture;
    QTemporaryDir empty;
    SpellService spell;
    // Both lookups must be emptied: the main folder holds no dictionary and the system folders are
    // dropped. The fixture's program folder is empty as well.
    spell.SetMainLexPath(empty.path());
    spell.SetSystemDictionaryFolders({});
    QTextDocument doc(QStringLiteral("teh mistaks"));
    doc.documentLayout();
    SpellHighlighter highlighter(&doc, &spell);
    highlighter.RecheckAll();
    EXPECT_TRUE(MarksOf(doc, 0).empty());
    EXPECT_FALSE(highlighter.MarkAt(1).has_value());
}
} // namespace
