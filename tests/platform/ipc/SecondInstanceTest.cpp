#include "IpcTestSupport.h"

#include "platform/AppPaths.h"
#include "platform/ipc/DataFolderLock.h"
#include "platform/ipc/PeerChannel.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace IpcTest;

namespace
{
// Two starts of a windowless stand-in for the main program (tests/common/helpers).
class SecondInstanceTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (m_First.state() != QProcess::NotRunning)
        {
            m_First.kill();
            m_First.waitForFinished();
        }
    }

    // The environment of a start with its own runtime folder (and data folder).
    static QProcessEnvironment Folders(const QString& runtime, const QString& data = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!runtime.isEmpty())
        {
            QDir().mkpath(runtime);
            QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        }
        if (!data.isEmpty())
            environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
        return environment;
    }

    void StartFirst(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        m_First.setProcessEnvironment(environment);
        m_First.start(QStringLiteral(TW_INSTANCE_PEER), {});
        ASSERT_TRUE(WaitForLine(m_First, QStringLiteral("first:")));
    }

    // The lines a second start prints; it must end by itself.
    static QStringList
    RunSecond(const QStringList& arguments,
              const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess second;
        second.setProcessEnvironment(environment);
        second.start(QStringLiteral(TW_INSTANCE_PEER), arguments);
        EXPECT_TRUE(second.waitForFinished(30000));
        EXPECT_EQ(second.exitCode(), 0);
        return QString::fromUtf8(second.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Reads the first start's output until a line that is the expected one (or begins with it).
    bool WaitForLine(QProcess& process, const QString& expected)
    {
        QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired())
        {
            while (process.canReadLine())
            {
                const QString line = QString::fromUtf8(process.readLine()).trimmed();
                m_Lines.append(line);
                if (line == expected || (expected.endsWith(u':') && line.startsWith(expected)))
                    return true;
            }
            if (!process.waitForReadyRead(100) && process.state() == QProcess::NotRunning &&
                !process.canReadLine())
                return false;
        }
        return false;
    }

    QProcess m_First;
    QStringList m_Lines;
    QTemporaryDir m_Scratch;
};
} // namespace

TEST_F(SecondInstanceTest, SecondStartHandsItsCommandLineToTheFirst)
{
    StartFirst();

    const QString archive = QStringLiteral("/home/ann/My Notes/Backup 1.wqe");
    EXPECT_EQ(RunSecond({archive}), QStringList{"handed over"});
    EXPECT_TRUE(WaitForLine(m_First, QStringLiteral("text:") + archive));
    EXPECT_TRUE(WaitForLine(m_First, QStringLiteral("activate")));

    // Without arguments only the activation arrives; the empty text is ignored.
    EXPECT_EQ(RunSecond({}), QStringList{"handed over"});
    EXPECT_TRUE(WaitForLine(m_First, QStringLiteral("activate")));

    EXPECT_EQ(RunSecond({QStringLiteral("Orv_Tallowin_GetSelectedText")}), QStringList{"handed over"});
    EXPECT_TRUE(WaitForLine(m_First, QStringLiteral("text:Orv_Tallowin_GetSelectedText")));
    EXPECT_TRUE(WaitForLine(m_First, QStringLiteral("activate")));

    // The close request closes the first start as the user's close command would.
    EXPECT_EQ(PeerChannel::Send(PEER_CLASS_MAIN, 5, "hello"), 0);
    EXPECT_EQ(PeerChannel::Send(PEER_CLASS_MAIN, 5, "ORVCLOSETALLOWIN"), 1);
    EXPECT_TRUE(WaitForLine(m_First, QStringLiteral("closed")));
    ASSERT_TRUE(m_First.waitForFinished(30000));
    EXPECT_EQ(m_First.exitCode(), 0);

    const QStringList handed = {
        QStringLiteral("text:") + archive, QStringLiteral("activate"),
        QStringLiteral("activate"),        QStringLiteral("text:Orv_Tallowin_GetSelectedText"),
        QStringLiteral("activate"),        QStringLiteral("closed")};
    EXPECT_EQ(m_Lines.mid(1), handed);
    EXPECT_EQ(PeerChannel::Send(PEER_CLASS_MAIN, 100, "late.wqe"), PeerChannel::NO_PEER);
}

TEST_F(SecondInstanceTest, StartAfterACrashBecomesTheFirst)
{
    StartFirst();
    m_First.kill();
    ASSERT_TRUE(m_First.waitForFinished(30000));
    ASSERT_TRUE(QFileInfo::exists(PeerChannel::SocketPath(PEER_CLASS_MAIN)));

    m_Lines.clear();
    StartFirst();
    EXPECT_EQ(RunSecond({QStringLiteral("c.wqe")}), QStringList{"handed over"});
    EXPECT_TRUE(WaitForLine(m_First, QStringLiteral("text:c.wqe")));

    // Its data folder is free again too: a start with another runtime folder
    // runs, and one with the old runtime folder reaches it there.
    m_First.kill();
    ASSERT_TRUE(m_First.waitForFinished(30000));
    m_Lines.clear();
    StartFirst(Folders(m_Scratch.filePath(QStringLiteral("runtime-b"))));
    EXPECT_EQ(RunSecond({QStringLiteral("/d.wqe")}), QStringList{"handed over"});
    EXPECT_TRUE(WaitForLine(m_First, QStringLiteral("text:/d.wqe")));
}

TEST_F(SecondInstanceTest, OneInstancePerDataFolderWhateverTheRuntimeFolder)
{
    const QString runtimeB = m_Scratch.filePath(QStringLiteral("runtime-b"));
    StartFirst(Folders(m_Scratch.filePath(QStringLiteral("runtime-a"))));

    // Another runtime folder, the same data: handed over, and nothing made in its runtime folder.
    EXPECT_EQ(RunSecond({QStringLiteral("/home/ann/a.wqe")}, Folders(runtimeB)), QStringList{"handed over"});
    EXPECT_TRUE(WaitForLine(m_First, QStringLiteral("text:/home/ann/a.wqe")));
    EXPECT_TRUE(WaitForLine(m_First, QStringLiteral("activate")));
    EXPECT_TRUE(QDir(runtimeB).isEmpty());

    // Another data folder with another runtime folder is another instance.
    QProcess other;
    other.setProcessEnvironment(Folders(runtimeB, m_Scratch.filePath(QStringLiteral("data-b"))));
    other.start(QStringLiteral(TW_INSTANCE_PEER), {});
    EXPECT_TRUE(WaitForLine(other, QStringLiteral("first:")));
    other.kill();
    other.waitForFinished();
}

TEST_F(SecondInstanceTest, HeldDataThatNobodyAnswersForIsSaidToBeInUse)
{
    // A holder that listens nowhere this start can reach.
    DataFolderLock holder(AppPaths::DataRoot());
    ASSERT_EQ(holder.Acquire(), DataFolderLock::Result::Acquired);
    ASSERT_TRUE(holder.RecordServer(m_Scratch.filePath(QStringLiteral("gone/OrvTallowin"))));
    const QString runtime = m_Scratch.filePath(QStringLiteral("runtime-c"));
    EXPECT_EQ(RunSecond({QStringLiteral("e.wqe")}, Folders(runtime)), QStringList{"data in use"});
    EXPECT_TRUE(QDir(runtime).isEmpty());
}
