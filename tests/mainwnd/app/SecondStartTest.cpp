/*
 * Checks what a start does when the data folder already belongs to another instance: it passes its
 * argument on and ends, or it says that the data is in use. The first instance is a child process
 * that prints a line for each event; the second start runs in this process with a different
 * runtime folder, so the shared data folder is what lets the two find each other. Either way a
 * refused start has to leave the data root, the settings file and its own runtime folder as they
 * were, which the fixture compares with snapshots taken beforehand.
 */
#include "common/ScriptedPrompts.h"
#include "common/TestSupport.h"
#include "mainwnd/NotesApp.h"
#include "platform/AppPaths.h"
#include "platform/Profile.h"
#include "platform/ipc/DataFolderLock.h"
#include "platform/ipc/IpcTestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// A second start of the main program, in this process, beside a running
// instance on the same data folder that listens in another runtime folder.
class SecondStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Profile::Open()->clear();
        Profile::WriteProfileString("Options", "ProgVersion", "1.34");
        // Read after the write above, so that this is the state a refused start has to leave.
        m_settingsBefore = TestSupport::ReadAll(Profile::Open()->fileName());
        m_runtimeB = MakeRuntime("runtime-b");
    }
    void TearDown() override
    {
        // The child outlives a test unless it is stopped here. Waiting for its end keeps it from
        // working in the folders while they are being removed.
        if (m_First.state() != QProcess::NotRunning)
        {
            m_First.kill();
            m_First.waitForFinished();
        }
        Profile::Open()->clear();
    }

    QString MakeRuntime(const QString& name)
    {
        const QString folder = m_scratch.filePath(name);
        QDir().mkpath(folder);
        // A runtime folder must belong to the user alone, with rights 0700, under the XDG rules.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return folder;
    }

    void StartFirst()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_RUNTIME_DIR", MakeRuntime("runtime-a"));
        m_First.setProcessEnvironment(environment);
        m_First.start(QStringLiteral(TW_INSTANCE_PEER), {});
        // Waits for the child's first line, so that the test goes on only when the child has
        // reported itself. A failed ASSERT here leaves this helper, not the calling test.
        ASSERT_TRUE(NextLine().startsWith("first:"));
    }

    QString NextLine()
    {
        // Gives up after 30 s. readLine() then has nothing to return, and the empty text fails the
        // caller's comparison.
        QDeadlineTimer deadline(30000);
        while (!m_First.canReadLine() && !deadline.hasExpired())
            m_First.waitForReadyRead(100);
        return QString::fromUtf8(m_First.readLine()).trimmed();
    }

    // Every file and folder of the data root.
    QStringList DataRootEntries() const
    {
        QStringList entries;
        QDirIterator it(AppPaths::DataRoot(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            entries << it.next();
        // QDirIterator promises no order, so two listings can be compared only when sorted.
        entries.sort();
        return entries;
    }

    bool StartSecond(const QStringList& arguments)
    {
        // Declared before the app, so that the variable is still set while the app is being
        // destroyed.
        const IpcTest::ScopedEnv runtime("XDG_RUNTIME_DIR", m_runtimeB.toUtf8());
        CNotesApp second;
        return second.InitInstance(arguments);
    }

    void ExpectNothingTouched(const QStringList& entriesBefore)
    {
        // Compares names only; a changed content is noticed in the settings file alone. The empty
        // runtime folder shows that the second start left no socket or other file there.
        EXPECT_EQ(DataRootEntries(), entriesBefore);
        EXPECT_EQ(TestSupport::ReadAll(Profile::Open()->fileName()), m_settingsBefore);
        EXPECT_TRUE(QDir(m_runtimeB).isEmpty());
    }

    TestSupport::ScopedDataRoot m_root;
    QTemporaryDir m_scratch;
    QString m_runtimeB;
    QByteArray m_settingsBefore;
    QProcess m_First;
};
} // namespace

TEST_F(SecondStart, APathMeansTheFolderOfTheStartThatWasGivenIt)
{
    StartFirst();
    const QString folder = m_scratch.filePath("where the user is");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString previous = QDir::currentPath();
    // The child was started earlier and keeps its own current folder. A relative name resolved
    // there would therefore give another path than the one expected here.
    ASSERT_TRUE(QDir::setCurrent(folder));
    // Taken once the child is up, so that files it made count as present before.
    const QStringList entries = DataRootEntries();
    const struct
    {
        QString given;
        QString handed;
    } cases[] = {
        // No such file here: still this folder's, not the running instance's.
        {"x.wqe", folder + "/x.wqe"},
        {"sub/y.wqe", folder + "/sub/y.wqe"},
        {"/elsewhere/z.wqe", "/elsewhere/z.wqe"},
        // The capture request is no path.
        {"Orv_Tallowin_GetSelectedText", "Orv_Tallowin_GetSelectedText"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.given.toStdString());
        EXPECT_FALSE(StartSecond({c.given}));
        // Both lines have to be read in every round, or the leftover one would be taken for the
        // next case's answer.
        EXPECT_EQ(NextLine(), "text:" + c.handed);
        EXPECT_EQ(NextLine(), "activate");
        ExpectNothingTouched(entries);
    }
    QDir::setCurrent(previous);
}

TEST_F(SecondStart, DataHeldByAnInstanceThatDoesNotAnswerIsSaidToBeInUse)
{
    // Nothing but the lock in the data root: the start must make no folder.
    ASSERT_TRUE(QDir(AppPaths::DataRoot()).removeRecursively());
    DataFolderLock holder(AppPaths::DataRoot());
    ASSERT_EQ(holder.Acquire(), DataFolderLock::Result::Acquired);
    // Nothing is created at this path, so the second start finds a holder that cannot be reached
    // and has to fall back on the message.
    ASSERT_TRUE(holder.RecordServer(m_scratch.filePath("gone/OrvTallowin")));
    const QStringList entries = DataRootEntries();

    ScriptedPrompts prompts;
    prompts.AnswerBox(IDOK);
    EXPECT_FALSE(StartSecond({"a.wqe"}));
    ASSERT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(prompts.calls[0].caption, QString("Tallowin Is Already Running"));
    EXPECT_TRUE(prompts.calls[0].text.contains(AppPaths::DataRoot()));
    ExpectNothingTouched(entries);
    // Confirms that the snapshot itself held just the lock file, so the comparison above would
    // have shown any new folder.
    EXPECT_EQ(entries, QStringList{AppPaths::DataRoot() + "/Tallowin.lock"});

    // Once the holder is gone, the start runs.
    holder.Release();
    CNotesApp app;
    ASSERT_TRUE(app.InitInstance({}));
    app.ExitInstance();
}
