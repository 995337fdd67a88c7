#include "common/FieldBytes.h"
#include "common/TestSupport.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/OnlineServices.h"
#include "notesdb/AuthorList.h"
#include "notesdb/IdList.h"
#include "notesdb/NoteList.h"
#include "platform/AppPaths.h"
#include "platform/Profile.h"
#include "platform/TerminationSignal.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <gtest/gtest.h>

namespace
{
using Step = CNotesApp::StartupStep;

// A TERM raised in this process, as the session sends it, caught by the
// handlers the program installs.
class Termination : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TerminationSignal::Install());
        Profile::Open()->clear();
        Profile::WriteProfileString("Options", "ProgVersion", "1.34");
        Profile::WriteProfileInt("Options", "CheckForUpdates", 0);
        Profile::WriteProfileInt("Options", "MaxNoteID", 1000);
        FieldBytes f;
        f.D(1.34).I(3);
        for (int id : {5, 6, 7})
            AppendNoteRecord(f, 1.34, id, 0, "a.txt");
        ASSERT_TRUE(TestSupport::WriteAll(m_root.Path("Data Files/Notes/DAY03152006.dat"), f.b));
        CIdList last;
        last.AddTail(7);
        last.AddTail(5);
        ASSERT_TRUE(last.SaveToFile(LastViewList()));
        m_lastViewed = TestSupport::ReadAll(LastViewList());
    }
    void TearDown() override { Profile::Open()->clear(); }

    QString LastViewList() const { return m_root.Path("Data Files/LastViewList.dat"); }

    // The signal reaches the main thread before the next test starts.
    static void Deliver(QSignalSpy& received)
    {
        QDeadlineTimer deadline(10000);
        while (received.isEmpty() && !deadline.hasExpired())
            received.wait(50);
    }

    TestSupport::ScopedDataRoot m_root;
    QByteArray m_lastViewed;
};

// The splash screen as a dialog the start waits on until it is closed.
class WaitingSplash final : public IOnlineServices
{
public:
    WaitingSplash() { SetOnlineServices(this); }
    ~WaitingSplash() override { SetOnlineServices(nullptr); }

    bool DisplaySplashScreen(QWidget* parent, const QString&, int) override
    {
        QDialog dialog(parent);
        // Closed by hand after a long while, should the TERM not close it.
        QTimer::singleShot(20000, &dialog, &QDialog::accept);
        result = dialog.exec();
        return true;
    }
    int GenericAboutDlg(QWidget*, const QIcon&, const QString&, const QString&, const QString&,
                        const QString&, int) override
    {
        return 0;
    }
    int GetEmailAddress(QWidget*, int, const QString&) override { return 0; }
    int SendFirstTimeInfo(QWidget*, const QString&, const QString&) override { return 0; }
    int SendUpdateInfo(QWidget*, double, double, const QString&, const QString&) override { return 0; }
    void CheckForUpdate(QWidget*, int, double, bool, bool) override {}

    int result = -1;
};
} // namespace

TEST_F(Termination, ATermAtAnyStepOfTheStartWritesNothingHalf)
{
    const Step steps[] = {Step::Settings, Step::SingleInstance, Step::Window, Step::Folders, Step::Online,
                          Step::Agent,    Step::Spelling,       Step::Data,   Step::Ready};
    int sent = 0;
    for (Step at : steps)
    {
        // TERM from the session, INT from Ctrl+C: the same.
        const int signal = sent++ % 2 ? SIGINT : SIGTERM;
        SCOPED_TRACE(std::to_string(int(at)) + (signal == SIGINT ? " INT" : " TERM"));
        ASSERT_TRUE(TestSupport::WriteAll(LastViewList(), m_lastViewed));
        QSignalSpy received(&TerminationSignal::Instance(), &TerminationSignal::received);
        QList<Step> seen;
        bool started = false;
        {
            CNotesApp app;
            app.SetStartupObserver(
                [&](Step step)
                {
                    seen << step;
                    if (step == at)
                        std::raise(signal);
                });
            started = app.InitInstance({});
            // Nothing runs after the step the signal came in.
            EXPECT_EQ(seen.last(), at);
            EXPECT_TRUE(app.Terminating());
            if (started)
                app.ExitInstance();
        }
        Deliver(received);
        // Before the notes are loaded and shown, the start ends and the last
        // viewed list stays as it was; once they are, the program ends as File >
        // Exit does and writes the list it shows.
        EXPECT_EQ(started, at == Step::Ready);
        EXPECT_EQ(TestSupport::ReadAll(LastViewList()), m_lastViewed);
        EXPECT_EQ(Profile::GetProfileString("Options", "ProgVersion", ""), QString("1.34"));
    }

    // Nothing is left held: the next start runs and shows the list.
    CNotesApp app;
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_FALSE(app.Terminating());
    ASSERT_EQ(app.m_CurrentNotes.GetCount(), 2);
    EXPECT_EQ(app.m_CurrentNotes.GetAt(0)->m_nId, 7);
    app.ExitInstance();
}

TEST_F(Termination, ADialogTheStartWaitsOnIsClosed)
{
    WaitingSplash splash;
    QSignalSpy received(&TerminationSignal::Instance(), &TerminationSignal::received);
    CNotesApp app;
    app.SetStartupObserver(
        [](Step step)
        {
            if (step == Step::Folders)
                QTimer::singleShot(100, [] { std::raise(SIGTERM); });
        });
    EXPECT_FALSE(app.InitInstance({}));
    EXPECT_EQ(splash.result, int(QDialog::Rejected));
    EXPECT_EQ(received.size(), 1);
    EXPECT_EQ(TestSupport::ReadAll(LastViewList()), m_lastViewed);
}

// A TERM after the handlers were installed but before the application object
// was made still ends the start.
TEST_F(Termination, ATermBeforeTheApplicationObjectIsMadeEndsTheStart)
{
    QSignalSpy received(&TerminationSignal::Instance(), &TerminationSignal::received);
    const int before = TerminationSignal::Count();
    std::raise(SIGTERM);
    {
        CNotesApp app(before);
        QList<Step> seen;
        app.SetStartupObserver([&](Step step) { seen << step; });
        EXPECT_TRUE(app.Terminating());
        EXPECT_FALSE(app.InitInstance({}));
        EXPECT_EQ(seen, QList<Step>{Step::Settings});
    }
    Deliver(received);
    EXPECT_EQ(received.size(), 1);
    EXPECT_EQ(TestSupport::ReadAll(LastViewList()), m_lastViewed);
}

// The programs themselves, sent TERM at moments of their start: each ends, by
// its own hand or by the system's.
TEST(ProgramSignals, TermEndsEveryProgramAtAnyMomentOfItsStart)
{
    const TestSupport::ScopedDataRoot data;
    QTemporaryDir scratch;
    // A note for the print/save program to show, so that it stays open.
    CNoteList handOff;
    CNote note;
    note.m_nId = 5;
    note.m_strPlainText = QStringLiteral("printed");
    note.m_strRtf = QStringLiteral("{\\rtf1 printed}");
    handOff.AddNote(note);
    ASSERT_TRUE(handOff.WritePrintPreviewFile(data.Path("Data Files/PrintPreview.rkf"), CAuthorList()));
    // Not a first run: that would start the agent beside the main program.
    ASSERT_TRUE(TestSupport::WriteAll(scratch.filePath("config/Brassfeld/Tallowin.conf"),
                                      "[Options]\nProgVersion=1.34\nCheckForUpdates=0\n"));
    const QString runtime = scratch.filePath("runtime");
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", scratch.path());
    environment.insert("XDG_CONFIG_HOME", scratch.filePath("config"));
    environment.insert("XDG_RUNTIME_DIR", runtime);

    const QString bin = qEnvironmentVariable("TW_BIN_DIR");
    const struct
    {
        const char* program;
        QStringList arguments;
    } programs[] = {{"Tallowin", {}}, {"Folvane", {}}, {"Mirrick", {"Tallowin"}}};
    for (const auto& p : programs)
        for (int delayMs : {0, 30, 150, 600, 2000})
        {
            SCOPED_TRACE(std::string(p.program) + " after " + std::to_string(delayMs) + " ms");
            QProcess process;
            process.setProcessEnvironment(environment);
            process.start(bin + "/" + p.program, p.arguments);
            ASSERT_TRUE(process.waitForStarted(10000));
            process.waitForFinished(delayMs);
            EXPECT_EQ(process.state(), QProcess::Running);
            process.terminate();
            EXPECT_TRUE(process.waitForFinished(15000));
            if (process.state() != QProcess::NotRunning)
            {
                process.kill();
                process.waitForFinished();
            }
        }
}
