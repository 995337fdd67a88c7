/*
 * Tests the channel from both ends: frames and answers, size limits, stalled peers, socket files
 * left behind, folder permissions and peers of another user. A send blocks until its answer comes,
 * and the channel is served by the test thread's event loop, so senders run on another thread or
 * in a child process while this thread pumps events. Calls made directly on the test thread are
 * those that need no answer. Some tests move the socket folder through the environment and put the
 * old value back at the end of their scope.
 */
#include "IpcTestSupport.h"

#include "platform/ipc/PeerChannel.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace IpcTest;

namespace
{
const QString kName = QStringLiteral("ChannelTest");

// Uses lstat, so a link is judged itself and not its target. The mask drops the file type and
// keeps the permission bits. A path that cannot be read gives 0, which never equals the 0700 the
// tests expect.
unsigned FolderMode(const QString& path)
{
    struct stat info = {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

// What a program that crashed leaves behind: a socket file nobody listens on.
void LeaveStaleSocket(const QString& path)
{
    // Closing a bound socket does not remove its file, and that is what leaves the stale one. The
    // folder must already exist, and the path must fit in sun_path with room for the ending NUL,
    // which the zeroed address supplies.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::memcpy(address.sun_path, bytes.constData(), bytes.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    ::close(fd);
}

class PeerChannelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before Listen, so a message cannot arrive while there is nothing to handle it.
        m_Channel.SetWindowProc(
            [this](const PeerMessage& message)
            {
                m_Received.append(message);
                // Tag 7 gets 42, a value no refusal or missing peer gives, so a test can tell that
                // the answer came from here.
                return message.m_nTag == 7 ? 42 : 1;
            });
        ASSERT_EQ(m_Channel.Listen(kName), PeerChannel::ListenResult::Listening);
    }

    PeerChannel m_Channel;
    QList<PeerMessage> m_Received;
};
} // namespace

TEST_F(PeerChannelTest, DeliversFramesAndReturnsTheAnswer)
{
    EXPECT_EQ(SendWhileServing(kName, 7, "hello"), 42);
    // An empty text is a valid message: it is answered 1, not refused with 0.
    EXPECT_EQ(SendWhileServing(kName, 100, QByteArray()), 1);
    // Exactly at the limit, so it must still arrive whole; one byte more is refused in a later
    // test.
    const QByteArray longest(PeerChannel::MAX_TEXT_BYTES, 'a');
    EXPECT_EQ(SendWhileServing(kName, 100, longest), 1);

    ASSERT_EQ(m_Received.size(), 3);
    EXPECT_EQ(m_Received[0].m_nTag, 7u);
    EXPECT_EQ(m_Received[0].m_Data, "hello");
    EXPECT_TRUE(m_Received[1].m_Data.isEmpty());
    EXPECT_EQ(m_Received[2].m_Data, longest);
}

TEST_F(PeerChannelTest, SendWithoutPeerReturnsMinusOne)
{
    // No helper thread is needed here, as there is no listener whose answer could be waited for.
    EXPECT_EQ(PeerChannel::Send(QStringLiteral("NobodyListens"), 100, "x"), PeerChannel::NO_PEER);
    EXPECT_FALSE(PeerChannel::FindPeer(QStringLiteral("NobodyListens")));
    EXPECT_TRUE(PeerChannel::FindPeer(kName));

    m_Channel.Close();
    EXPECT_FALSE(QFileInfo::exists(PeerChannel::SocketPath(kName)));
    EXPECT_EQ(PeerChannel::Send(kName, 100, "x"), PeerChannel::NO_PEER);
    EXPECT_TRUE(m_Received.isEmpty());
}

TEST_F(PeerChannelTest, TextsOverTheLimitAreRefusedNotCut)
{
    const QByteArray tooLong(PeerChannel::MAX_TEXT_BYTES + 1, 'a');
    // The sender refuses before connecting.
    EXPECT_EQ(SendWhileServing(kName, 100, tooLong), 0);

    // A peer that sends it anyway gets 0 and is cut off.
    const struct
    {
        // The length the header claims, which need not match the data that follows.
        std::uint32_t length;
        QByteArray data;
    } frames[] = {{PeerChannel::MAX_TEXT_BYTES + 1, tooLong}, {0xFFFFFFFFu, QByteArray("abc")}};
    for (const auto& frame : frames)
    {
        const RawReply reply =
            RunWhileServing([&] { return RawExchange(kName, Frame(100, frame.length, frame.data)); });
        EXPECT_TRUE(reply.m_bConnected);
        EXPECT_TRUE(reply.m_bClosedByChannel);
        // The second frame claims 0xFFFFFFFF bytes and brings 3, so it has to be refused on its
        // header alone. Read as a signed number that length would be -1 and would pass a simple
        // upper limit.
        EXPECT_EQ(reply.m_Reply, Answer(0));
    }
    EXPECT_TRUE(m_Received.isEmpty());
}

TEST_F(PeerChannelTest, StalledAndBrokenPeersNeverBlockTheProgram)
{
    // Short enough that the stalled peers are dropped well within the ten seconds PumpUntil
    // allows.
    m_Channel.SetFrameTimeout(300);
    // Connects and says nothing.
    QLocalSocket silent;
    silent.connectToServer(PeerChannel::SocketPath(kName));
    // This succeeds though nobody pumps events: the system completes the connection once the
    // socket is listening.
    ASSERT_TRUE(silent.waitForConnected(5000));
    // Promises 100 bytes, sends 3 and waits.
    std::unique_ptr<QThread> partial(QThread::create([] { RawExchange(kName, Frame(100, 100, "abc")); }));
    partial->start();
    // Sends half a header and hangs up.
    std::unique_ptr<QThread> truncated(
        QThread::create([] { RawExchange(kName, QByteArray("\x64\0\0", 3), true); }));
    truncated->start();

    // Sent while the other peers may still be stalled, so the channel cannot be serving its
    // connections strictly one after another.
    EXPECT_EQ(SendWhileServing(kName, 7, "still served"), 42);

    EXPECT_TRUE(PumpUntil([&] { return silent.state() == QLocalSocket::UnconnectedState; }));
    // Both threads must have ended before their owners go out of scope, since Qt aborts when a
    // running QThread is destroyed.
    EXPECT_TRUE(PumpUntil([&] { return partial->isFinished() && truncated->isFinished(); }));
    // The unfinished frames were dropped, not delivered with the bytes that had come so far.
    ASSERT_EQ(m_Received.size(), 1);
    EXPECT_EQ(m_Received[0].m_Data, "still served");
}

TEST_F(PeerChannelTest, SecondListenerFindsTheLiveOneAndLeavesIt)
{
    PeerChannel second;
    // Runs on the thread that serves the live channel, so the live one must be noticed without an
    // answer from it.
    EXPECT_EQ(second.Listen(kName), PeerChannel::ListenResult::PeerRunning);
    EXPECT_FALSE(second.IsListening());
    // Would fail if the second listener had removed or replaced the live one's socket file.
    EXPECT_EQ(SendWhileServing(kName, 7, "x"), 42);
}

TEST(PeerChannelSocket, StaleSocketOfACrashedProgramIsRemoved)
{
    const QString name = QStringLiteral("StaleTest");
    // No channel has to have listened before this test, so the folder may be missing, and bind
    // does not create it.
    QDir().mkpath(PeerChannel::SocketFolder());
    LeaveStaleSocket(PeerChannel::SocketPath(name));
    ASSERT_TRUE(QFileInfo::exists(PeerChannel::SocketPath(name)));
    // The file exists but a connection to it is refused, so a peer must not be judged by its file.
    EXPECT_FALSE(PeerChannel::FindPeer(name));

    PeerChannel channel;
    channel.SetWindowProc([](const PeerMessage&) { return 5; });
    // Binding to a path that exists fails, so Listen has to clear the stale file first.
    ASSERT_EQ(channel.Listen(name), PeerChannel::ListenResult::Listening);
    EXPECT_EQ(SendWhileServing(name, 1, "x"), 5);
}

TEST(PeerChannelSocket, FolderIsPrivateToTheUser)
{
    // Declared before the environment change, so the variable is restored before the folder is
    // deleted.
    QTemporaryDir base;
    ScopedEnv runtime("XDG_RUNTIME_DIR", base.path().toUtf8());
    const QString folder = base.path() + QStringLiteral("/tallowin");
    EXPECT_EQ(PeerChannel::SocketFolder(), folder);
    EXPECT_EQ(PeerChannel::SocketPath(QStringLiteral("OrvTallowin")),
              folder + QStringLiteral("/OrvTallowin"));

    PeerChannel channel;
    ASSERT_EQ(channel.Listen(QStringLiteral("OrvTallowin")), PeerChannel::ListenResult::Listening);
    EXPECT_EQ(FolderMode(folder), 0700u);
    channel.Close();

    // A folder opened up since is closed again.
    ::chmod(QFile::encodeName(folder).constData(), 0755);
    ASSERT_EQ(channel.Listen(QStringLiteral("OrvTallowin")), PeerChannel::ListenResult::Listening);
    EXPECT_EQ(FolderMode(folder), 0700u);
    channel.Close();

    // A folder that points elsewhere is not ours to use.
    QTemporaryDir elsewhere;
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    // The target is a writable folder of the same user, so the link itself must be the reason for
    // the failure.
    EXPECT_EQ(channel.Listen(QStringLiteral("OrvTallowin")), PeerChannel::ListenResult::Failed);

    // Names that would leave the folder are refused.
    ::unlink(QFile::encodeName(folder).constData());
    // An empty name would mean the folder itself, ".." its parent and "a/b" a subfolder. The link
    // is gone by now, so only the names can cause these failures.
    for (const char* bad : {"", "..", "a/b"})
        EXPECT_EQ(channel.Listen(QString::fromLatin1(bad)), PeerChannel::ListenResult::Failed) << bad;
}

TEST(PeerChannelSocket, WithoutRuntimeFolderUsesAPrivateTemporaryOne)
{
    // A null value makes ScopedEnv unset the variable instead of setting it to an empty one.
    ScopedEnv runtime("XDG_RUNTIME_DIR", QByteArray());
    const QString folder = QDir::tempPath() + QStringLiteral("/tallowin-") + QString::number(::geteuid());
    EXPECT_EQ(PeerChannel::SocketFolder(), folder);
    // This folder lies outside the test's own temporary ones and may be in use by a running
    // program, so it is removed only if the test created it.
    const bool existed = QFileInfo::exists(folder);
    {
        PeerChannel channel;
        ASSERT_EQ(channel.Listen(QStringLiteral("FallbackTest")), PeerChannel::ListenResult::Listening);
        EXPECT_EQ(FolderMode(folder), 0700u);
    }
    if (!existed)
        QDir(folder).removeRecursively();
}

TEST(PeerChannelSocket, PeerOfAnotherUserIsRefused)
{
    // Only root can take on another user's identity in the child below.
    if (::geteuid() != 0)
        GTEST_SKIP() << "connecting as another user needs root";
    // Folders the other user may pass through, so that only the channel's own check stands in its way.
    QTemporaryDir base(QDir::tempPath() + QStringLiteral("/twipc-XXXXXX"));
    ::chmod(QFile::encodeName(base.path()).constData(), 0711);
    ScopedEnv runtime("XDG_RUNTIME_DIR", base.path().toUtf8());
    const QString name = QStringLiteral("UserTest");
    int delivered = 0;
    PeerChannel channel;
    channel.SetWindowProc([&delivered](const PeerMessage&) { return ++delivered; });
    ASSERT_EQ(channel.Listen(name), PeerChannel::ListenResult::Listening);
    ::chmod(QFile::encodeName(PeerChannel::SocketFolder()).constData(), 0711);
    ::chmod(QFile::encodeName(PeerChannel::SocketPath(name)).constData(), 0777);

    // Path and frame are built before the fork, so the child only has to make plain system calls
    // with them.
    const QByteArray path = QFile::encodeName(PeerChannel::SocketPath(name));
    const QByteArray frame = Frame(100, 3, "abc");
    // Exit status of the child: 0 cut off without an answer, 1 answered, 2 could not connect.
    const auto exchangeAs = [&](uid_t uid)
    {
        // The child leaves through _exit, which skips the destructors and exit handlers it shares
        // with the parent; otherwise it could delete the temporary folder still in use.
        const pid_t pid = ::fork();
        if (pid == 0)
        {
            ::alarm(20);
            // The group goes first: once the user is no longer root, changing it is not permitted.
            if (::setgid(uid) != 0 || ::setuid(uid) != 0)
                ::_exit(3);
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address = {};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, path.constData(), path.size());
            // Connecting can succeed before the channel has looked at who is calling, so a refusal
            // shows as a closed connection, not as status 2.
            if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
                ::_exit(2);
            // The channel may close on a refused peer before the frame is sent: no SIGPIPE then.
            if (::send(fd, frame.constData(), frame.size(), MSG_NOSIGNAL) != frame.size())
                ::_exit(0);
            char answer[4];
            ::_exit(::read(fd, answer, sizeof answer) == 4 ? 1 : 0);
        }
        int status = -1;
        // Waits without blocking, because this thread must keep serving the channel for the child
        // to get its answer. The limit is longer than the child's own 20 second alarm. If the
        // child is never collected, status stays -1, which does not count as a normal exit, and
        // the result is -1.
        PumpUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 30000);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    EXPECT_EQ(exchangeAs(65534), 0);
    EXPECT_EQ(delivered, 0);
    // The same exchange as the channel's own user is answered, which shows that the refusal above
    // was due to the user and not to the setup.
    EXPECT_EQ(exchangeAs(0), 1);
    EXPECT_EQ(delivered, 1);
}

TEST(PeerMessageText, ReceiverStopsAtTheFirstNul)
{
    const struct
    {
        // Lengths are given where the data holds a NUL, as QByteArray would otherwise stop there:
        // "abc", NUL and "def" make 7 bytes, of which the text keeps 3.
        QByteArray data;
        QString text;
    } cases[] = {
        {QByteArray("abc"), QStringLiteral("abc")},
        {QByteArray("abc\0def", 7), QStringLiteral("abc")},
        {QByteArray("\0abc", 4), QString()},
        {QByteArray(), QString()},
        {QByteArray("/home/z\xc3\xbc/a b.wqe"), QStringLiteral("/home/z\u00fc/a b.wqe")},
    };
    for (const auto& c : cases)
        EXPECT_EQ((PeerMessage{100, c.data}.Text()), c.text) << c.data.toHex().constData();
}
