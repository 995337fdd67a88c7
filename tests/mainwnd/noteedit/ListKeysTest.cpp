// The list keys of the note editor, pressed as a user does, checked on the
// paragraphs' numbering and on the RTF the editor writes.
#include "NoteEditTestSupport.h"
#include "platform/richtext/RtfReader.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace NoteEditTest;
using namespace RtfBlockProps;

namespace
{
// Reads the RTF the editor writes into a separate document and shows that one. Equal to Shown of
// the editor's own document, it proves that numbers, styles and indents survive writing and
// reading.
QStringList ShownAfterRoundTrip(const CNoteEditCtrl& editor)
{
    QTextDocument reread;
    RtfReader::ReadDocument(editor.GetRtf(), reread);
    return Shown(reread);
}

// Each test gets a new editor. Keys go in as key events rather than calls of the list methods, so
// the editor's choice between its list handling and the ordinary key is tested too.
class ListKeysTest : public ::testing::Test
{
protected:
    void Press(Qt::Key key, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(&editor, key);
    }

    ScriptedEditCtrl editor;
};
} // namespace

TEST_F(ListKeysTest, TabInsideANumberedLineInsertsATab)
{
    FillNumbered(editor, {"one", "two"});
    PlaceCaret(editor, 0, 2);
    Press(Qt::Key_Tab);
    // Shown gives a list paragraph as "[indent] number) text", the indent in twips, and a plain
    // paragraph as its text alone.
    EXPECT_EQ(Shown(*editor.document()), QStringList({"[0] 1) on\te", "[0] 2) two"}));
    EXPECT_TRUE(editor.GetRtf().contains("on\\tab e"));
}

TEST_F(ListKeysTest, TabAtTheStartOfANumberedLineIndentsAndStepsTheStyle)
{
    FillNumbered(editor, {"one", "two"});
    PlaceCaret(editor, 0, 0);
    // Each Tab: 300 twips further in, the next style, counting from 1 again.
    const QStringList expected[] = {
        {"[300] a) one"}, {"[600] A) one"}, {"[900] i) one"}, {"[1200] I) one"}, {"[1500] 1) one"}};
    // The caret is not placed again between the presses, so each Tab has to leave it at the start
    // of the paragraph for the next one to indent. The fifth style wraps round to Arabic numbers,
    // and the second paragraph keeps its indent and its number throughout.
    for (const QStringList& first : expected)
    {
        Press(Qt::Key_Tab);
        EXPECT_EQ(Shown(*editor.document()), QStringList({first.first(), "[0] 2) two"}));
    }

    PlaceCaret(editor, 0, 0);
    // The paragraph stands at 1500 after five Tabs. This call changes the style and leaves that
    // indent alone.
    editor.SetNumbering(true, ListLowerLetter, -1, 1);
    const QByteArray rtf = editor.GetRtf().toLatin1();
    // RTF holds the text position and a hanging first line: 1500 of indent plus the 300 kept for
    // the number make \li1800, and \fi-300 brings the number back to 1500.
    EXPECT_TRUE(rtf.contains("\\pnlvlbody\\pnindent300\\pnstart1\\pnlcltr{\\pntxta)}}\\fi-300\\li1800"))
        << rtf.constData();
    EXPECT_EQ(ShownAfterRoundTrip(editor), Shown(*editor.document()));
}

TEST_F(ListKeysTest, BulletsMoveByHalfTheNumberedStep)
{
    Fill(editor, {"dot"}, [](QTextBlockFormat& f, int) { ApplyList(f, ListBullet, 1, 0); });
    PlaceCaret(editor, 0, 0);
    // Two steps of 150 twips each make 300.
    Press(Qt::Key_Tab, 2);
    EXPECT_EQ(Shown(*editor.document()), QStringList({"[300] \u2022 dot"}));
    // One step back gives 150. Of the two presses further down, the first reaches 0 and the second
    // removes the bullet.
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Shown(*editor.document()), QStringList({"[150] \u2022 dot"}));
    // At indent 0 the key reaches the control, which takes the bullet away.
    Press(Qt::Key_Backspace, 2);
    EXPECT_EQ(Shown(*editor.document()), QStringList({"dot"}));
}

TEST_F(ListKeysTest, BackspaceAtAnItemAtIndentZeroRemovesItsNumberAndLowersTheRest)
{
    Fill(editor, {"one", "two", "sub", "three", "four"},
         [](QTextBlockFormat& f, int i)
         {
             // Each paragraph stores a start of its own. The lettered item at 300 counts by itself
             // between the numbers 2 and 3 of the outer list.
             const int starts[] = {1, 2, 1, 3, 4};
             ApplyList(f, i == 2 ? ListLowerLetter : ListArabic, starts[i], i == 2 ? 300 : 0);
         });
    PlaceCaret(editor, 1, 0);
    Press(Qt::Key_Backspace);
    // "two" keeps its text and loses its number. The later items at indent 0 drop by one, 3 to 2
    // and 4 to 3, while the item at 300 is another list and stays a).
    EXPECT_EQ(Shown(*editor.document()),
              QStringList({"[0] 1) one", "two", "[300] a) sub", "[0] 2) three", "[0] 3) four"}));
    EXPECT_EQ(ShownAfterRoundTrip(editor), Shown(*editor.document()));
}

TEST_F(ListKeysTest, BackspaceAtAnIndentedItemOutdentsAndStepsTheStyleBack)
{
    // The styles go back in the reverse of the order Tab takes, with Arabic wrapping round to
    // upper Roman.
    const struct
    {
        int style;
        const char* shown;
    } cases[] = {{ListLowerLetter, "[0] 1) sub"},
                 {ListUpperLetter, "[0] a) sub"},
                 {ListLowerRoman, "[0] A) sub"},
                 {ListUpperRoman, "[0] i) sub"},
                 {ListArabic, "[0] I) sub"}};
    for (const auto& c : cases)
    {
        // Fill replaces what the last case left. The item starts at 4 but is shown as the first of
        // its new style, so outdenting must also begin the count again.
        Fill(editor, {"sub"}, [&](QTextBlockFormat& f, int) { ApplyList(f, c.style, 4, 300); });
        PlaceCaret(editor, 0, 0);
        Press(Qt::Key_Backspace);
        EXPECT_EQ(Shown(*editor.document()), QStringList({c.shown})) << c.style;
    }
}

TEST_F(ListKeysTest, BackspaceInsideAnItemDeletesACharacter)
{
    FillNumbered(editor, {"one", "two"});
    // The caret stands after the "t" of "two". Away from the item's start the key deletes that
    // letter and leaves number and indent alone.
    PlaceCaret(editor, 1, 1);
    Press(Qt::Key_Backspace);
    EXPECT_EQ(Shown(*editor.document()), QStringList({"[0] 1) one", "[0] 2) wo"}));
}

TEST_F(ListKeysTest, EnterInsideItemThreeMakesItemFourAndMovesTheRestUp)
{
    FillNumbered(editor, {"one", "two", "three", "four"});
    // The caret splits "three" into "th" and "ree". The second half becomes item 4, and the old
    // item 4 moves up to 5.
    PlaceCaret(editor, 2, 2);
    Press(Qt::Key_Return);
    EXPECT_EQ(Shown(*editor.document()),
              QStringList({"[0] 1) one", "[0] 2) two", "[0] 3) th", "[0] 4) ree", "[0] 5) four"}));
    // Block 3, counted from 0, is the new item, and the caret must be at its start.
    EXPECT_EQ(editor.textCursor().position(), editor.document()->findBlockByNumber(3).position());
    EXPECT_EQ(ShownAfterRoundTrip(editor), Shown(*editor.document()));
}

TEST_F(ListKeysTest, EnterInAListSharingOneStartKeepsCounting)
{
    // Numbering applied to four paragraphs at once: one start for all.
    Fill(editor, {"one", "two", "three", "four"},
         [](QTextBlockFormat& f, int) { ApplyList(f, ListUpperRoman, 1, 600); });
    // Offset 5 is the end of "three", so the new item is empty.
    PlaceCaret(editor, 2, 5);
    Press(Qt::Key_Return);
    EXPECT_EQ(Shown(*editor.document()), QStringList({"[600] I) one", "[600] II) two", "[600] III) three",
                                                      "[600] IV) ", "[600] V) four"}));
}

TEST_F(ListKeysTest, EnterAtAnEmptyItemEndsTheList)
{
    FillNumbered(editor, {"one", ""});
    PlaceCaret(editor, 1, 0);
    Press(Qt::Key_Return);
    // At an empty numbered item Enter takes the number away and still adds a paragraph, so two
    // plain ones follow the first.
    EXPECT_EQ(Shown(*editor.document()), QStringList({"[0] 1) one", "", ""}));

    Fill(editor, {"dot", ""}, [](QTextBlockFormat& f, int) { ApplyList(f, ListBullet, 1, 0); });
    PlaceCaret(editor, 1, 0);
    Press(Qt::Key_Return);
    // At an empty bullet only the bullet goes, and the number of paragraphs stays the same.
    EXPECT_EQ(Shown(*editor.document()), QStringList({"[0] \u2022 dot", ""}));
}

TEST_F(ListKeysTest, EnterInsideABulletMakesAnotherBullet)
{
    Fill(editor, {"dots"}, [](QTextBlockFormat& f, int) { ApplyList(f, ListBullet, 1, 150); });
    PlaceCaret(editor, 0, 2);
    Press(Qt::Key_Return);
    // Both halves keep the bullet and the indent of 150.
    EXPECT_EQ(Shown(*editor.document()), QStringList({"[150] \u2022 do", "[150] \u2022 ts"}));
}

TEST_F(ListKeysTest, ListKeysOnPlainParagraphsActAsUsual)
{
    Fill(editor, {"plain", "text"});
    PlaceCaret(editor, 1, 0);
    Press(Qt::Key_Tab);
    EXPECT_EQ(Shown(*editor.document()), QStringList({"plain", "\ttext"}));
    // The first press deletes the tab and the second joins the two paragraphs. The Enter that
    // follows splits them at the same place.
    Press(Qt::Key_Backspace, 2);
    EXPECT_EQ(Shown(*editor.document()), QStringList({"plaintext"}));
    Press(Qt::Key_Return);
    EXPECT_EQ(Shown(*editor.document()), QStringList({"plain", "text"}));
}

TEST_F(ListKeysTest, SteppingTheStartDownStopsAtZeroForNumbersAndOneForLetters)
{
    FillNumbered(editor, {"one"});
    PlaceCaret(editor, 0, 1);
    // The first step goes from 1 to 0 and the second must stay there. Two steps up then give 2,
    // which shows that the extra step down was not stored.
    editor.StepListStart(false);
    editor.StepListStart(false);
    EXPECT_EQ(Shown(*editor.document()), QStringList({"[0] 0) one"}));
    editor.StepListStart(true);
    editor.StepListStart(true);
    EXPECT_EQ(Shown(*editor.document()), QStringList({"[0] 2) one"}));

    FillNumbered(editor, {"one"}, ListLowerLetter);
    PlaceCaret(editor, 0, 1);
    // A letter has no form for zero, so the start stays at 1 and is shown as a).
    editor.StepListStart(false);
    EXPECT_EQ(Shown(*editor.document()), QStringList({"[0] a) one"}));

    // Bullets have no start to step.
    Fill(editor, {"dot"}, [](QTextBlockFormat& f, int) { ApplyList(f, ListBullet, 1, 0); });
    editor.StepListStart(true);
    // A bullet shows no number, so the start is read from the paragraph's format.
    EXPECT_EQ(Start(editor.document()->firstBlock().blockFormat()), 1);
}

TEST_F(ListKeysTest, ContinueNumberingCountsOnFromTheEarlierListAtTheSameIndent)
{
    Fill(editor, {"a", "b", "deeper", "text", "new", "next"},
         [](QTextBlockFormat& f, int i)
         {
             if (i < 2)
                 ApplyList(f, ListUpperLetter, 1 + i, 0);
             else if (i == 2)
                 ApplyList(f, ListArabic, 7, 300);
             else if (i == 5)
                 ApplyList(f, ListArabic, 1, 0);
         });
    PlaceCaret(editor, 4, 0);
    // The search upwards passes the plain "text" and the item at 300, and finds B) at indent 0.
    // "new" takes over that style with the next number, C, while "next" keeps its own style and
    // start.
    editor.ContinueNumbering();
    EXPECT_EQ(Shown(*editor.document()),
              QStringList({"[0] A) a", "[0] B) b", "[300] 7) deeper", "text", "[0] C) new", "[0] 1) next"}));

    // With no numbered paragraph above at that indent nothing changes.
    PlaceCaret(editor, 0, 0);
    const QStringList before = Shown(*editor.document());
    editor.ContinueNumbering();
    EXPECT_EQ(Shown(*editor.document()), before);
}

TEST_F(ListKeysTest, ChosenStylesNumberTheSelectedParagraphsAtTheCurrentIndent)
{
    Fill(editor, {"one", "two", "three"}, [](QTextBlockFormat& f, int) { ApplyList(f, ListBullet, 1, 450); });
    QTextCursor all(editor.document());
    all.select(QTextCursor::Document);
    editor.setTextCursor(all);
    // The bullets become letters counted on from A across the selection, and the indent of 450
    // stays.
    editor.SetNumbering(true, ListUpperLetter, -1, 1);
    EXPECT_EQ(Shown(*editor.document()), QStringList({"[450] A) one", "[450] B) two", "[450] C) three"}));
    editor.SetBullets(false, 0);
    EXPECT_EQ(Shown(*editor.document()), QStringList({"one", "two", "three"}));
    // Switching bullets off ends the lettered list as well. Plain paragraphs are shown without an
    // indent, so the margin is checked on the format itself.
    EXPECT_EQ(editor.document()->firstBlock().blockFormat().leftMargin(), 0);
}

TEST_F(ListKeysTest, UndoTakesBackAListKeyInOneStep)
{
    FillNumbered(editor, {"one", "two", "three"});
    const QStringList before = Shown(*editor.document());
    PlaceCaret(editor, 0, 1);
    Press(Qt::Key_Return);
    // Enter both split "one" and renumbered the items below it. A single undo has to take back the
    // two together.
    editor.undo();
    EXPECT_EQ(Shown(*editor.document()), before);
}
