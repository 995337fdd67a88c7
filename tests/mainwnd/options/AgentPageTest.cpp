#include "OptionsTestSupport.h"

#include "platform/HotKeys.h"
#include "platform/ipc/AgentControl.h"
#include "platform/shell/AgentAutostart.h"
#include "widgets/HotKeyCtrl.h"

#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>

using namespace OptionsTest;

namespace
{
class AgentPage : public OptionsFixture
{
protected:
    void SetUp() override
    {
        OptionsFixture::SetUp();
        m_page = m_sheet->m_pgAgent;
        QFile::remove(AgentAutostart::EntryPath());
    }
    void TearDown() override
    {
        QFile::remove(AgentAutostart::EntryPath());
        OptionsFixture::TearDown();
    }
    QString ArgsFile() const { return m_strFolder + QStringLiteral("/args.txt"); }

    COptAgentPg* m_page = nullptr;
};

// The real agent, started as the main program starts it.
class RunningAgent
{
public:
    RunningAgent()
    {
        m_Process.start(qEnvironmentVariable("TW_BIN_DIR") + QStringLiteral("/Mirrick"), {"Tallowin"});
        m_bListening = QTest::qWaitFor([] { return AgentControl::FindAgentWindow(200); }, 10000);
    }
    ~RunningAgent()
    {
        AgentControl::SendAgentClose();
        if (!m_Process.waitForFinished(5000))
            m_Process.kill();
        m_Process.waitForFinished();
    }
    bool m_bListening = false;

private:
    QProcess m_Process;
};
} // namespace

TEST_F(AgentPage, ShowsTheStoredValuesOrWhatTheAgentDoesWithoutThem)
{
    EXPECT_TRUE(m_page->m_chkTrayIcon->isChecked());
    EXPECT_FALSE(m_page->m_chkStartupAgent->isChecked());
    EXPECT_FALSE(m_page->m_chkRunAgent->isChecked());
    EXPECT_EQ(m_page->m_ctrlHotKey->text(), QString("Ctrl + Shift + S"));

    Store("TrayIcon", 1);
    Store("StartupAgent", 2112);
    Store("RunAgent", 2112);
    Store("Hotkey", 65);
    Store("HotkeyMod", 8 | 1);
    m_page->OnInitDialog();
    EXPECT_FALSE(m_page->m_chkTrayIcon->isChecked());
    // Both stored as set: only the start with the desktop shows.
    EXPECT_TRUE(m_page->m_chkStartupAgent->isChecked());
    EXPECT_FALSE(m_page->m_chkRunAgent->isChecked());
    EXPECT_EQ(m_page->m_ctrlHotKey->VirtualKey(), 65u);
    EXPECT_EQ(m_page->m_ctrlHotKey->Flags(), HotKeys::HOTKEYF_EXT | HotKeys::HOTKEYF_ALT);
}

TEST_F(AgentPage, HotKeyAndIconReachTheRunningAgentAtOnce)
{
    Store("AgentRunning", 0);
    RunningAgent agent;
    ASSERT_TRUE(agent.m_bListening);
    // It listens before it has read its settings: the hot key set below must
    // not meet the defaults it writes while it starts.
    ASSERT_TRUE(QTest::qWaitFor([] { return Stored("AgentRunning").toInt() == 2112; }, 10000));

    Store("AgentRunning", 0);
    QTest::keyClick(m_page->m_ctrlHotKey, Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier);
    QTest::mouseClick(m_page->m_btnSetHotKeys, Qt::LeftButton);
    EXPECT_EQ(Stored("Hotkey").toInt(), 0x74);
    EXPECT_EQ(Stored("HotkeyMod").toInt(), 3);
    // The agent read its settings again, which marks it running.
    EXPECT_EQ(Stored("AgentRunning").toInt(), 2112);

    Store("AgentRunning", 0);
    Click(m_page->m_chkTrayIcon);
    EXPECT_EQ(Stored("TrayIcon").toInt(), 0);
    EXPECT_EQ(Stored("AgentRunning").toInt(), 2112);

    // The Windows key shows as the extended flag and is not stored back.
    Store("HotkeyMod", 8 | 2);
    m_page->OnInitDialog();
    QTest::mouseClick(m_page->m_btnSetHotKeys, Qt::LeftButton);
    EXPECT_EQ(Stored("HotkeyMod").toInt(), 2);
    EXPECT_EQ(Stored("Hotkey").toInt(), 0x74);
}

TEST_F(AgentPage, TheTwoStartOptionsExcludeEachOtherOnScreenAndInTheFile)
{
    ASSERT_TRUE(TestSupport::InstallArgsRecorder(m_strFolder + QStringLiteral("/Mirrick")));
    Click(m_page->m_chkStartupAgent);
    EXPECT_TRUE(m_page->m_chkStartupAgent->isChecked());
    EXPECT_FALSE(m_page->m_chkRunAgent->isChecked());
    EXPECT_EQ(Stored("StartupAgent").toInt(), 2112);
    EXPECT_EQ(Stored("RunAgent").toInt(), 0);
    // The desktop starts the agent beside the programs, whatever blanks its path holds.
    const QByteArray entry = TestSupport::ReadAll(AgentAutostart::EntryPath());
    EXPECT_TRUE(entry.contains("Exec=\"" + m_strFolder.toUtf8() + "/Mirrick\"\n")) << entry.toStdString();

    Click(m_page->m_chkRunAgent);
    EXPECT_TRUE(m_page->m_chkRunAgent->isChecked());
    EXPECT_FALSE(m_page->m_chkStartupAgent->isChecked());
    EXPECT_EQ(Stored("RunAgent").toInt(), 2112);
    EXPECT_EQ(Stored("StartupAgent").toInt(), 0);
    EXPECT_EQ(m_app->m_nRunAgent, 2112);
    EXPECT_FALSE(AgentAutostart::IsSet());
    // The agent that runs with Tallowin is started now.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(ArgsFile()); }, 10000));
    EXPECT_EQ(TestSupport::ReadAll(ArgsFile()), "Tallowin\n");

    Click(m_page->m_chkRunAgent);
    EXPECT_EQ(Stored("RunAgent").toInt(), 0);
    EXPECT_EQ(m_app->m_nRunAgent, 0);
    EXPECT_EQ(Stored("StartupAgent").toInt(), 0);
}

TEST_F(AgentPage, LaunchStartsTheAgent)
{
    ASSERT_TRUE(TestSupport::InstallArgsRecorder(m_strFolder + QStringLiteral("/Mirrick")));
    QTest::mouseClick(m_page->m_btnLaunchAgent, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(ArgsFile()); }, 10000));
    EXPECT_EQ(TestSupport::ReadAll(ArgsFile()), "Tallowin\n");
}

TEST_F(AgentPage, AStartUpEntryThatCannotBeWrittenIsReported)
{
    // A plain file where the autostart folder belongs.
    const QString folder = QFileInfo(AgentAutostart::EntryPath()).absolutePath();
    QDir(folder).removeRecursively();
    ASSERT_TRUE(TestSupport::WriteAll(folder, "x"));
    m_prompts.AnswerBox(IDOK);
    Click(m_page->m_chkStartupAgent);
    QFile::remove(folder);
    ASSERT_EQ(m_prompts.calls.size(), 1);
    EXPECT_EQ(m_prompts.calls[0].caption, QString("Tallowin Agent"));
    EXPECT_TRUE(m_prompts.calls[0].text.endsWith("Tallowin Agent will not start when you log in."));
    // Not stored as chosen: the desktop will not start the agent.
    EXPECT_EQ(Stored("StartupAgent").toInt(), 0);
    EXPECT_FALSE(m_page->m_chkStartupAgent->isChecked());
}

TEST_F(AgentPage, AHotKeyWithoutCtrlOrAltIsRefused)
{
    // In the field: the key stays as it was.
    m_page->OnInitDialog();
    m_prompts.AnswerBox(IDOK);
    QTest::keyClick(m_page->m_ctrlHotKey, Qt::Key_S);
    EXPECT_EQ(m_page->m_ctrlHotKey->text(), QString("Ctrl + Shift + S"));
    ASSERT_EQ(m_prompts.calls.size(), 1);
    EXPECT_TRUE(m_prompts.calls[0].text.startsWith("The hot key S has neither Ctrl nor Alt"));

    // Stored with the Windows key alone, which is not carried over: Set Hot
    // Keys stores Ctrl+Shift+S instead of a bare S.
    Store("Hotkey", 83);
    Store("HotkeyMod", 8);
    m_page->OnInitDialog();
    m_prompts.AnswerBox(IDOK);
    QTest::mouseClick(m_page->m_btnSetHotKeys, Qt::LeftButton);
    EXPECT_EQ(Stored("Hotkey").toInt(), 83);
    EXPECT_EQ(Stored("HotkeyMod").toInt(), 6);
    EXPECT_EQ(m_page->m_ctrlHotKey->text(), QString("Ctrl + Shift + S"));
    ASSERT_EQ(m_prompts.calls.size(), 2);
    EXPECT_EQ(m_prompts.calls[1].caption, QString("Tallowin Agent"));
    EXPECT_TRUE(m_prompts.calls[1].text.endsWith("Tallowin Agent uses the hot key Ctrl + Shift + S."));
}
