/*
 * Takes the agent's options dialog through its whole round: public fields are set, OnInitDialog
 * fills the controls from them, the test works the controls, and OnOK writes the settings and the
 * autostart entry and brings the fields up to date. Most tests use the dialog alone, without an
 * agent; the last one opens it from the agent's frame to see the new key and icon take effect.
 * Failures to write are provoked on purpose, and the resulting boxes are answered by
 * ScriptedPrompts.
 */
#include "AgentTestSupport.h"

#include "agent/OptionsDlg.h"
#include "common/ScriptedPrompts.h"
#include "platform/HotKeys.h"
#include "platform/shell/AgentAutostart.h"
#include "widgets/HotKeyCtrl.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace AgentTest;
using Mirrick::COptionsDlg;

namespace
{
class OptionsDlg : public AgentFixture
{
protected:
    // The fields must be set before OnInitDialog, which copies them into the controls. The dialog
    // is shown without a loop of its own, so the call returns and the test can click.
    void Open(std::uint16_t key, std::uint16_t modifiers, bool tray, bool run, bool startup)
    {
        m_dlg.m_wVirtualKey = key;
        m_dlg.m_wModifiers = modifiers;
        m_dlg.m_bTrayIcon = tray;
        m_dlg.m_bRunAgent = run;
        m_dlg.m_bStartupAgent = startup;
        m_dlg.OnInitDialog();
        m_dlg.show();
    }
    // Finds a button by its object name; the result is null when there is none of that name.
    QPushButton* Button(const char* name) { return m_dlg.findChild<QPushButton*>(name); }

    // Built with the fixture, and so before SetUp has cleared the settings and set the program
    // folder. What it shows comes from the values given to Open.
    COptionsDlg m_dlg{nullptr};
};
} // namespace

TEST_F(OptionsDlg, ShowsTheStoredKeyAndOnlyOneStartOption)
{
    // Both start options are passed as true, which the dialog does not allow. StartupAgent wins
    // and RunAgent comes up unchecked.
    Open(83, 6, true, true, true);
    EXPECT_EQ(m_dlg.windowTitle(), QString("Tallowin Agent Options"));
    EXPECT_EQ(m_dlg.m_ctrlHotKey->VirtualKey(), 83u);
    EXPECT_EQ(m_dlg.m_ctrlHotKey->Flags(), HotKeys::HOTKEYF_CONTROL | HotKeys::HOTKEYF_SHIFT);
    EXPECT_EQ(m_dlg.m_ctrlHotKey->text(), QString("Ctrl + Shift + S"));
    EXPECT_TRUE(m_dlg.m_chkTrayIcon->isChecked());
    EXPECT_TRUE(m_dlg.m_chkStartupAgent->isChecked());
    EXPECT_FALSE(m_dlg.m_chkRunAgent->isChecked());
    EXPECT_EQ(m_dlg.m_chkTrayIcon->text(), QString("Display icon in task bar"));
    EXPECT_EQ(m_dlg.m_chkStartupAgent->text(), QString("Run Agent when Windows starts"));
    EXPECT_EQ(m_dlg.m_chkRunAgent->text(), QString("Run Agent only when Tallowin runs"));
}

TEST_F(OptionsDlg, StartOptionsExcludeEachOther)
{
    Open(83, 6, true, false, false);
    QTest::mouseClick(m_dlg.m_chkRunAgent, Qt::LeftButton);
    EXPECT_TRUE(m_dlg.m_chkRunAgent->isChecked());
    QTest::mouseClick(m_dlg.m_chkStartupAgent, Qt::LeftButton);
    EXPECT_TRUE(m_dlg.m_chkStartupAgent->isChecked());
    EXPECT_FALSE(m_dlg.m_chkRunAgent->isChecked());
    QTest::mouseClick(m_dlg.m_chkRunAgent, Qt::LeftButton);
    EXPECT_FALSE(m_dlg.m_chkStartupAgent->isChecked());
    // Unchecking changes only the box itself; both may be off.
    QTest::mouseClick(m_dlg.m_chkRunAgent, Qt::LeftButton);
    EXPECT_FALSE(m_dlg.m_chkRunAgent->isChecked());
    EXPECT_FALSE(m_dlg.m_chkStartupAgent->isChecked());
}

TEST_F(OptionsDlg, OkWritesTheFiveValues)
{
    Open(83, 6, true, false, false);
    QTest::keyClick(m_dlg.m_ctrlHotKey, Qt::Key_F5, Qt::AltModifier | Qt::ControlModifier);
    QTest::mouseClick(m_dlg.m_chkTrayIcon, Qt::LeftButton);
    QTest::mouseClick(m_dlg.m_chkRunAgent, Qt::LeftButton);
    QTest::mouseClick(Button("IDOK"), Qt::LeftButton);

    EXPECT_EQ(m_dlg.result(), int(QDialog::Accepted));
    EXPECT_EQ(Stored("Hotkey").toInt(), 0x74);
    // Alt (1) plus Ctrl (2): the field's flags have been turned back into stored modifiers.
    EXPECT_EQ(Stored("HotkeyMod").toInt(), 3);
    EXPECT_EQ(Stored("TrayIcon").toInt(), 0);
    EXPECT_EQ(Stored("RunAgent").toInt(), 2112);
    EXPECT_EQ(Stored("StartupAgent").toInt(), 0);
    // The fields follow the controls on OK, so they agree with the stored values.
    EXPECT_EQ(m_dlg.m_wVirtualKey, 0x74);
    EXPECT_EQ(m_dlg.m_wModifiers, 3);
    EXPECT_FALSE(m_dlg.m_bTrayIcon);
    EXPECT_TRUE(m_dlg.m_bRunAgent);
}

TEST_F(OptionsDlg, StartingWithTheDesktopWritesOrRemovesTheStartUpEntry)
{
    // An entry left from an earlier run would pass the check below without OnOK having written
    // anything.
    QFile::remove(AgentAutostart::EntryPath());
    Open(83, 6, true, false, false);
    QTest::mouseClick(m_dlg.m_chkStartupAgent, Qt::LeftButton);
    m_dlg.OnOK();
    EXPECT_EQ(Stored("StartupAgent").toInt(), 2112);
    const QByteArray entry = TestSupport::ReadAll(AgentAutostart::EntryPath());
    // The quotes keep the path in one piece, since the program folder has blanks in it.
    EXPECT_TRUE(entry.contains("Exec=\"" + m_strFolder.toUtf8() + "/Mirrick\"\n")) << entry.toStdString();

    // A later visit to the dialog, with StartupAgent already on. Checking RunAgent switches it
    // off, so OK stores 0 and takes the entry away.
    COptionsDlg again(nullptr);
    again.m_bStartupAgent = true;
    again.OnInitDialog();
    QTest::mouseClick(again.m_chkRunAgent, Qt::LeftButton);
    again.OnOK();
    EXPECT_EQ(Stored("StartupAgent").toInt(), 0);
    EXPECT_FALSE(AgentAutostart::IsSet());
}

TEST_F(OptionsDlg, TheExtendedFlagIsNotStored)
{
    // Win (8) plus Ctrl (2). The field shows both, but of the 10 that goes in only 2 is stored;
    // Ctrl alone is enough to make the key usable.
    Open(83, 8 | 2, true, false, false);
    EXPECT_EQ(m_dlg.m_ctrlHotKey->Flags(), HotKeys::HOTKEYF_EXT | HotKeys::HOTKEYF_CONTROL);
    m_dlg.OnOK();
    EXPECT_EQ(Stored("HotkeyMod").toInt(), 2);
}

TEST_F(OptionsDlg, OkNeverStoresAKeyWithoutCtrlOrAlt)
{
    // The Windows key alone, which is not carried over, or no key at all.
    const struct
    {
        std::uint16_t key, modifiers;
        // The first message names S and not Win + S, because the Windows key has already been
        // dropped when the hot key is judged.
        const char* why;
    } cases[] = {{83, 8, "The hot key S has neither Ctrl nor Alt"},
                 {0, 0, "The hot key has no key that Tallowin Agent can use."}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.why);
        ScriptedPrompts prompts;
        prompts.AnswerBox(IDOK);
        COptionsDlg dlg(nullptr);
        dlg.m_wVirtualKey = c.key;
        dlg.m_wModifiers = c.modifiers;
        dlg.OnInitDialog();
        dlg.OnOK();
        // A missing value would read as 0, so 83 and 6 have really been written. The fields and
        // the text in the control change to the same hot key.
        EXPECT_EQ(Stored("Hotkey").toInt(), 83);
        EXPECT_EQ(Stored("HotkeyMod").toInt(), 6);
        EXPECT_EQ(dlg.m_wModifiers, 6);
        EXPECT_EQ(dlg.m_ctrlHotKey->text(), QString("Ctrl + Shift + S"));
        ASSERT_EQ(prompts.calls.size(), 1);
        EXPECT_EQ(prompts.calls[0].caption, QString("Tallowin Agent Options"));
        EXPECT_TRUE(prompts.calls[0].text.startsWith(c.why)) << prompts.calls[0].text.toStdString();
        EXPECT_TRUE(prompts.calls[0].text.endsWith("Tallowin Agent uses the hot key Ctrl + Shift + S."));
    }
}

TEST_F(OptionsDlg, AStartUpEntryThatCannotBeWrittenIsReportedAndNotStoredAsChosen)
{
    // A plain file where the autostart folder belongs.
    const QString folder = QFileInfo(AgentAutostart::EntryPath()).absolutePath();
    // The folder has to go first, as a file cannot take the name of a folder that exists. With the
    // file in its place, no entry can be created below it.
    QDir(folder).removeRecursively();
    ASSERT_TRUE(TestSupport::WriteAll(folder, "x"));
    ScriptedPrompts prompts;
    prompts.AnswerBox(IDOK);
    Open(83, 6, true, false, false);
    QTest::mouseClick(m_dlg.m_chkStartupAgent, Qt::LeftButton);
    QTest::mouseClick(Button("IDOK"), Qt::LeftButton);
    // Done before the assertions: a failed ASSERT leaves the test at once, and the file would then
    // block the autostart folder for later tests.
    QFile::remove(folder);

    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(prompts.calls[0].caption, QString("Tallowin Agent Options"));
    EXPECT_EQ(prompts.calls[0].icon, PromptIcon::Warning);
    EXPECT_TRUE(prompts.calls[0].text.contains(AgentAutostart::EntryPath() + " could not be written"));
    EXPECT_TRUE(prompts.calls[0].text.endsWith("Tallowin Agent will not start when you log in."));
    // The choice is taken back in the settings, the field and the check box, so none of them
    // promises a start that will not happen. The dialog still closes as accepted.
    EXPECT_EQ(Stored("StartupAgent").toInt(), 0);
    EXPECT_FALSE(m_dlg.m_bStartupAgent);
    EXPECT_FALSE(m_dlg.m_chkStartupAgent->isChecked());
    EXPECT_EQ(m_dlg.result(), int(QDialog::Accepted));
}

TEST_F(OptionsDlg, SettingsThatCannotBeSavedAreReported)
{
    ScriptedPrompts prompts;
    prompts.AnswerBox(IDOK);
    Open(83, 6, true, false, false);
    QTest::mouseClick(m_dlg.m_chkTrayIcon, Qt::LeftButton);
    {
        // Covers only OnOK, the step that writes; the dialog was opened and changed before.
        const TestSupport::ScopedUnwritableProfile unwritable(m_Dir.path());
        m_dlg.OnOK();
    }
    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(prompts.calls[0].caption, QString("Tallowin Agent Options"));
    EXPECT_TRUE(prompts.calls[0].text.startsWith("The agent's settings could not be saved"));
    // What the user chose still holds for this run.
    EXPECT_FALSE(m_dlg.m_bTrayIcon);
}

TEST_F(OptionsDlg, CancelWritesNothing)
{
    Open(83, 6, true, false, false);
    QTest::keyClick(m_dlg.m_ctrlHotKey, Qt::Key_A, Qt::ControlModifier);
    QTest::mouseClick(m_dlg.m_chkTrayIcon, Qt::LeftButton);
    QTest::mouseClick(Button("IDCANCEL"), Qt::LeftButton);
    EXPECT_EQ(m_dlg.result(), int(QDialog::Rejected));
    // Not even defaults are written. This holds because SetUp has cleared the settings and Open
    // only sets fields.
    EXPECT_TRUE(Profile::Open()->allKeys().isEmpty());
    EXPECT_TRUE(m_dlg.m_bTrayIcon);
    EXPECT_EQ(m_dlg.m_wVirtualKey, 83);
}

TEST_F(OptionsDlg, SaysWhyTheHotKeyIsUnavailable)
{
    // Offscreen, as on Wayland, the session's backend grants no hot key.
    const auto backend = CaptureBackend::Create();
    EXPECT_FALSE(backend->IsAvailable());
    EXPECT_FALSE(backend->RegisterHotKey(1, 6, 83));
    EXPECT_FALSE(backend->SendCopy(0));
    // The reason must not be empty, because it is the text the note shows below.
    ASSERT_FALSE(backend->UnavailableReason().isEmpty());

    Open(83, 6, true, false, false);
    // Measured before the note appears, to have something to compare the grown dialog with.
    const int plainHeight = m_dlg.height();
    auto* note = m_dlg.findChild<QLabel*>("stcHotKeyNote");
    ASSERT_NE(note, nullptr);
    // A widget counts as visible only when its window is shown too, so these checks depend on the
    // show() in Open.
    EXPECT_FALSE(note->isVisible());
    m_dlg.SetHotKeyNote(backend->UnavailableReason());
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), backend->UnavailableReason());
    // The rest moves down below the note.
    EXPECT_GT(m_dlg.height(), plainHeight);
    // The first control under the note must not begin above the note's lower edge, or the two
    // would overlap.
    EXPECT_GE(m_dlg.m_chkTrayIcon->geometry().top(), note->geometry().bottom());
}

TEST_F(OptionsDlg, OkOnTheAgentsDialogTakesEffectAtOnce)
{
    std::shared_ptr<CaptureLog> capture;
    auto agent = MakeAgent(&capture);
    ASSERT_TRUE(agent->InitInstance({QStringLiteral("Tallowin")}));
    Mirrick::CMainFrame* frame = agent->MainFrame();
    ASSERT_TRUE(frame->m_trayIcon.IsShown());

    // OnOptions returns only once the dialog is closed. The key press and clicks are therefore
    // queued beforehand and run while it is open.
    QTimer::singleShot(0,
                       [frame]
                       {
                           COptionsDlg* dlg = frame->OptionsDialog();
                           ASSERT_NE(dlg, nullptr);
                           QTest::keyClick(dlg->m_ctrlHotKey, Qt::Key_A,
                                           Qt::ControlModifier | Qt::ShiftModifier);
                           dlg->m_chkTrayIcon->click();
                           dlg->findChild<QPushButton*>("IDOK")->click();
                       });
    frame->OnOptions();

    // The changes are in force when OnOptions returns, with no check-settings command sent. Ctrl
    // (2) plus Shift (4) with A gives the registration (6, 65).
    EXPECT_FALSE(frame->m_trayIcon.IsShown());
    EXPECT_FALSE(frame->m_bTrayIcon);
    EXPECT_EQ(capture->m_Registered.value(Mirrick::AGENT_HOTKEY_ID), qMakePair(6u, 65u));
    EXPECT_EQ(frame->m_nHotkey, 65);
    EXPECT_EQ(Stored("TrayIcon").toInt(), 0);
}
