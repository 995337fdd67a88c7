// The arrow, the character formats, paint mode, the end-of-text format, the
// format notification, the text limit and the font list of the note editor.
#include "NoteEditTestSupport.h"
#include "common/ScriptedPrompts.h"
#include "widgets/SymbolArrow.h"

#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace NoteEditTest;

namespace
{
// The first family in the list is the preferred one. A character without a family of its own gives
// an empty string.
QString FamilyAt(const QTextDocument& document, int position)
{
    const QStringList families = FormatAt(document, position).fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}
} // namespace

TEST(NoteEditArrow, TypedArrowBecomesOneWingdingsCharacter)
{
    ScriptedEditCtrl editor;
    // The function is called on the spot, to give the editor a typing format that can be told from
    // its default: a serif face at 14 points.
    editor.setCurrentCharFormat(
        []
        {
            QTextCharFormat f;
            f.setFontFamilies({QStringLiteral("Liberation Serif")});
            f.setFontPointSize(14);
            return f;
        }());
    QTest::keyClicks(&editor, "go-->");
    // The three typed characters are replaced by a single one, at position 2 after "go". It takes
    // the Wingdings face but keeps the 14 points of the text around it.
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("go") + QChar(0xF0E0));
    EXPECT_EQ(FamilyAt(*editor.document(), 2), QStringLiteral("Wingdings"));
    EXPECT_EQ(FormatAt(*editor.document(), 2).fontPointSize(), 14);

    // Typing goes on in the font from before the arrow.
    QTest::keyClicks(&editor, "x");
    EXPECT_EQ(FamilyAt(*editor.document(), 3), QStringLiteral("Liberation Serif"));

    const QString rtf = editor.GetRtf();
    EXPECT_TRUE(rtf.contains("\\fnil\\fcharset2 Wingdings;")) << rtf.toStdString();
    // \fcharset2 marks a symbol font, and \'e0 is the low byte of the character 0xF0E0.
    EXPECT_TRUE(rtf.contains("\\'e0")) << rtf.toStdString();
}

TEST(NoteEditArrow, OnlyTwoMinusKeysRightBeforeTheGreaterSignMakeAnArrow)
{
    const struct
    {
        const char* typed;
        const char* kept; // nullptr: an arrow after the text before "-->"
    } cases[] = {{"-x->", "-x->"}, {"->", "->"}, {"a--->", nullptr}, {"-- >", "-- >"}, {"a-->b", nullptr}};
    // Every row starts with a new editor, so minus keys left over from one row can't count in the
    // next. In "a--->" there are three of them, and the two right before the greater sign still
    // make one arrow.
    for (const auto& c : cases)
    {
        ScriptedEditCtrl editor;
        QTest::keyClicks(&editor, c.typed);
        if (c.kept)
            EXPECT_EQ(editor.toPlainText(), QString::fromLatin1(c.kept)) << c.typed;
        else
            EXPECT_EQ(editor.toPlainText().count(QChar(0xF0E0)), 1) << c.typed;
    }
}

// On many keyboards the greater sign needs Shift, whose key press reaches the editor between the
// minus and the greater sign. It must not start the count afresh.
TEST(NoteEditArrow, ShiftBetweenTheKeysKeepsTheCount)
{
    ScriptedEditCtrl editor;
    QTest::keyClicks(&editor, "--");
    QTest::keyClick(&editor, Qt::Key_Shift);
    QTest::keyClick(&editor, Qt::Key_Greater, Qt::ShiftModifier, -1);
    EXPECT_EQ(editor.toPlainText(), QString(QChar(0xF0E0)));
}

TEST(NoteEditFormats, WhiteAsHighlightColourRemovesTheHighlight)
{
    ScriptedEditCtrl editor;
    editor.setPlainText("mark this");
    Select(editor, 0, 4);
    // The colour is written 0x00BBGGRR, so this is yellow: red and green full, blue 0.
    editor.SetSelBackColor(0x0000FFFF);
    EXPECT_EQ(FormatAt(*editor.document(), 0).background().color(), QColor(255, 255, 0));
    EXPECT_TRUE(editor.GetRtf().contains("\\highlight1"));
    const CNoteCharFormat marked = editor.GetSelCharFormat(CNoteCharFormat::CFM_BACKCOLOR);
    EXPECT_FALSE(marked.autoBackColor);
    EXPECT_EQ(marked.backColor, 0x0000FFFFu);

    editor.SetSelBackColor(0x00FFFFFF);
    // White takes the background property away rather than storing a white one. The text then has
    // no highlight in the RTF either and reports the automatic colour.
    EXPECT_FALSE(FormatAt(*editor.document(), 0).hasProperty(QTextFormat::BackgroundBrush));
    EXPECT_FALSE(editor.GetRtf().contains("\\highlight"));
    EXPECT_TRUE(editor.GetSelCharFormat(CNoteCharFormat::CFM_BACKCOLOR).autoBackColor);
}

// A mask bit says that the whole selection agrees on that attribute. Where the characters differ
// the bit is cleared, and the value beside it can't be relied on.
TEST(NoteEditFormats, MixedSelectionsClearTheirMaskBits)
{
    ScriptedEditCtrl editor;
    editor.setPlainText("plain bold");
    Select(editor, 6, 10);
    editor.SetSelBold(true);
    editor.SetSelFontSize(14);
    editor.SetSelTextColor(0x000000FF);

    Select(editor, 0, 10);
    const CNoteCharFormat mixed = editor.GetSelCharFormat();
    EXPECT_EQ(mixed.mask & CNoteCharFormat::CFM_BOLD, 0u);
    EXPECT_EQ(mixed.mask & CNoteCharFormat::CFM_SIZE, 0u);
    EXPECT_EQ(mixed.mask & CNoteCharFormat::CFM_COLOR, 0u);
    // Neither word is italic, so the selection agrees on it and the bit stays set although the
    // answer is no.
    EXPECT_NE(mixed.mask & CNoteCharFormat::CFM_ITALIC, 0u);

    Select(editor, 6, 10);
    const CNoteCharFormat bold = editor.GetSelCharFormat();
    EXPECT_EQ(bold.mask, CNoteCharFormat::kEditMask);
    EXPECT_TRUE(bold.bold);
    // Heights are in twips, 20 to the point, so 14 points are 280.
    EXPECT_EQ(bold.heightTwips, 280);
    EXPECT_FALSE(bold.autoColor);
    EXPECT_EQ(bold.textColor, 0x000000FFu);
}

TEST(NoteEditFormats, EveryUnderlineKindCountsAsUnderlined)
{
    ScriptedEditCtrl editor;
    editor.LoadRtf("{\\rtf1 \\uld dotted\\ulwave wave\\ulnone  plain}");
    Select(editor, 0, 10);
    const CNoteCharFormat lines = editor.GetSelCharFormat();
    // The selection holds two kinds of line, yet all of it is underlined, so the bit stays set.
    EXPECT_NE(lines.mask & CNoteCharFormat::CFM_UNDERLINE, 0u);
    EXPECT_TRUE(lines.underline);

    // This range takes in the wave and two characters after it that have no line, so the selection
    // is mixed.
    Select(editor, 6, 12);
    EXPECT_EQ(editor.GetSelCharFormat().mask & CNoteCharFormat::CFM_UNDERLINE, 0u);

    // The button takes the line off whatever its kind.
    Select(editor, 0, 10);
    editor.SetSelUnderline(false);
    EXPECT_EQ(FormatAt(*editor.document(), 2).underlineStyle(), QTextCharFormat::NoUnderline);
    EXPECT_FALSE(editor.GetRtf().contains("\\ul")) << editor.GetRtf().toStdString();
}

TEST(NoteEditFormats, PaintModeHighlightsWhatTheMouseSelected)
{
    ScriptedEditCtrl editor;
    editor.show();
    editor.setPlainText("paint over this");
    editor.SetPaintMode(true);
    editor.SetPaintColor(0x0000FF00);
    EXPECT_EQ(editor.viewport()->cursor().shape(), Qt::CrossCursor);

    // In "paint over this" the word "over" takes 6 to 9. The two extra pixels at each end let the
    // drag take in its first and last letters whole.
    const QPoint from = editor.PointOf(6) - QPoint(2, 0);
    const QPoint to = editor.PointOf(9) + QPoint(2, 0);
    QTest::mousePress(editor.viewport(), Qt::LeftButton, {}, from);
    // A move carries no button of its own; the held left button is given in the buttons state,
    // which is what makes it a drag.
    QMouseEvent move(QEvent::MouseMove, to, editor.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(editor.viewport(), &move);
    QTest::mouseRelease(editor.viewport(), Qt::LeftButton, {}, to);

    // Releasing the button colours the selection and then drops it, leaving the caret at 10,
    // behind the word.
    EXPECT_FALSE(editor.textCursor().hasSelection());
    EXPECT_EQ(editor.textCursor().position(), 10);
    EXPECT_EQ(FormatAt(*editor.document(), 6).background().color(), QColor(0, 255, 0));
    EXPECT_EQ(FormatAt(*editor.document(), 9).background().color(), QColor(0, 255, 0));
    // The spaces at 5 and 10 on either side of the word must stay as they were.
    EXPECT_FALSE(FormatAt(*editor.document(), 5).hasProperty(QTextFormat::BackgroundBrush));
    EXPECT_FALSE(FormatAt(*editor.document(), 10).hasProperty(QTextFormat::BackgroundBrush));

    editor.SetPaintMode(false);
    EXPECT_EQ(editor.viewport()->cursor().shape(), Qt::IBeamCursor);
}

// Only "c" is bold, and the typing format is then set to something else on purpose, so that the
// key press has a format to put right.
TEST(NoteEditFormats, TypingAtTheEndContinuesInTheLastCharactersFormat)
{
    ScriptedEditCtrl editor;
    editor.setPlainText("abc");
    Select(editor, 2, 3);
    editor.SetSelBold(true);
    editor.moveCursor(QTextCursor::End);
    QTextCharFormat other;
    other.setFontItalic(true);
    other.setFontWeight(QFont::Normal);
    editor.setCurrentCharFormat(other);

    // At the end of the text the key can't move the caret, but the typing format is still taken
    // from the last character.
    QTest::keyClick(&editor, Qt::Key_Right);
    EXPECT_EQ(editor.currentCharFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(editor.currentCharFormat().fontItalic());

    // A selection that reaches the end keeps the formats of its text.
    Select(editor, 1, 3);
    // Setting the current format while text is selected would reformat that text. With "bc"
    // selected "b" has to stay normal and "c" bold.
    editor.ResetFormatAtEnd();
    EXPECT_EQ(FormatAt(*editor.document(), 1).fontWeight(), QFont::Normal);
    EXPECT_EQ(FormatAt(*editor.document(), 2).fontWeight(), QFont::Bold);
}

TEST(NoteEditFormats, AlignmentAndParagraphFormat)
{
    ScriptedEditCtrl editor;
    editor.setPlainText("one\ntwo");
    // After setPlainText the caret is in the first paragraph, so this centres "one" and the later
    // calls change "two" alone.
    editor.AlignCenter();
    EXPECT_EQ(editor.GetParaFormat().alignment, Qt::AlignHCenter);
    editor.moveCursor(QTextCursor::End);
    editor.AlignRight();
    EXPECT_EQ(editor.GetParaFormat().alignment, Qt::AlignRight);
    editor.SetNumbering(true, RtfBlockProps::ListUpperRoman, 600, 4);
    const CNoteParaFormat para = editor.GetParaFormat();
    EXPECT_EQ(para.numbering, RtfBlockProps::ListUpperRoman);
    EXPECT_EQ(para.numberingStart, 4);
    EXPECT_EQ(para.startIndent, 600);
    const QString rtf = editor.GetRtf();
    EXPECT_TRUE(rtf.contains("\\pard\\qc")) << rtf.toStdString();
    // Each paragraph starts with \pard, which clears what the one before it set, so the centring
    // of the first can't reach the second. The alignment comes before the list group, and
    // \pnstart4 holds the start value given above.
    EXPECT_TRUE(rtf.contains("\\pard\\qr{\\*\\pn\\pnlvlbody\\pnindent300\\pnstart4\\pnucrm"))
        << rtf.toStdString();
}

TEST(NoteEditNotify, FormatChangesAreAnnouncedAfterTheKeysThatMayMoveTheCaret)
{
    ScriptedEditCtrl editor;
    editor.setPlainText("text");
    QSignalSpy spy(&editor, &CNoteEditCtrl::formatChanged);
    QTest::keyClick(&editor, Qt::Key_Left);
    // The signal is held back until Setup has given the editor an owner.
    EXPECT_EQ(spy.count(), 0) << "no owner, no notification";

    QObject owner;
    editor.Setup(&owner, true, false);
    const struct
    {
        // The keys go to the same editor one after another. A letter and Home announce nothing;
        // the others in the table, even Shift alone, announce once each.
        Qt::Key key;
        int notifications;
    } cases[] = {{Qt::Key_Left, 1}, {Qt::Key_Down, 1}, {Qt::Key_Shift, 1},     {Qt::Key_Tab, 1},
                 {Qt::Key_A, 0},    {Qt::Key_Home, 0}, {Qt::Key_Backspace, 1}, {Qt::Key_Return, 1}};
    for (const auto& c : cases)
    {
        // The counter is cleared before each key, so it holds the signals of that key only.
        spy.clear();
        QTest::keyClick(&editor, c.key);
        EXPECT_EQ(spy.count(), c.notifications) << c.key;
    }
}

TEST(NoteEditLimit, TypingAndPastingStopAtTheLimit)
{
    ScriptedEditCtrl editor;
    EXPECT_EQ(editor.GetLimitText(), 31000);
    editor.SetLimitText(10);
    editor.setPlainText("12345678");
    editor.moveCursor(QTextCursor::End);
    // There is room for two more characters, so "c" is dropped. Return and Tab below would add one
    // character each and are refused too.
    QTest::keyClicks(&editor, "abc");
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("12345678ab"));
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClick(&editor, Qt::Key_Tab);
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("12345678ab"));

    // Typing over a selection has the selection's room.
    Select(editor, 0, 2);
    // The selected two characters make way, leaving 8 of 10. "x" and "y" fit and "z" doesn't.
    QTest::keyClicks(&editor, "xyz");
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("xy345678ab"));

    // A paste keeps what fits of its start and says what it left out.
    ScriptedPrompts prompts;
    // Fetches the text of the message just shown and clears the record, so the next check sees its
    // own message only. Without a message value(0) gives an empty call, and the caption check
    // fails instead of the test reading past the end.
    const auto said = [&prompts]
    {
        const ScriptedPrompts::Call call = prompts.calls.value(0);
        prompts.calls.clear();
        EXPECT_EQ(call.caption, QStringLiteral("Text Too Long"));
        EXPECT_EQ(call.icon, PromptIcon::Warning);
        return call.text;
    };
    editor.setPlainText("12345");
    editor.moveCursor(QTextCursor::End);
    QMimeData text;
    text.setText("abcdefghij");
    // The answer has to be set before the paste, because the message box opens while the paste is
    // still running.
    prompts.AnswerBox(IDOK);
    editor.insertFromMimeData(&text);
    // 5 of 10 characters are taken, so the first 5 of the 10 pasted go in and the message counts
    // the other 5.
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("12345abcde"));
    EXPECT_EQ(editor.textCursor().position(), 10);
    EXPECT_EQ(said(),
              QStringLiteral("The text was too long for the note and was cut to fit: a note holds at "
                             "most 10 characters, so the last 5 characters of the text were left out."));

    editor.setPlainText("1234567");
    editor.moveCursor(QTextCursor::Start);
    QMimeData rtf;
    rtf.setData("text/rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b bold}text}");
    prompts.AnswerBox(IDOK);
    editor.insertFromMimeData(&rtf);
    // With 7 characters in the note 3 more fit. "boldtext" has 8, so "bol" goes in at the caret,
    // still bold, and 5 are left out.
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("bol1234567"));
    EXPECT_EQ(FormatAt(*editor.document(), 0).fontWeight(), QFont::Bold);
    EXPECT_TRUE(said().contains(QStringLiteral("the last 5 characters")));

    // A full note takes nothing and says so; a paste that fits says nothing.
    prompts.AnswerBox(IDOK);
    editor.insertFromMimeData(&text);
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("bol1234567"));
    EXPECT_EQ(said(), QStringLiteral("The note already holds 10 characters, as many as a note can hold, so "
                                     "nothing was pasted."));
    // The note is full, but the three selected characters are replaced by three others, so the
    // paste fits whole. No answer is set, as no box may appear.
    Select(editor, 0, 3);
    QMimeData fits;
    fits.setText("xyz");
    editor.insertFromMimeData(&fits);
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("xyz1234567"));
    EXPECT_TRUE(prompts.calls.isEmpty());

    // The limit is said the way numbers are written in the messages.
    editor.SetLimitText(31000);
    editor.setPlainText(QString(30990, u'x'));
    editor.moveCursor(QTextCursor::End);
    QMimeData capture;
    capture.setText(QString(2000000, u'y'));
    prompts.AnswerBox(IDOK);
    editor.insertFromMimeData(&capture);
    // 10 characters fit after the 30,990, so 2,000,000 - 10 = 1,999,990 are left out. The message
    // writes both numbers with commas.
    EXPECT_EQ(editor.GetTextLength(), 31000);
    EXPECT_TRUE(
        said().contains(QStringLiteral("at most 31,000 characters, so the last 1,999,990 characters")));
}

TEST(NoteEditFonts, ScriptVariantsAndBitmapFontsAreNotListed)
{
    const struct
    {
        const char* face;
        // A face is listed only if it is an outline font and its name doesn't end in one of the
        // script names. "Century" stays although it begins with the letters of CE, and "Fixed"
        // drops out for not being an outline font.
        bool outline;
        bool listed;
    } cases[] = {{"Arial", true, true},
                 {"Arial CE", true, false},
                 {"Arial CYR", true, false},
                 {"Times New Roman Greek", true, false},
                 {"Courier New Baltic", true, false},
                 {"Arial TUR", true, false},
                 {"Century", true, true}, // the test is case-sensitive
                 {"Cyrillic Sans", true, true},
                 {"Fixed", false, false}};
    for (const auto& c : cases)
        EXPECT_EQ(CNoteEditCtrl::IsListedFontFace(QString::fromLatin1(c.face), c.outline), c.listed)
            << c.face;

    ScriptedEditCtrl editor;
    // The list already has an entry, to show that the fonts are added behind what the caller put
    // there.
    QStringList faces{QStringLiteral("kept")};
    editor.EnumerateFonts(faces);
    EXPECT_EQ(faces.first(), QStringLiteral("kept"));
    // This needs at least one font that can be listed on the machine running the test.
    EXPECT_GT(faces.size(), 1);
}
