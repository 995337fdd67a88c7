// The right-click menus of the note editor, links shown over the text and
// opened through the shell, and the background spell check.
#include "NoteEditTestSupport.h"
#include "common/ScriptedPrompts.h"
#include "common/UrlCatcher.h"
#include "mainwnd/LinkOverlay.h"
#include "mainwnd/NoteHighlighter.h"
#include "platform/spell/SpellTestSupport.h"
#include "widgets/SymbolArrow.h"

#include <QMimeData>
#include <QTest>
#include <QTextLayout>
#include <QUrl>
#include <gtest/gtest.h>

using namespace NoteEditTest;

namespace
{
// Looks in the formats laid over the block's layout, which are kept apart from the document's own
// character formats. The offset counts from the start of the block, and a range covers its start
// but not its end.
bool HasOverlay(const QTextBlock& block, int property, int offset)
{
    for (const QTextLayout::FormatRange& r : block.layout()->formats())
        if (r.format.hasProperty(property) && offset >= r.start && offset < r.start + r.length)
            return true;
    return false;
}

// Gives each test a shown editor with a working spell service. ScriptedEditCtrl notes each menu in
// its menus list and picks the entry named in answer, so no real menu waits for the user.
class NoteEditMenus : public ::testing::Test
{
protected:
    NoteEditMenus()
    {
        CNoteEditCtrl::SetSpellService(&spell);
        editor.show();
    }
    // The service is shared by the editors through a static pointer. The destructor's body runs
    // before the members go, so the pointer is cleared while the service still exists.
    ~NoteEditMenus() override { CNoteEditCtrl::SetSpellService(nullptr); }

    // Presses the right button, without a release, at the place where the given document position
    // is drawn.
    void RightClick(int position)
    {
        QTest::mousePress(editor.viewport(), Qt::RightButton, {}, editor.PointOf(position));
    }

    // Members are destroyed in reverse order, so the editor goes first, then the service, then
    // this fixture.
    SpellTest::SpellFixture fixture;
    SpellService spell;
    ScriptedEditCtrl editor;
};
} // namespace

TEST_F(NoteEditMenus, RightClickOnPlainTextShowsCutCopyPaste)
{
    editor.setPlainText("plain words here");
    // The second argument turns on the editor's own menu and the third the spell check.
    editor.Setup(nullptr, true, true);
    editor.SpellRecheckAll();
    // Position 7 is inside "words", which is spelt correctly, so the ordinary menu is the one to
    // appear.
    RightClick(7);
    EXPECT_EQ(editor.menus, QList<QStringList>({{"Cut", "Copy", "Paste"}}));
}

TEST_F(NoteEditMenus, OverALinkTheMenuOffersOpenLink)
{
    UrlCatcher catcher;
    editor.setPlainText("see www.example.com/page, then");
    editor.Setup(nullptr, true, false);
    // Moving the mouse over the text is what sets the link state that the getters report. Position
    // 10 is within the address, which starts at 4.
    QTest::mouseMove(editor.viewport(), editor.PointOf(10));
    EXPECT_TRUE(editor.IsOverLink());
    // The comma after the address is not part of the link.
    EXPECT_EQ(editor.GetLinkText(), QStringLiteral("www.example.com/page"));

    editor.answer = QStringLiteral("Open Link");
    RightClick(10);
    EXPECT_EQ(editor.menus, QList<QStringList>({{"Open Link", "-", "Cut", "Copy", "Paste"}}));
    EXPECT_EQ(catcher.opened, QList<QUrl>({QUrl("http://www.example.com/page")}));

    // Away from the link the flags are cleared again.
    QTest::mouseMove(editor.viewport(), editor.PointOf(2));
    EXPECT_FALSE(editor.IsOverLink());
    EXPECT_TRUE(editor.GetLinkText().isEmpty());
}

// Without a program to open it (the offscreen desktop has none), "Open Link"
// says so instead of doing nothing; with one, nothing is said.
TEST_F(NoteEditMenus, ALinkTheDesktopCannotOpenIsReported)
{
    const struct
    {
        const char* text;
        int at;
        const char* message;
    } cases[] = {
        {"see www.example.com/page", 8,
         "The link could not be opened:\nwww.example.com/page\n\nIs a web browser installed?"},
        {"write mailto:ann@example.com now", 10,
         "The link could not be opened:\nmailto:ann@example.com\n\nIs a mail program installed?"},
    };
    for (const auto& c : cases)
    {
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDOK);
        // The editor is shared by the cases, so the menus of the case before must go for value(0)
        // to be this one's.
        editor.menus.clear();
        editor.setPlainText(QString::fromLatin1(c.text));
        editor.Setup(nullptr, true, false);
        QTest::mouseMove(editor.viewport(), editor.PointOf(c.at));
        editor.answer = QStringLiteral("Open Link");
        RightClick(c.at);
        // value() gives an empty string when no menu came up, so the check fails instead of
        // reading past the end of a list.
        ASSERT_EQ(editor.menus.value(0).value(0), QStringLiteral("Open Link")) << c.text;
        ASSERT_EQ(prompts.calls.size(), 1) << c.text;
        EXPECT_EQ(prompts.calls[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(prompts.calls[0].caption, QStringLiteral("Open Link"));
        EXPECT_EQ(prompts.calls[0].icon, PromptIcon::Warning);

        // The catcher is made only now, so the click above found nothing to open the link. It ends
        // with this turn of the loop, and the next case again begins without one.
        UrlCatcher catcher;
        QTest::mouseMove(editor.viewport(), editor.PointOf(c.at));
        RightClick(c.at);
        EXPECT_EQ(catcher.opened.size(), 1) << c.text;
        // The count is still the one message from the first click: a link that opens brings up no
        // second box.
        EXPECT_EQ(prompts.calls.size(), 1) << c.text;
    }
}

// A link pasted from another program shows and opens its address, and the note
// keeps it through saving and opening again; one the shell would not open stays text.
TEST_F(NoteEditMenus, APastedLinkOpensAndSurvivesSaving)
{
    UrlCatcher catcher;
    editor.Setup(nullptr, true, false);
    QMimeData pasted;
    // The two fields write their instruction differently, the first in a group of its own and the
    // second without one. Both must be read.
    pasted.setData("text/rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Read {\\field{\\*\\fldinst "
                               "{HYPERLINK \"https://example.com/report\"}}{\\fldrslt {\\ul the report}}} or "
                               "{\\field{\\*\\fldinst HYPERLINK \"file:///etc/passwd\"}{\\fldrslt this}}.}");
    editor.insertFromMimeData(&pasted);
    // Only the fields' results become text. "the report" covers 5 to 14 and "this" 19 to 22, which
    // the offsets below rely on.
    ASSERT_EQ(editor.toPlainText(), QStringLiteral("Read the report or this."));

    // The same checks run twice, first on the editor pasted into and then on a second one. The
    // null pointer stands for that second editor, which is made inside the loop.
    for (ScriptedEditCtrl* shown : {&editor, static_cast<ScriptedEditCtrl*>(nullptr)})
    {
        ScriptedEditCtrl reopened;
        if (!shown)
        {
            // Saved and opened again, as after a restart.
            reopened.LoadRtf(editor.GetRtf());
            reopened.Setup(nullptr, true, false);
            reopened.show();
            // Reading and writing again must not change the RTF, or the note would alter with each
            // saving.
            EXPECT_EQ(reopened.GetRtf(), editor.GetRtf());
            shown = &reopened;
        }
        EXPECT_TRUE(HasOverlay(shown->document()->firstBlock(), LinkOverlay::LinkProperty, 6));
        QTest::mouseMove(shown->viewport(), shown->PointOf(8));
        EXPECT_TRUE(shown->IsOverLink());
        // The text reported is the stored address, not the words shown for it.
        EXPECT_EQ(shown->GetLinkText(), QStringLiteral("https://example.com/report"));
        shown->answer = QStringLiteral("Open Link");
        QTest::mousePress(shown->viewport(), Qt::RightButton, {}, shown->PointOf(8));
        EXPECT_EQ(shown->menus.value(0), QStringList({"Open Link", "-", "Cut", "Copy", "Paste"}));

        // Position 20 is in "this", whose file: address the shell refuses, so it gets neither link
        // state nor overlay.
        QTest::mouseMove(shown->viewport(), shown->PointOf(20));
        EXPECT_FALSE(shown->IsOverLink());
        EXPECT_FALSE(HasOverlay(shown->document()->firstBlock(), LinkOverlay::LinkProperty, 20));
    }
    // One opening comes from each turn of the loop.
    EXPECT_EQ(catcher.opened,
              QList<QUrl>({QUrl("https://example.com/report"), QUrl("https://example.com/report")}));
    EXPECT_TRUE(editor.GetRtf().contains("HYPERLINK \"https://example.com/report\""))
        << editor.GetRtf().toStdString();
    // The refused address is not shown as a link, yet it stays in the note's RTF.
    EXPECT_TRUE(editor.GetRtf().contains("HYPERLINK \"file:///etc/passwd\""));

    // Typed at the link's end, text follows the link; typed inside, it is part of it.
    PlaceCaret(editor, 0, 15);
    QTest::keyClicks(&editor, "s");
    PlaceCaret(editor, 0, 7);
    QTest::keyClicks(&editor, "x");
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("Read thxe reports or this."));
    // After both insertions the link covers 5 to 15: the "x" at 7 is inside, the last "t" is at
    // 15, and the added "s" at 16 is outside.
    EXPECT_TRUE(FormatAt(*editor.document(), 7).isAnchor());
    EXPECT_TRUE(FormatAt(*editor.document(), 15).isAnchor());
    EXPECT_FALSE(FormatAt(*editor.document(), 16).isAnchor());
}

TEST_F(NoteEditMenus, RightClickOnAMisspeltWordShowsOnlyTheSuggestions)
{
    // Without a dictionary there would be no marks and no suggestions, so the test stops here and
    // gives the reason.
    ASSERT_TRUE(spell.IsAvailable()) << spell.UnavailableReason().toStdString();
    editor.setPlainText("This is a tset line");
    editor.Setup(nullptr, true, true);
    editor.SpellRecheckAll();
    editor.answer = QStringLiteral("test");
    // "tset" covers 10 to 13, so this click falls inside the word.
    RightClick(11);
    ASSERT_EQ(editor.menus.size(), 1);
    const QStringList menu = editor.menus.first();
    EXPECT_TRUE(menu.contains("test"));
    // The number of suggestions depends on the dictionary, so only the three entries at the end
    // are compared exactly.
    EXPECT_EQ(menu.mid(menu.size() - 3), QStringList({"-", "Ignore All", "Add to Dictionary"}));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("This is a test line"));
    // The caret ends at the clicked position and not behind the word that was put in.
    EXPECT_EQ(editor.textCursor().position(), 11);
}

TEST_F(NoteEditMenus, WithoutTheOwnMenuOnlyTheSpellingMenuShows)
{
    editor.setPlainText("plain words");
    // The own menu is off here, and the word clicked is spelt correctly, so there is nothing to
    // show.
    editor.Setup(nullptr, false, true);
    RightClick(2);
    EXPECT_TRUE(editor.menus.isEmpty());
}

TEST_F(NoteEditMenus, MarksAndLinksAreShownButNeverWritten)
{
    ASSERT_TRUE(spell.IsAvailable());
    editor.setPlainText("A mistaks at http://example.org/x.");
    editor.Setup(nullptr, true, true);
    editor.SpellRecheckAll();
    const QTextBlock block = editor.document()->firstBlock();
    // "mistaks" covers 2 to 8 and the address 13 to 32, so the full stop is at 33.
    EXPECT_TRUE(HasOverlay(block, SpellHighlighter::MarkProperty, 3));
    EXPECT_TRUE(HasOverlay(block, LinkOverlay::LinkProperty, 14));
    EXPECT_FALSE(HasOverlay(block, LinkOverlay::LinkProperty, 33)); // the full stop

    const QString rtf = editor.GetRtf();
    // An underline or a colour table in the RTF would mean that the marks had got into the note's
    // own formatting.
    EXPECT_FALSE(rtf.contains("\\ul")) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains("\\colortbl")) << rtf.toStdString();

    // Switched off, the marks go and the links stay.
    editor.EnableSpellCheck(false);
    EXPECT_FALSE(editor.HasSpellHook());
    EXPECT_FALSE(HasOverlay(block, SpellHighlighter::MarkProperty, 3));
    EXPECT_TRUE(HasOverlay(block, LinkOverlay::LinkProperty, 14));
    // With the check off, even the misspelt word brings up the ordinary menu.
    RightClick(3);
    EXPECT_EQ(editor.menus, QList<QStringList>({{"Cut", "Copy", "Paste"}}));

    editor.EnableSpellCheck(true);
    editor.SpellRecheckAll();
    EXPECT_TRUE(HasOverlay(block, SpellHighlighter::MarkProperty, 3));
    // Clearing takes the marks away without the spell check being switched off first.
    editor.SpellClearMarks();
    EXPECT_FALSE(HasOverlay(block, SpellHighlighter::MarkProperty, 3));
}

TEST_F(NoteEditMenus, MenuCommandsReachTheClipboard)
{
    editor.setPlainText("cut me");
    QTextCursor c(editor.document());
    // Selects "me", from 4 to 6.
    c.setPosition(4);
    c.setPosition(6, QTextCursor::KeepAnchor);
    editor.setTextCursor(c);
    editor.answer = QStringLiteral("Cut");
    // The click at 1 is outside the selection and must leave it as it is, or Cut would not take
    // "me".
    RightClick(1);
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("cut "));
    editor.answer = QStringLiteral("Paste");
    // The text goes back in at the caret, still at 4. Had the click moved the caret to 1, the
    // result would be "cmeut ".
    RightClick(1);
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("cut me"));
}

TEST(NoteEditArrowDisplay, StoredArrowsAreHiddenForTheirStandIn)
{
    if (!SymbolArrow::NeedsStandIn())
        GTEST_SKIP() << "an installed Wingdings face draws the arrow itself";
    ScriptedEditCtrl editor;
    editor.show();
    editor.LoadRtf("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Wingdings;}}\\f0 a\\f1\\'e0\\f0 b}");
    // The byte e0 in a symbol font is read as U+F0E0, one character between "a" and "b".
    ASSERT_EQ(editor.toPlainText(), QStringLiteral("a") + QChar(0xF0E0) + QStringLiteral("b"));
    editor.Highlighter()->rehighlight();
    const QTextBlock block = editor.document()->firstBlock();
    bool hidden = false;
    // Hidden means drawn with a fully transparent colour over exactly that one character. The
    // character itself stays in the text.
    for (const QTextLayout::FormatRange& r : block.layout()->formats())
        hidden |= r.start == 1 && r.length == 1 && r.format.foreground().color().alpha() == 0;
    EXPECT_TRUE(hidden);
    // The arrow is still written as its original byte, so hiding it changes nothing in the saved
    // note.
    EXPECT_TRUE(editor.GetRtf().contains("\\'e0"));
}
