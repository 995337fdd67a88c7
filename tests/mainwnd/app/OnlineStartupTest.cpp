/*
 * Starts and ends the program inside the test process and checks what it asks of the online
 * services, in which order, and how long it may take over it. Two tests put a recorder behind the
 * global service pointer, run CNotesApp and compare the recorded strings; the other two use
 * COnlineLibrary with a loopback server that counts what reaches it. The services have to be set
 * before InitInstance and stay set until the app is gone. The flags that steer the calls live in
 * the profile, which is emptied before and after each test.
 */
#include "common/LoopbackSoapServer.h"
#include "common/OnlineTestSupport.h"
#include "common/TestSupport.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/OnlineServices.h"
#include "online/GetEmailDlg.h"
#include "widgets/ViewImageWnd.h"
#include "online/SplashScreenDlg.h"
#include "platform/Profile.h"
#include "widgets/NotificationDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// Records the online calls of the start-up, in order.
class RecordingOnline final : public IOnlineServices
{
public:
    // The recorder is the active service for exactly its own lifetime. Declare it before the
    // CNotesApp: locals are destroyed in reverse order, so the app then goes first and cannot call
    // through a pointer already reset.
    RecordingOnline() { SetOnlineServices(this); }
    ~RecordingOnline() override { SetOnlineServices(nullptr); }

    bool DisplaySplashScreen(QWidget* parent, const QString& folder, int displayTime) override
    {
        calls << QStringLiteral("splash %1 %2").arg(folder).arg(displayTime);
        parents << parent;
        return true;
    }
    int GenericAboutDlg(QWidget*, const QIcon&, const QString&, const QString&, const QString&,
                        const QString&, int) override
    {
        calls << "about";
        return 2112;
    }
    int GetEmailAddress(QWidget* parent, int programId, const QString& product) override
    {
        calls << QStringLiteral("email %1 %2").arg(programId).arg(product);
        parents << parent;
        // The start-up test expects m_nGetEmail to be 0 afterwards although the answer here is -1.
        return -1;
    }
    int SendFirstTimeInfo(QWidget* parent, const QString& product, const QString& folder) override
    {
        calls << QStringLiteral("first %1 %2").arg(product, folder);
        parents << parent;
        return firstTimeResult;
    }
    int SendUpdateInfo(QWidget* parent, double oldVersion, double newVersion, const QString& product,
                       const QString& folder) override
    {
        calls << QStringLiteral("update %1 %2 %3 %4").arg(oldVersion).arg(newVersion).arg(product, folder);
        parents << parent;
        return 1;
    }
    void CheckForUpdate(QWidget* parent, int programId, double version, bool showProgress,
                        bool reportEveryOutcome) override
    {
        // Sampled at the moment of the call, since the busy window may be gone once InitInstance
        // returns. The null check covers a program that has made no such window. The bools print
        // as 0 or 1, as in "check 4 1.34 0 0 busy=1".
        const bool busy = theApp->m_dlgBusy && theApp->m_dlgBusy->isVisible();
        calls << QStringLiteral("check %1 %2 %3 %4 busy=%5")
                     .arg(programId)
                     .arg(version)
                     .arg(showProgress)
                     .arg(reportEveryOutcome)
                     .arg(busy);
        parents << parent;
    }

    QStringList calls;
    // Filled along with calls, except for "about", which records no parent.
    QList<QWidget*> parents;
    // What SendFirstTimeInfo answers. With 0 the test expects szRunOnce to stay 1; with 1 it
    // expects it to be cleared.
    int firstTimeResult = 0;
};

// Starts and ends the program with the online library in place; how long that took.
qint64 StartAndEndWithTheLibrary()
{
    COnlineLibrary library;
    SetOnlineServices(&library);
    QElapsedTimer clock;
    clock.start();
    {
        // The inner block destroys the app while the library is still set. The time returned
        // covers the start, the exit and this destruction.
        CNotesApp app;
        EXPECT_TRUE(app.InitInstance({}));
        app.ExitInstance();
    }
    SetOnlineServices(nullptr);
    return clock.elapsed();
}

class OnlineStartup : public ::testing::Test
{
protected:
    void SetUp() override { Profile::Open()->clear(); }
    void TearDown() override { Profile::Open()->clear(); }

    TestSupport::ScopedDataRoot m_root;
};
} // namespace

TEST_F(OnlineStartup, CallsInOrderAndTheFlagsTheyClear)
{
    struct Case
    {
        const char* what;
        int getEmail, runOnce, checkForUpdates;
        const char* progVersion; // null: none stored
        int firstTimeResult;
        // "%1" stands for the program folder, which is known only after InitInstance has run. It
        // is filled in when the expected list is built; entries without it are taken as they are,
        // because arg() on a text without a place marker prints a warning.
        QStringList calls; // after the splash
        int runOnceAfter;
    };
    const Case cases[] = {
        {"first run, report not taken",
         1,
         1,
         1,
         nullptr,
         0,
         {"email 4 Tallowin", "first Tallowin %1", "check 4 1.34 0 0 busy=1"},
         1},
        {"report taken", 0, 1, 0, "1.34", 1, {"first Tallowin %1"}, 0},
        {"an update from 1.2", 0, 0, 0, "1.2", 0, {"update 1.2 1.34 Tallowin %1"}, 0},
        {"1.0 is no update", 0, 0, 0, "1.0", 0, {}, 0},
        {"nor is the same version", 0, 0, 0, "1.34", 0, {}, 0},
        {"nor a later one", 0, 0, 0, "1.5", 0, {}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Empties what the previous case stored, such as its ProgVersion; a case with a null
        // version relies on that entry being absent.
        Profile::Open()->clear();
        Profile::WriteProfileInt("Options", "GetEmail", c.getEmail);
        Profile::WriteProfileInt("Options", "szRunOnce", c.runOnce);
        Profile::WriteProfileInt("Options", "CheckForUpdates", c.checkForUpdates);
        if (c.progVersion)
            Profile::WriteProfileString("Options", "ProgVersion", c.progVersion);
        RecordingOnline online;
        online.firstTimeResult = c.firstTimeResult;
        CNotesApp app;
        ASSERT_TRUE(app.InitInstance({}));
        const QString folder = app.m_strProgramFolder;
        QStringList expected = {QStringLiteral("splash %1 2000").arg(folder)};
        for (const QString& call : c.calls)
            expected << (call.contains("%1") ? call.arg(folder) : call);
        EXPECT_EQ(online.calls, expected);
        for (QWidget* parent : online.parents)
            EXPECT_EQ(parent, app.MainFrame());
        // The first-run flag is stored at once, the e-mail flag with the settings.
        EXPECT_EQ(Profile::GetProfileInt("Options", "szRunOnce", -5), c.runOnceAfter);
        EXPECT_EQ(app.m_nGetEmail, 0);
        app.ExitInstance();
        EXPECT_EQ(Profile::GetProfileInt("Options", "GetEmail", -5), 0);
    }
}

TEST_F(OnlineStartup, TheAboutCommandAndTheUpdateCommand)
{
    RecordingOnline online;
    Profile::WriteProfileInt("Options", "CheckForUpdates", 0);
    CNotesApp app;
    ASSERT_TRUE(app.InitInstance({}));
    // Drops what the start itself recorded, so that the comparison sees the two commands alone.
    online.calls.clear();
    online.parents.clear();
    EXPECT_TRUE(app.MainFrame()->OnCommand(57664));
    EXPECT_TRUE(app.MainFrame()->OnCommand(32840));
    // A check asked for by command passes 1 for both showProgress and reportEveryOutcome and runs
    // without the busy window; the check at start-up passes 0 for both with the window up.
    EXPECT_EQ(online.calls, QStringList({"about", "check 4 1.34 1 1 busy=0"}));
    app.ExitInstance();
}

TEST_F(OnlineStartup, WithNoHostTheRealLibrarySendsNothing)
{
    // Its address is not given to the library. It is here to show that no connection is made.
    LoopbackSoapServer server;
    OnlineTest::ConfigureServices(QString());
    // The splash is clicked away; nothing else may show.
    OnlineTest::WhenModal(
        [](QWidget* modal)
        {
            auto* splash = qobject_cast<CSplashScreenDlg*>(modal);
            // Inside the lambda a failed ASSERT leaves the handler only, not the test, but it
            // keeps the null pointer from being used below.
            ASSERT_NE(splash, nullptr);
            QTest::mouseClick(splash->Picture(), Qt::LeftButton);
        });
    // Half of the 10 s time-out described in the next test, so a single wait for a host would
    // already break the limit.
    EXPECT_LT(StartAndEndWithTheLibrary(), 5000);
    EXPECT_EQ(server.connections, 0);
    // No report was taken, so the first-run flag must stay set for a later start.
    EXPECT_EQ(Profile::GetProfileInt("Options", "szRunOnce", -5), 1);
    EXPECT_TRUE(Profile::GetProfileString("Options", "InstallationID", "").isEmpty());
}

TEST_F(OnlineStartup, AnUnreachableHostHoldsTheStartUpOnceAtMost)
{
    LoopbackSoapServer server;
    LoopbackSoapServer::Reply never;
    // With this reply queued the server leaves the request unanswered, which forces the client
    // into its time-out. It must be queued before the start sends anything.
    never.never = true;
    server.Queue(never);
    OnlineTest::ConfigureServices(server.HostUrl());
    // The splash goes at a click; the sign-up is answered with a use only.
    OnlineTest::WhenModal(
        [](QWidget* modal)
        {
            QTest::mouseClick(qobject_cast<CSplashScreenDlg*>(modal)->Picture(), Qt::LeftButton);
            // Set from within the splash handler, so that it meets the next modal dialog and not
            // the splash itself.
            OnlineTest::WhenModal(
                [](QWidget* modal)
                {
                    auto* signUp = qobject_cast<CGetEmailDlg*>(modal);
                    ASSERT_NE(signUp, nullptr);
                    signUp->OptOutCheck()->click();
                    signUp->UseList()->setCurrentIndex(2);
                    signUp->ContinueButton()->click();
                });
        });
    // The "USE" entry waits out the 10 s time-out; the first-run report and
    // the silent update check then skip the host. A second wait would take
    // the start-up past twice the time-out, whatever the machine's load.
    EXPECT_LT(StartAndEndWithTheLibrary(), 2 * 10000);
    // One request in all shows that the later calls did not reach the host. The ASSERT also guards
    // the index 0 below.
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests[0].body.contains("<ActionName>USE</ActionName>"));
    EXPECT_EQ(Profile::GetProfileInt("Options", "szRunOnce", -5), 1);
}
