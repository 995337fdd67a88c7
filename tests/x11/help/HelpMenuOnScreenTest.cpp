/*
 * Picks items from the Help menu of a shown main window with the mouse and checks what is opened
 * or reported. The fixture points the program folder at a temporary directory, where a test places
 * a manual or leaves it out. UrlCatcher collects the addresses that would be opened and
 * ScriptedPrompts the message boxes, so both are created before the item is picked. PickHelpItem
 * returns once the menu has closed, and the tests then wait for the outcome.
 */
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "common/UrlCatcher.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/MainFrameTypes.h"
#include "mainwnd/NotesApp.h"
#include "platform/AppPaths.h"
#include "x11/OnScreen.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
using OnScreen::Xdo;

// The main window with a program folder of its own, whose path has blanks.
class HelpMenuOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = m_dir.path() + QStringLiteral("/Program Files/Tallowin 1.34");
        ASSERT_TRUE(QDir().mkpath(m_folder));
        // m_frame is already built when this is set, so the manual's path has to be looked up at
        // the time the item is used.
        AppPaths::SetProgramFolderOverride(m_folder);
        m_frame.setGeometry(0, 0, 900, 600);
        m_frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_frame));
        m_frame.activateWindow();
    }
    // The override is static and would outlive the fixture, leaving later tests with a folder that
    // has been removed.
    void TearDown() override { AppPaths::SetProgramFolderOverride(QString()); }

    // Takes the last menu of the bar to be Help, so a menu added after it would break the tests
    // here; the first test checks its title.
    QAction* HelpMenu() const { return m_frame.menuBar()->actions().last(); }

    void ClickAt(const QPoint& global)
    {
        // One call moves and clicks, so no other pointer command comes between the two.
        Xdo({"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"});
    }

    // Opens the Help menu with the mouse and picks the item of id.
    void PickHelpItem(int id)
    {
        QAction* item = m_frame.CommandAction(id);
        ASSERT_NE(item, nullptr);
        QMenu* menu = HelpMenu()->menu();
        ClickAt(m_frame.menuBar()->mapToGlobal(m_frame.menuBar()->actionGeometry(HelpMenu()).center()));
        // The item's position on screen is only dependable once the menu is showing, so the second
        // click waits for it.
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 3000));
        ClickAt(menu->mapToGlobal(menu->actionGeometry(item).center()));
        EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, 3000));
    }

    TestSupport::ScopedDataRoot m_root;
    CNotesApp m_app;
    QTemporaryDir m_dir;
    QString m_folder;
    CMainFrame m_frame;
};
} // namespace

TEST_F(HelpMenuOnScreen, UsersManualOpensTheManualInTheProgramFolder)
{
    const QString manual = m_folder + QStringLiteral("/UsersManual.pdf");
    ASSERT_TRUE(TestSupport::WriteAll(manual, "%PDF-1.4\n%%EOF\n"));
    EXPECT_EQ(HelpMenu()->text(), QStringLiteral(" &Help "));
    EXPECT_EQ(m_frame.CommandAction(ID_HELP_USERS_MANUAL)->text(), QStringLiteral("User's Manual (.pdf)..."));
    ASSERT_TRUE(m_frame.CommandAction(ID_HELP_USERS_MANUAL)->isEnabled());

    UrlCatcher shell;
    ScriptedPrompts prompts;
    PickHelpItem(ID_HELP_USERS_MANUAL);
    ASSERT_TRUE(QTest::qWaitFor([&shell] { return !shell.opened.isEmpty(); }, 3000));
    // The wait is satisfied by one address or more; this rules out a second one and makes the
    // index below valid.
    ASSERT_EQ(shell.opened.size(), 1);
    // fromLocalFile keeps the blanks as part of the path, so an address cut off at a blank would
    // not match.
    EXPECT_EQ(shell.opened[0], QUrl::fromLocalFile(manual));
    EXPECT_TRUE(prompts.calls.isEmpty());
}

TEST_F(HelpMenuOnScreen, AManualThatCannotBeOpenedIsReportedWithItsPath)
{
    const QString manual = m_folder + QStringLiteral("/UsersManual.pdf");
    const struct
    {
        const char* content; // null: no manual
        const char* message;
    } cases[] = {
        {nullptr, "was not found"},
        // A program put in the manual's place is refused like any other program.
        {"#!/bin/sh\necho started\n", "could not be opened"},
    };
    for (const auto& c : cases)
    {
        // Clears away what the round before left, so the null case really starts without a manual.
        QFile::remove(manual);
        if (c.content)
        {
            ASSERT_TRUE(TestSupport::WriteAll(manual, c.content));
            ASSERT_TRUE(
                QFile::setPermissions(manual, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        // New objects in each round make calls[0] the box of this round and not of an earlier one.
        UrlCatcher shell;
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDOK);
        PickHelpItem(ID_HELP_USERS_MANUAL);
        // Fatal on a timeout, because the checks below index the first call.
        ASSERT_TRUE(QTest::qWaitFor([&prompts] { return !prompts.calls.isEmpty(); }, 3000)) << c.message;
        EXPECT_TRUE(shell.opened.isEmpty());
        EXPECT_TRUE(prompts.calls[0].text.contains(QLatin1String(c.message))) << c.message;
        EXPECT_TRUE(prompts.calls[0].text.contains(manual));
        EXPECT_EQ(prompts.calls[0].icon, PromptIcon::Warning);
    }
}

TEST_F(HelpMenuOnScreen, TutorialVideosFollowTheBuildsAddress)
{
    QAction* videos = m_frame.CommandAction(ID_HELP_TUTORIAL_VIDEOS);
    ASSERT_NE(videos, nullptr);
    // Whether there is an address depends on the build, so the expectations are written against
    // url.isEmpty() and the test fits both kinds.
    const QString url = CMainFrame::TutorialVideosUrl();
    // Without an address the item is greyed and does nothing; with one it opens it.
    EXPECT_EQ(videos->isEnabled(), !url.isEmpty());
    EXPECT_EQ(CMainFrame::HasHandler(ID_HELP_TUTORIAL_VIDEOS), !url.isEmpty());
    UrlCatcher shell;
    // The command is sent directly, since a greyed item cannot be picked with the mouse.
    EXPECT_EQ(m_frame.OnCommand(ID_HELP_TUTORIAL_VIDEOS), !url.isEmpty());
    if (url.isEmpty())
        EXPECT_TRUE(shell.opened.isEmpty());
    else
        EXPECT_EQ(shell.opened, QList<QUrl>{QUrl(url)});
}
