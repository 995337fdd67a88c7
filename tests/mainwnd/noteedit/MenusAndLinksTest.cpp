// The right-click menus of the note editor, links shown over the text and
// opened through the shell, and the background spell check.
#include "NoteEditTestSupport.h"
#include "common/UrlCatcher.h"
#include "mainwnd/LinkOverlay.h"
#include "mainwnd/NoteHighlighter.h"
#include "platform/spell/SpellTestSupport.h"
#include "widgets/SymbolArrow.h"

#include <QTest>
#include <QTextLayout>
#include <QUrl>
#include <gtest/gtest.h>

using namespace NoteEditTest;

namespace
{
bool HasOverlay(const QTextBlock& block, int property, int offset)
{
    for (const QTextLayout::FormatRange& r : block.layout()->formats())
        if (r.format.hasProperty(property) && offset >= r.start && offset < r.start + r.length)
            return true;
    return false;
}

class NoteEditMenus : public ::testing::Test
{
protected:
    NoteEditMenus()
    {
        CNoteEditCtrl::SetSpellService(&spell);
        editor.show();
    }
    ~NoteEditMenus() override { CNoteEditCtrl::SetSpellService(nullptr); }

    void RightClick(int position)
    {
        QTest::mousePress(editor.viewport(), Qt::RightButton, {}, editor.PointOf(position));
    }

    SpellTest::SpellFixture fixture;
    SpellService spell;
    ScriptedEditCtrl editor;
};
} // namespace

TEST_F(NoteEditMenus, RightClickOnPlainTextShowsCutCopyPaste)
{
    editor.setPlainText("plain words here");
    editor.Setup(nullptr, true, true);
    editor.SpellRecheckAll();
    RightClick(7);
    EXPECT_EQ(editor.menus, QList<QStringList>({{"Cut", "Copy", "Paste"}}));
}

TEST_F(NoteEditMenus, OverALinkTheMenuOffersOpenLink)
{
    UrlCatcher catcher;
    editor.setPlainText("see www.example.com/page, then");
    editor.Setup(nullptr, true, false);
    QTest::mouseMove(editor.viewport(), editor.PointOf(10));
    EXPECT_TRUE(editor.IsOverLink());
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

TEST_F(NoteEditMenus, RightClickOnAMisspeltWordShowsOnlyTheSuggestions)
{
    ASSERT_TRUE(spell.IsAvailable()) << spell.UnavailableReason().toStdString();
    editor.setPlainText("This is a tset line");
    editor.Setup(nullptr, true, true);
    editor.SpellRecheckAll();
    editor.answer = QStringLiteral("test");
    RightClick(11);
    ASSERT_EQ(editor.menus.size(), 1);
    const QStringList menu = editor.menus.first();
    EXPECT_TRUE(menu.contains("test"));
    EXPECT_EQ(menu.mid(menu.size() - 3), QStringList({"-", "Ignore All", "Add to Dictionary"}));
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("This is a test line"));
    EXPECT_EQ(editor.textCursor().position(), 11);
}

TEST_F(NoteEditMenus, WithoutTheOwnMenuOnlyTheSpellingMenuShows)
{
    editor.setPlainText("plain words");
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
    EXPECT_TRUE(HasOverlay(block, SpellHighlighter::MarkProperty, 3));
    EXPECT_TRUE(HasOverlay(block, LinkOverlay::LinkProperty, 14));
    EXPECT_FALSE(HasOverlay(block, LinkOverlay::LinkProperty, 33)); // the full stop

    const QString rtf = editor.GetRtf();
    EXPECT_FALSE(rtf.contains("\\ul")) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains("\\colortbl")) << rtf.toStdString();

    // Switched off, the marks go and the links stay.
    editor.EnableSpellCheck(false);
    EXPECT_FALSE(editor.HasSpellHook());
    EXPECT_FALSE(HasOverlay(block, SpellHighlighter::MarkProperty, 3));
    EXPECT_TRUE(HasOverlay(block, LinkOverlay::LinkProperty, 14));
    RightClick(3);
    EXPECT_EQ(editor.menus, QList<QStringList>({{"Cut", "Copy", "Paste"}}));

    editor.EnableSpellCheck(true);
    editor.SpellRecheckAll();
    EXPECT_TRUE(HasOverlay(block, SpellHighlighter::MarkProperty, 3));
    editor.SpellClearMarks();
    EXPECT_FALSE(HasOverlay(block, SpellHighlighter::MarkProperty, 3));
}

TEST_F(NoteEditMenus, MenuCommandsReachTheClipboard)
{
    editor.setPlainText("cut me");
    QTextCursor c(editor.document());
    c.setPosition(4);
    c.setPosition(6, QTextCursor::KeepAnchor);
    editor.setTextCursor(c);
    editor.answer = QStringLiteral("Cut");
    RightClick(1);
    EXPECT_EQ(editor.toPlainText(), QStringLiteral("cut "));
    editor.answer = QStringLiteral("Paste");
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
    ASSERT_EQ(editor.toPlainText(), QStringLiteral("a") + QChar(0xF0E0) + QStringLiteral("b"));
    editor.Highlighter()->rehighlight();
    const QTextBlock block = editor.document()->firstBlock();
    bool hidden = false;
    for (const QTextLayout::FormatRange& r : block.layout()->formats())
        hidden |= r.start == 1 && r.length == 1 && r.format.foreground().color().alpha() == 0;
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(editor.GetRtf().contains("\\'e0"));
}
