/*
 * Runs the real agent program on an X display and checks it from outside: by its window, by the
 * settings both processes share, and by keys sent with xdotool. The fixture copies the agent into
 * a temporary program folder and points AppPaths at it. One test lets CNotesApp start the agent
 * and follows selected text into the editor; the other starts the agent alone and checks what it
 * launches on the hot key. AgentRunning reads 2112 while the agent listens and 0 after it has
 * closed.
 */
#include "CaptureOnScreenSupport.h"

#include "common/Steps.h"
#include "common/TestSupport.h"
#include "mainwnd/EditNoteDlg.h"
#include "mainwnd/EditNoteTextCtrl.h"
#include "mainwnd/NotesApp.h"
#include "platform/AppPaths.h"
#include "platform/Profile.h"
#include "platform/Prompts.h"
#include "platform/ipc/AgentControl.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace CaptureTest;

namespace
{
// The agent program copied into a program folder with blanks in its path.
class AgentOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both tests check defaults the agent writes, so no value from an earlier run may remain.
        Profile::Open()->clear();
        m_strFolder = m_Dir.path() + QStringLiteral("/Program Files/Tallowin 1.34");
        ASSERT_TRUE(QDir().mkpath(m_strFolder));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TW_MIRRICK), m_strFolder + QStringLiteral("/Mirrick")));
        AppPaths::SetProgramFolderOverride(m_strFolder);
    }
    void TearDown() override
    {
        // Whatever happened, no agent outlives the test.
        if (AgentControl::FindAgentWindow(500))
            AgentControl::SendAgentClose();
        // Waits for the window to go before the settings are cleared, because the agent writes to
        // them from its own process.
        EXPECT_TRUE(QTest::qWaitFor([] { return !AgentControl::FindAgentWindow(200); }, 5000));
        AppPaths::SetProgramFolderOverride(QString());
        Profile::Open()->clear();
    }

    // Gives -1 for a value that was never written, which keeps it apart from a stored 0.
    static int Stored(const char* name)
    {
        return Profile::Open()->value(QStringLiteral("Options/") + QLatin1String(name), -1).toInt();
    }
    static void Store(const char* name, const QVariant& value)
    {
        Profile::Open()->setValue(QStringLiteral("Options/") + QLatin1String(name), value);
    }
    // The window alone is not enough; the agent must also have written its running mark.
    static bool AgentListens()
    {
        return AgentControl::FindAgentWindow(200) && Stored("AgentRunning") == 2112;
    }

    // Deletes the program folder when the fixture is destroyed, which is after TearDown has waited
    // for the agent.
    QTemporaryDir m_Dir;
    QString m_strFolder;
};
} // namespace

TEST_F(AgentOnScreen, TheHotKeyPutsTheSelectedTextIntoTallowinsEditor)
{
    // Not the first run; the agent runs with Tallowin.
    Store("ProgVersion", "1.34");
    Store("RunAgent", 2112);
    Store("GetEmail", 0);
    Store("szRunOnce", 0);
    Store("CheckForUpdates", 0);
    TextWindow source;
    TestSupport::ScopedDataRoot root;

    CNotesApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CEditNoteDlg& editor = app.m_dlgEditNote;
    // Gives an empty text for a hidden editor, so no step can match words that are not on the
    // screen.
    const auto editorText = [&editor]
    { return editor.isVisible() ? editor.NoteText()->GetPlainText() : QString(); };

    TestSupport::Steps steps;
    steps.Add("Tallowin starts the agent", [] { return AgentListens(); });
    steps.Add("the source window takes the focus", [&] { return source.Show("first words"); });
    // Returns true at once, so the key is sent a single time; the step after it waits for the
    // effect.
    steps.Add("the hot key",
              []
              {
                  Xdo({"key", "ctrl+shift+s"});
                  return true;
              });
    steps.Add("a new note with the text", [&] { return editorText() == "first words"; });
    steps.Add("another key",
              []
              {
                  // The key code of A. The modifiers stay as they were, so the new hot key is
                  // Ctrl+Shift+A. The agent is another process and has to be told to read its
                  // settings again.
                  Store("Hotkey", 65);
                  return AgentControl::SendAgentCheckSettings() == 1;
              });
    steps.Add("the source window takes the focus again", [&] { return source.Show("second words"); });
    steps.Add("the new hot key",
              []
              {
                  Xdo({"key", "ctrl+shift+a"});
                  return true;
              });
    steps.Add("the text goes into the open editor",
              [&]
              {
                  // Both texts must be present, which shows that the second capture did not
                  // replace the first. Their order and what separates them are left open.
                  const QString text = editorText();
                  if (!text.contains("first words") || !text.contains("second words"))
                      return false;
                  editor.done(IDCANCEL);
                  return true;
              });
    QString lastText;
    const QString stuck = steps.Run(60000,
                                    [&]
                                    {
                                        // Read before done() hides the editor, as editorText()
                                        // would be empty afterwards.
                                        lastText = editorText();
                                        editor.done(IDCANCEL);
                                    });
    EXPECT_TRUE(stuck.isEmpty()) << "stuck at: " << stuck.toStdString()
                                 << "; the editor held: " << lastText.toStdString()
                                 << "; the source saw: " << source.Lines().join(u'|').toStdString();

    // The agent wrote its defaults at its first start and kept what was there.
    EXPECT_EQ(Stored("TrayIcon"), 2112);
    EXPECT_EQ(Stored("HotkeyMod"), 6);
    // Stored by the test before the start and kept by the agent; an agent started alone writes 0
    // here, as the next test shows.
    EXPECT_EQ(Stored("RunAgent"), 2112);

    // Tallowin closes the agent that runs with it.
    app.ExitInstance();
    // ExitInstance is followed by a wait because the agent ends in its own process and time.
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return !AgentControl::FindAgentWindow(200) && Stored("AgentRunning") == 0; }, 10000));
}

TEST_F(AgentOnScreen, WithoutTallowinTheHotKeyStartsItAndCloseEndsTheAgentWith2112)
{
    // What is installed here under Tallowin's name leaves its arguments in args.txt, so the launch
    // can be checked by reading a file.
    ASSERT_TRUE(TestSupport::InstallArgsRecorder(m_strFolder + QStringLiteral("/Tallowin")));
    const QString args = m_strFolder + QStringLiteral("/args.txt");
    TextWindow source;

    // Started on its own, as with the desktop.
    QProcess agent;
    agent.start(m_strFolder + QStringLiteral("/Mirrick"), {});
    ASSERT_TRUE(QTest::qWaitFor([] { return AgentListens(); }, 10000));
    EXPECT_EQ(Stored("TrayIcon"), 2112);
    EXPECT_EQ(Stored("RunAgent"), 0);
    EXPECT_EQ(Stored("Hotkey"), 83);
    EXPECT_EQ(Stored("HotkeyMod"), 6);
    // Still absent: the agent does not write a default for this one.
    EXPECT_EQ(Stored("StartupAgent"), -1);

    // A second agent leaves at once.
    QProcess second;
    second.start(m_strFolder + QStringLiteral("/Mirrick"), {QStringLiteral("Tallowin")});
    ASSERT_TRUE(second.waitForFinished(10000));
    // Differs from the exit code of an agent that was closed, which is checked at the end.
    EXPECT_EQ(second.exitCode(), 0);

    ASSERT_TRUE(source.Show("third words"));
    Xdo({"key", "ctrl+shift+s"});
    // The file appears once the hot key has led to a launch, so its existence is the signal to go
    // on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(args); }, 10000));
    EXPECT_EQ(TestSupport::ReadAll(args), "Orv_Tallowin_GetSelectedText\n");
    EXPECT_EQ(QApplication::clipboard()->text(), QString("third words"));
    // The source saw Ctrl+C, never Ctrl+Shift+C.
    const QString ctrlC = QStringLiteral("key %1 %2").arg(int(Qt::ControlModifier)).arg(int(Qt::Key_C));
    const QStringList lines = source.Lines();
    EXPECT_TRUE(lines.contains(ctrlC)) << lines.join(u'|').toStdString();
    // A key line ends with the key code, so this picks out the presses of C and demands that they
    // carry Ctrl and no other modifier.
    for (const QString& line : lines)
        EXPECT_FALSE(line.endsWith(QStringLiteral(" %1").arg(int(Qt::Key_C))) && line != ctrlC)
            << line.toStdString();

    EXPECT_EQ(AgentControl::SendAgentClose(), 1);
    ASSERT_TRUE(agent.waitForFinished(10000));
    EXPECT_EQ(agent.exitStatus(), QProcess::NormalExit);
    // A Unix exit status keeps the low eight bits: 2112 is 8 * 256 + 64, so 64 arrives.
    EXPECT_EQ(agent.exitCode(), 2112 & 0xFF);
    EXPECT_EQ(Stored("AgentRunning"), 0);
}
