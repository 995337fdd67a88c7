#include "IpcTestSupport.h"

#include "common/TestSupport.h"
#include "platform/ipc/DataFolderLock.h"
#include "platform/ipc/InstanceHook.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace IpcTest;

namespace
{
class DataLock : public ::testing::Test
{
protected:
    QString Root() const { return m_dir.filePath(QStringLiteral("Brassfeld Software/Tallowin")); }
    QByteArray Record() const { return TestSupport::ReadAll(Root() + QStringLiteral("/Tallowin.lock")); }

    // A later start on the same data root, while this thread answers for the
    // holder; a start that is not the first never listens.
    CInstanceHook::InstanceStart StartAgain(const QString& text)
    {
        PeerChannel channel;
        CInstanceHook start(PEER_CLASS_MAIN, g_uMsgIsMe, COPYDATA_OPEN_TEXT);
        DataFolderLock lock(Root());
        const auto result = RunWhileServing([&] { return start.BecomeFirstInstance(channel, text, &lock); });
        EXPECT_FALSE(channel.IsListening());
        return result;
    }

    QTemporaryDir m_dir;
};
} // namespace

TEST_F(DataLock, OneHolderAtATimeUntilItLetsGo)
{
    DataFolderLock first(Root());
    DataFolderLock second(Root());
    // The first start makes the data root to keep its lock there.
    ASSERT_EQ(first.Acquire(), DataFolderLock::Result::Acquired);
    EXPECT_TRUE(QFileInfo(Root()).isDir());
    EXPECT_EQ(second.Acquire(), DataFolderLock::Result::Held);
    EXPECT_FALSE(second.IsHeld());
    first.Release();
    EXPECT_EQ(second.Acquire(), DataFolderLock::Result::Acquired);
    EXPECT_EQ(first.Acquire(), DataFolderLock::Result::Held);
}

TEST_F(DataLock, AProgramStartedByTheHolderDoesNotKeepTheLock)
{
    DataFolderLock holder(Root());
    ASSERT_EQ(holder.Acquire(), DataFolderLock::Result::Acquired);
    // The agent outlives the main program that started it.
    QProcess child;
    child.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_TRUE(child.waitForStarted());
    holder.Release();
    DataFolderLock next(Root());
    EXPECT_EQ(next.Acquire(), DataFolderLock::Result::Acquired);
    child.kill();
    child.waitForFinished();
}

TEST_F(DataLock, TheHolderSaysWhereItListens)
{
    DataFolderLock holder(Root());
    ASSERT_EQ(holder.Acquire(), DataFolderLock::Result::Acquired);
    DataFolderLock other(Root());
    ASSERT_EQ(other.Acquire(), DataFolderLock::Result::Held);
    // Nothing recorded yet: the other start waits for it, then gives up.
    EXPECT_EQ(other.RecordedServer(100), QString());
    const QString socket = QStringLiteral("/run/user/1000/tallowin/OrvTallowin");
    ASSERT_TRUE(holder.RecordServer(socket));
    EXPECT_EQ(other.RecordedServer(100), socket);
    EXPECT_FALSE(other.RecordServer(QStringLiteral("/elsewhere")));
    EXPECT_EQ(other.RecordedServer(100), socket);

    // A record cut short, or not a full path, is no place to reach.
    for (const QByteArray& bytes : {QByteArray("/run/user/1000/tallo"), QByteArray("relative/path\n")})
    {
        QFile file(holder.FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        EXPECT_EQ(other.RecordedServer(50), QString()) << bytes.constData();
    }

    // A holder that was killed left its record: the next holder empties it at once.
    holder.Release();
    ASSERT_TRUE(holder.Acquire() == DataFolderLock::Result::Acquired);
    ASSERT_TRUE(holder.RecordServer(socket));
    holder.Release();
    ASSERT_EQ(other.Acquire(), DataFolderLock::Result::Acquired);
    EXPECT_TRUE(Record().isEmpty());
}

TEST_F(DataLock, WhereNoLockCanBeTakenTheProgramStillRuns)
{
    // The data root cannot hold a lock file (a plain file stands in its place).
    ASSERT_TRUE(TestSupport::WriteAll(Root(), "not a folder"));
    DataFolderLock lock(Root());
    EXPECT_EQ(lock.Acquire(), DataFolderLock::Result::Unavailable);

    PeerChannel channel;
    CInstanceHook hook(QStringLiteral("OrvTallowinUnlocked"), g_uMsgIsMe, COPYDATA_OPEN_TEXT);
    EXPECT_EQ(hook.BecomeFirstInstance(channel, QString(), &lock), CInstanceHook::InstanceStart::First);
    EXPECT_TRUE(channel.IsListening());
}

TEST_F(DataLock, AStartOnHeldDataHandsOverWhereTheHolderListens)
{
    // The holder listens under another runtime folder than this process uses.
    QTemporaryDir otherRuntime;
    PeerChannel running;
    CInstanceHook holder(PEER_CLASS_MAIN, g_uMsgIsMe, COPYDATA_OPEN_TEXT);
    DataFolderLock holderLock(Root());
    {
        const ScopedEnv runtime("XDG_RUNTIME_DIR", otherRuntime.path().toUtf8());
        ASSERT_EQ(holder.BecomeFirstInstance(running, QString(), &holderLock),
                  CInstanceHook::InstanceStart::First);
    }
    EXPECT_EQ(Record(), QFile::encodeName(running.ServerPath()) + '\n');
    QSignalSpy texts(&holder, &CInstanceHook::textReceived);
    EXPECT_EQ(StartAgain(QStringLiteral("/a/b.wqe")), CInstanceHook::InstanceStart::HandedOver);
    ASSERT_TRUE(PumpUntil([&] { return texts.size() == 1; }));
    EXPECT_EQ(texts[0][0].toString(), QStringLiteral("/a/b.wqe"));

    // A holder that does not answer: the data is in use and nobody takes the text.
    running.Close();
    EXPECT_EQ(StartAgain(QStringLiteral("/a/c.wqe")), CInstanceHook::InstanceStart::DataInUse);
}

TEST_F(DataLock, AHolderThatCouldNotSayWhereItListensIsFoundInThisRuntimeFolder)
{
    PeerChannel running;
    CInstanceHook holder(PEER_CLASS_MAIN, g_uMsgIsMe, COPYDATA_OPEN_TEXT);
    DataFolderLock holderLock(Root());
    ASSERT_EQ(holder.BecomeFirstInstance(running, QString(), &holderLock),
              CInstanceHook::InstanceStart::First);
    // Its record could not be written (a full disk).
    QFile file(holderLock.FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.close();
    QSignalSpy texts(&holder, &CInstanceHook::textReceived);
    EXPECT_EQ(StartAgain(QStringLiteral("/a/d.wqe")), CInstanceHook::InstanceStart::HandedOver);
    ASSERT_TRUE(PumpUntil([&] { return texts.size() == 1; }));
    EXPECT_EQ(texts[0][0].toString(), QStringLiteral("/a/d.wqe"));
}
