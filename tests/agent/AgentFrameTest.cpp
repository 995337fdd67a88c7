/*
 * Runs a whole CAgentApp inside the test process over a fake capture backend. Each check looks at
 * the settings under Options, the hot keys recorded in the shared CaptureLog, the frame's tray
 * icon, or the answers the agent gives on its peer channel. Values stored before InitInstance are
 * read by the start itself; values stored after it take effect only through a check-settings
 * command. The hot key path is driven by calling OnHotKey and then watching where the request for
 * the selected text arrives: at a running main program or at a newly started one.
 */
#include "AgentTestSupport.h"

#include "agent/AgentProgram.h"
#include "common/ScriptedPrompts.h"
#include "platform/ipc/InstanceHook.h"
#include "platform/ipc/IpcTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace AgentTest;
using namespace IpcTest;
using Mirrick::AGENT_HOTKEY_ID;

namespace
{
using Registration = QPair<unsigned, unsigned>;

class AgentFrame : public AgentFixture
{
protected:
    // A stand-in main program that writes its arguments, one a line, beside itself.
    void InstallFakeMainProgram()
    {
        // ASSERT_TRUE works only in a void function. On failure it leaves just this helper, and
        // the calling test goes on.
        ASSERT_TRUE(TestSupport::InstallArgsRecorder(m_strFolder + QStringLiteral("/Tallowin")));
    }
    QString ArgsFile() const { return m_strFolder + QStringLiteral("/args.txt"); }

    // Sends the text to the agent's channel and returns the agent's answer: 1 for a command it
    // took, 0 for a text it refused.
    static std::int32_t Command(const char* text)
    {
        return SendWhileServing(PEER_CLASS_AGENT, COPYDATA_AGENT_COMMAND, QByteArray(text));
    }
};
} // namespace

TEST_F(AgentFrame, FirstStartWritesTheDefaultsAndRegistersCtrlShiftS)
{
    std::shared_ptr<CaptureLog> capture;
    auto agent = MakeAgent(&capture);
    ASSERT_TRUE(agent->InitInstance({QStringLiteral("Tallowin")}));

    // Yes is stored as 2112 and no as 0. The default key is 83 (S) with modifiers 6, which is Ctrl
    // (2) plus Shift (4).
    EXPECT_EQ(Stored("TrayIcon").toInt(), 2112);
    EXPECT_EQ(Stored("RunAgent").toInt(), 0);
    EXPECT_EQ(Stored("Hotkey").toInt(), 83);
    EXPECT_EQ(Stored("HotkeyMod").toInt(), 6);
    EXPECT_EQ(Stored("AgentRunning").toInt(), 2112);
    // StartupAgent is left out of the written defaults, so missing stays distinct from a stored 0:
    // a start without arguments runs in the first case and is refused in the second.
    EXPECT_FALSE(Stored("StartupAgent").isValid());
    // QHash::value gives (0, 0) for an id that is not there, so this also fails when nothing was
    // registered.
    EXPECT_EQ(capture->m_Registered.value(AGENT_HOTKEY_ID), Registration(6, 83));
    Mirrick::CMainFrame* frame = agent->MainFrame();
    EXPECT_TRUE(frame->m_trayIcon.IsShown());
    EXPECT_EQ(frame->m_trayIcon.IconId(), 132);
    EXPECT_EQ(frame->m_trayIcon.Tip(), QString("Tallowin Agent"));
    // The fixture sets the folder without a final slash; the agent's own copy ends with one.
    EXPECT_TRUE(agent->m_strProgramFolder.endsWith("Program Files/Tallowin 1.34/"));
}

TEST_F(AgentFrame, StoredValuesAreReadAndOnlyYesCountsAsYes)
{
    // A 1 is neither missing nor yes. It reads as false here and for StartupAgent, while
    // RunAgent's 2112 reads as true.
    Store("TrayIcon", 1);
    Store("RunAgent", 2112);
    Store("StartupAgent", 1);
    Store("Hotkey", 0x74);
    // 3 is Alt (1) plus Ctrl (2), so together with 0x74 the stored hot key is Ctrl + Alt + F5.
    Store("HotkeyMod", 3);
    std::shared_ptr<CaptureLog> capture;
    auto agent = MakeAgent(&capture);
    ASSERT_TRUE(agent->InitInstance({QStringLiteral("Tallowin")}));
    Mirrick::CMainFrame* frame = agent->MainFrame();
    EXPECT_FALSE(frame->m_bTrayIcon);
    EXPECT_FALSE(frame->m_trayIcon.IsShown());
    EXPECT_TRUE(frame->m_bRunAgent);
    EXPECT_FALSE(frame->m_bStartupAgent);
    EXPECT_EQ(capture->m_Registered.value(AGENT_HOTKEY_ID), Registration(3, 0x74));
    // Values that are present are never rewritten.
    EXPECT_EQ(Stored("TrayIcon").toInt(), 1);
}

TEST_F(AgentFrame, AStartOnItsOwnRunsOnlyWhenTheUserChoseSo)
{
    struct Case
    {
        QStringList arguments;
        int startupAgent; // -1: missing
        bool runs;
    };
    // Without arguments a missing StartupAgent or 2112 lets the agent run, while 0 and 1 refuse
    // the start. The argument Tallowin runs it in spite of a stored 0; other arguments, such as
    // -session x, do not.
    const Case cases[] = {
        {{}, -1, true},
        {{}, 2112, true},
        {{}, 0, false},
        {{}, 1, false},
        {{QStringLiteral("Tallowin")}, 0, true},
        {{QStringLiteral("-session"), QStringLiteral("x")}, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(
            qPrintable(c.arguments.join(QChar(u' ')) + " StartupAgent " + QString::number(c.startupAgent)));
        // The round before leaves its settings behind. Without this, -1 would not mean missing but
        // the last value stored.
        Profile::Open()->clear();
        if (c.startupAgent >= 0)
            Store("StartupAgent", c.startupAgent);
        std::shared_ptr<CaptureLog> capture;
        // This agent is destroyed at the end of the round. If it lived on, the next start would be
        // refused as a second agent, whatever StartupAgent says.
        auto agent = MakeAgent(&capture);
        EXPECT_EQ(agent->InitInstance(c.arguments), c.runs);
        // toInt gives 0 for a missing value as well, so a refused start passes whether
        // AgentRunning was written as 0 or not at all.
        EXPECT_EQ(Stored("AgentRunning").toInt(), c.runs ? 2112 : 0);
        if (!c.runs)
        {
            EXPECT_EQ(agent->MainFrame(), nullptr);
            EXPECT_TRUE(capture->m_Registered.isEmpty());
            // Its channel name is free for the agent that should run.
            EXPECT_FALSE(PeerChannel::FindPeer(PEER_CLASS_AGENT, 1000));
        }
    }
}

TEST_F(AgentFrame, ASecondAgentEndsQuietly)
{
    std::shared_ptr<CaptureLog> first;
    // The first agent has to live until the end of the test, because its presence is what makes
    // the second start return false.
    auto running = MakeAgent(&first);
    ASSERT_TRUE(running->InitInstance({QStringLiteral("Tallowin")}));
    std::shared_ptr<CaptureLog> second;
    auto again = MakeAgent(&second);
    EXPECT_FALSE(again->InitInstance({QStringLiteral("Tallowin")}));
    EXPECT_TRUE(second->m_Registered.isEmpty());
    EXPECT_EQ(first->m_Registered.value(AGENT_HOTKEY_ID), Registration(6, 83));
    // AgentRunning speaks for the first agent, so the refused start must not clear it.
    EXPECT_EQ(Stored("AgentRunning").toInt(), 2112);
    EXPECT_EQ(Command(PEER_TEXT_AGENT_CHECK_SETTINGS), 1);
}

TEST_F(AgentFrame, CheckSettingsMakesTheChangedKeyAndIconWorkAtOnce)
{
    std::shared_ptr<CaptureLog> capture;
    auto agent = MakeAgent(&capture);
    ASSERT_TRUE(agent->InitInstance({QStringLiteral("Tallowin")}));
    Store("Hotkey", 65);
    Store("TrayIcon", 0);
    // Set back to 0 so that the 2112 expected below can only have been written by the command.
    Store("AgentRunning", 0);
    // The command may stand anywhere in the text.
    EXPECT_EQ(Command("xxORVAGENTCHECKSETTINGSxx"), 1);
    // Only the key was changed in the settings, so the registration goes from (6, 83) to (6, 65).
    EXPECT_EQ(capture->m_Registered.value(AGENT_HOTKEY_ID), Registration(6, 65));
    EXPECT_FALSE(agent->MainFrame()->m_trayIcon.IsShown());
    EXPECT_EQ(Stored("AgentRunning").toInt(), 2112);

    // The main program's options page can switch the icon on again.
    Store("TrayIcon", 2112);
    EXPECT_EQ(Command(PEER_TEXT_AGENT_CHECK_SETTINGS), 1);
    EXPECT_TRUE(agent->MainFrame()->m_trayIcon.IsShown());
}

TEST_F(AgentFrame, CloseCommandClearsAgentRunningAndGivesUpKeyAndIcon)
{
    std::shared_ptr<CaptureLog> capture;
    auto agent = MakeAgent(&capture);
    ASSERT_TRUE(agent->InitInstance({QStringLiteral("Tallowin")}));
    // A spy records only what is emitted after it was made, so it has to be there before the
    // command is sent.
    QSignalSpy exits(agent->MainFrame(), &Mirrick::CMainFrame::exitRequested);
    EXPECT_EQ(Command(PEER_TEXT_AGENT_CLOSE), 1);
    // The frame asks for the exit by a signal and stays alive here, so its icon can still be
    // checked below. The assertion also guards the at(0) that follows.
    ASSERT_EQ(exits.size(), 1);
    EXPECT_EQ(exits.at(0).at(0).toInt(), 2112);
    EXPECT_EQ(Stored("AgentRunning").toInt(), 0);
    EXPECT_TRUE(capture->m_Registered.isEmpty());
    EXPECT_FALSE(agent->MainFrame()->m_trayIcon.IsShown());
}

TEST_F(AgentFrame, OtherTextsAreRefusedAndChangeNothing)
{
    std::shared_ptr<CaptureLog> capture;
    auto agent = MakeAgent(&capture);
    ASSERT_TRUE(agent->InitInstance({QStringLiteral("Tallowin")}));
    // A change the agent has not read yet. If one of the texts were taken for a check-settings
    // command, the registered key would turn from 83 to 65.
    Store("Hotkey", 65);
    // The lower-case text and the bare ORVAGENT show that case matters and that the beginning of a
    // command is not enough.
    for (const char* text : {"hello", "orvagentclose", "ORVAGENT", ""})
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(Command(text), 0);
    }
    EXPECT_EQ(capture->m_Registered.value(AGENT_HOTKEY_ID), Registration(6, 83));
    EXPECT_EQ(Stored("AgentRunning").toInt(), 2112);
}

TEST_F(AgentFrame, AHotKeyTakenByAnotherProgramLeavesTheAgentRunning)
{
    std::shared_ptr<CaptureLog> capture;
    auto agent = MakeAgent(&capture);
    // Set through the shared log before InitInstance, since that is when the agent first tries to
    // register its key.
    capture->m_bTaken = true;
    ASSERT_TRUE(agent->InitInstance({QStringLiteral("Tallowin")}));
    EXPECT_FALSE(agent->MainFrame()->IsHotKeyRegistered());
    EXPECT_TRUE(agent->MainFrame()->m_trayIcon.IsShown());
    // The answer says that the command was taken, not that the key was granted: it is 1 while the
    // key is still in other hands.
    EXPECT_EQ(Command(PEER_TEXT_AGENT_CHECK_SETTINGS), 1);

    capture->m_bTaken = false;
    // Each check-settings command tries the registration again, so a key that has become free is
    // taken up without a restart.
    EXPECT_EQ(Command(PEER_TEXT_AGENT_CHECK_SETTINGS), 1);
    EXPECT_TRUE(agent->MainFrame()->IsHotKeyRegistered());
}

TEST_F(AgentFrame, HotKeyHandsTheCaptureToTheRunningMainProgram)
{
    // Installed although the hook below plays the running main program: if the agent started one
    // all the same, args.txt would show it.
    InstallFakeMainProgram();
    PeerChannel mainChannel;
    CInstanceHook mainHook(PEER_CLASS_MAIN, g_uMsgIsMe, COPYDATA_OPEN_TEXT);
    QSignalSpy texts(&mainHook, &CInstanceHook::textReceived);
    QSignalSpy activations(&mainHook, &CInstanceHook::activateRequested);
    ASSERT_EQ(mainHook.BecomeFirstInstance(mainChannel, QString()), CInstanceHook::InstanceStart::First);

    std::shared_ptr<CaptureLog> capture;
    auto agent = MakeAgent(&capture);
    ASSERT_TRUE(agent->InitInstance({QStringLiteral("Tallowin")}));
    Mirrick::CMainFrame* frame = agent->MainFrame();
    // The receiving hook lives in this same process, so the key press runs through RunWhileServing
    // and not as a direct call.
    RunWhileServing(
        [frame]
        {
            frame->OnHotKey(AGENT_HOTKEY_ID);
            return 0;
        });
    ASSERT_TRUE(PumpUntil([&] { return texts.size() == 1; }));
    EXPECT_EQ(texts.at(0).at(0).toString(), QString("Orv_Tallowin_GetSelectedText"));
    // One press sends one copy. What the main program gets is a fixed request, not the copied text
    // itself.
    EXPECT_EQ(capture->m_nCopies, 1);
    // The main program raises itself; no second one starts.
    EXPECT_TRUE(activations.isEmpty());
    EXPECT_FALSE(QFile::exists(ArgsFile()));
}

TEST_F(AgentFrame, HotKeyStartsTheMainProgramWhenNoneRuns)
{
    InstallFakeMainProgram();
    auto agent = MakeAgent();
    ASSERT_TRUE(agent->InitInstance({QStringLiteral("Tallowin")}));
    agent->MainFrame()->OnHotKey(AGENT_HOTKEY_ID);
    ASSERT_TRUE(PumpUntil([&] { return QFile::exists(ArgsFile()); }));
    // A single line means a single argument, the same text that a running main program receives
    // over its channel. The blanks in the folder's path did not get in the way of the start.
    EXPECT_EQ(TestSupport::ReadAll(ArgsFile()), "Orv_Tallowin_GetSelectedText\n");
}

TEST_F(AgentFrame, NoCaptureWithoutACopyOrForAnotherId)
{
    InstallFakeMainProgram();
    std::shared_ptr<CaptureLog> capture;
    auto agent = MakeAgent(&capture);
    ASSERT_TRUE(agent->InitInstance({QStringLiteral("Tallowin")}));
    // A foreign id is dropped before the copy is sent, which is why the count stays at 0.
    agent->MainFrame()->OnHotKey(AGENT_HOTKEY_ID + 1);
    EXPECT_EQ(capture->m_nCopies, 0);
    // Keys held past the time allowed: the old clipboard is not pasted.
    capture->m_bCopyWorks = false;
    agent->MainFrame()->OnHotKey(AGENT_HOTKEY_ID);
    EXPECT_EQ(capture->m_nCopies, 1);
    PumpUntil([] { return false; }, 500);
    EXPECT_FALSE(QFile::exists(ArgsFile()));
}

TEST_F(AgentFrame, UnwritableSettingsLeaveTheAgentWorkingWithItsValues)
{
    std::shared_ptr<CaptureLog> capture;
    auto agent = MakeAgent(&capture);
    // Both flags begin with the value that fails the test, so they pass only if the block below
    // has set them.
    bool started = false;
    bool stored = true;
    {
        const TestSupport::ScopedUnwritableProfile unwritable(m_Dir.path());
        started = agent->InitInstance({QStringLiteral("Tallowin")});
        stored = Stored("Hotkey").isValid();
    }
    ASSERT_TRUE(started);
    EXPECT_FALSE(stored);
    // The defaults could not be stored, yet the agent works with them from memory.
    EXPECT_EQ(capture->m_Registered.value(AGENT_HOTKEY_ID), Registration(6, 83));
    EXPECT_TRUE(agent->MainFrame()->m_bTrayIcon);
    EXPECT_TRUE(agent->MainFrame()->m_trayIcon.IsShown());
}

TEST_F(AgentFrame, AStoredKeyWithoutCtrlOrAltIsNeverGrabbed)
{
    // At the start nothing was in use before: Ctrl+Shift+S holds.
    Store("Hotkey", 83);
    // 8 is the Windows key alone, with neither Ctrl (2) nor Alt (1), so Win + S is refused.
    Store("HotkeyMod", 8);
    std::shared_ptr<CaptureLog> capture;
    auto agent = MakeAgent(&capture);
    ScriptedPrompts prompts;
    prompts.AnswerBox(IDOK);
    ASSERT_TRUE(agent->InitInstance({QStringLiteral("Tallowin")}));
    EXPECT_EQ(capture->m_Registered.value(AGENT_HOTKEY_ID), Registration(6, 83));
    EXPECT_EQ(Stored("HotkeyMod").toInt(), 6);
    // The message waits for the loop, so a command from the main program is answered first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.calls.isEmpty(); }, 10000));
    EXPECT_EQ(prompts.calls[0].caption, QString("Tallowin Agent"));
    EXPECT_TRUE(prompts.calls[0].text.startsWith("The hot key Win + S has neither Ctrl nor Alt"))
        << prompts.calls[0].text.toStdString();

    // Later the key in use stays, and the settings are put right.
    Store("Hotkey", 65);
    // Ctrl (2) with A (65) is usable and becomes the key in use, to which the next refusal falls
    // back.
    Store("HotkeyMod", 2);
    EXPECT_EQ(Command(PEER_TEXT_AGENT_CHECK_SETTINGS), 1);
    EXPECT_EQ(capture->m_Registered.value(AGENT_HOTKEY_ID), Registration(2, 65));
    prompts.AnswerBox(IDOK);
    // 4 is Shift alone. Key and modifiers return together to (2, 65), and not to the default (6,
    // 83).
    Store("HotkeyMod", 4);
    EXPECT_EQ(Command(PEER_TEXT_AGENT_CHECK_SETTINGS), 1);
    EXPECT_EQ(capture->m_Registered.value(AGENT_HOTKEY_ID), Registration(2, 65));
    EXPECT_EQ(Stored("Hotkey").toInt(), 65);
    EXPECT_EQ(Stored("HotkeyMod").toInt(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts.calls.size() == 2; }, 10000));
    EXPECT_TRUE(prompts.calls[1].text.endsWith("Tallowin Agent uses the hot key Ctrl + A."))
        << prompts.calls[1].text.toStdString();
}

TEST_F(AgentFrame, TheProgramShowsItsMessagesOnScreen)
{
    // What the agent's own main runs: its messages must reach the screen, not
    // the silent stand-in that answers every box unseen.
    QString caption, text;
    // MessageBox blocks until the box is closed. Its nested event loop keeps this timer firing,
    // which is how the test gets to read the box and close it.
    QTimer watch;
    int polls = 0;
    QObject::connect(&watch, &QTimer::timeout,
                     [&]
                     {
                         auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                         if (box)
                         {
                             caption = box->windowTitle();
                             text = box->text();
                             box->accept();
                         }
                         // Stops after the box was found or after about 500 polls of 20 ms, some
                         // 10 seconds.
                         if (box || ++polls > 500)
                             watch.stop();
                     });
    // Queued before RunAgent is called, because that call returns only after the loop has ended;
    // the lambda runs inside that loop.
    QTimer::singleShot(0,
                       [&]
                       {
                           watch.start(20);
                           Prompts().MessageBox("shown", "Tallowin Agent", PromptButtons::Ok,
                                                PromptIcon::Warning);
                           // Ends the loop with a code that RunAgent has to hand back unchanged.
                           QCoreApplication::exit(7);
                       });
    EXPECT_EQ(Mirrick::RunAgent(*qApp, std::make_unique<FakeCapture>()), 7);
    EXPECT_EQ(caption, QString("Tallowin Agent"));
    EXPECT_EQ(text, QString("shown"));
}
