/*
 * Exchanges one framed message and one 32-bit answer per connection over local sockets, between
 * processes of the same user. The listening side wraps each accepted socket in a frame object,
 * which collects the bytes from the event loop, passes the message to the installed procedure and
 * writes back its result. The sending side blocks instead, with one deadline for the whole
 * exchange. Both ends check the other's user id before any frame data is handled.
 */
#include "platform/ipc/PeerChannel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Tag and payload length, four little-endian bytes each; a 5-byte text makes a 13-byte frame.
constexpr qint64 HEADER_BYTES = 8;

// A deadline that never expires reports -1, which Qt's wait functions would take as no limit; here
// it becomes 0.
int Remaining(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

// The name becomes a file name in the socket folder: a slash or dot name could lead elsewhere, and
// a null character would end the path early.
bool IsUsableClassName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QChar(0));
}

// The socket folder must be a real folder of ours that nobody else can enter.
bool EnsurePrivateFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    // An existing folder is normal after the first run; the checks below decide whether it is
    // usable.
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    // A symbolic link is not followed by lstat, so it fails the directory test even when it points
    // to a folder of this user.
    struct stat info = {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    return (info.st_mode & 0777) == 0700 || ::chmod(path.constData(), 0700) == 0;
}

bool IsOwnUser(qintptr socketDescriptor)
{
    // A failed lookup gives -1, which matches no user id because those are unsigned.
    return PeerChannel::PeerUserId(socketDescriptor) == static_cast<long long>(::geteuid());
}

bool ConnectTo(QLocalSocket& socket, const QString& path, const QDeadlineTimer& deadline)
{
    socket.connectToServer(path);
    if (socket.state() != QLocalSocket::ConnectedState && !socket.waitForConnected(Remaining(deadline)))
        return false;
    return IsOwnUser(socket.socketDescriptor());
}

// One connected peer, from its connection until its frame is answered or it is dropped.
class PendingFrame : public QObject
{
public:
    PendingFrame(QLocalSocket* socket, int timeoutMs, PeerChannel* channel)
        : QObject(socket), m_pSocket(socket), m_pChannel(channel), m_nTimeoutMs(timeoutMs)
    {
        // Never buffer more than the largest frame that can be accepted.
        socket->setReadBufferSize(HEADER_BYTES + PeerChannel::MAX_TEXT_BYTES);
        m_Timer.setSingleShot(true);
        connect(&m_Timer, &QTimer::timeout, this, &PendingFrame::Drop);
        connect(socket, &QLocalSocket::readyRead, this, &PendingFrame::OnReadyRead);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        m_Timer.start(m_nTimeoutMs);
        // Bytes may have arrived before the signal was connected, and no further readyRead need
        // follow for them.
        OnReadyRead();
    }

private:
    void OnReadyRead()
    {
        if (m_bAnswered || m_pSocket->bytesAvailable() < HEADER_BYTES)
            return;
        char header[HEADER_BYTES];
        // The header is only peeked, so a call that finds the payload incomplete leaves it in
        // place for the next readyRead.
        m_pSocket->peek(header, HEADER_BYTES);
        const std::uint32_t tag = qFromLittleEndian<std::uint32_t>(header);
        const std::uint32_t length = qFromLittleEndian<std::uint32_t>(header + 4);
        // A longer payload would never fit the read buffer, so it is refused at once rather than
        // waited for.
        if (length > static_cast<std::uint32_t>(PeerChannel::MAX_TEXT_BYTES))
        {
            Answer(0);
            return;
        }
        if (m_pSocket->bytesAvailable() < HEADER_BYTES + length)
            return;
        m_pSocket->skip(HEADER_BYTES);
        PeerMessage message{tag, m_pSocket->read(length)};
        // Set before delivery, so that a procedure pumping events cannot get the same connection's
        // data delivered again. The timer stops too, since the procedure may run longer than a
        // frame is given to arrive.
        m_bAnswered = true;
        m_Timer.stop();
        // The procedure may pump events; the peer may be gone when it returns.
        QPointer<PendingFrame> self(this);
        const std::int32_t answer = m_pChannel->Deliver(message);
        if (self)
            Answer(answer);
    }

    void Answer(std::int32_t answer)
    {
        m_bAnswered = true;
        char bytes[4];
        qToLittleEndian(answer, bytes);
        m_pSocket->write(bytes, sizeof bytes);
        // Closes only after the pending answer bytes are written; abort would discard them.
        m_pSocket->disconnectFromServer();
        // A peer that neither reads nor closes is dropped all the same.
        m_Timer.start(m_nTimeoutMs);
    }

    void Drop()
    {
        m_pSocket->abort();
        m_pSocket->deleteLater();
    }

    QLocalSocket* m_pSocket;
    PeerChannel* m_pChannel;
    int m_nTimeoutMs;
    QTimer m_Timer;
    bool m_bAnswered = false;
};
} // namespace

PeerChannel::PeerChannel(QObject* parent) : QObject(parent)
{
    connect(&m_Server, &QLocalServer::newConnection, this, &PeerChannel::OnNewConnection);
}

PeerChannel::~PeerChannel()
{
    Close();
}

QString PeerChannel::SocketFolder()
{
    // With /run/user/1000 the folder is /run/user/1000/tallowin. The temporary folder is shared
    // between users, so there the user id goes into the name.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime))
        return QDir::cleanPath(runtime + QStringLiteral("/tallowin"));
    return QDir::cleanPath(QDir::tempPath() + QStringLiteral("/tallowin-") + QString::number(::geteuid()));
}

QString PeerChannel::SocketPath(const QString& className)
{
    return SocketFolder() + u'/' + className;
}

PeerChannel::ListenResult PeerChannel::Listen(const QString& className)
{
    Close();
    const QString folder = SocketFolder();
    if (!IsUsableClassName(className) || !EnsurePrivateFolder(folder))
        return ListenResult::Failed;
    // Two programs starting together must not both take a stale socket for theirs.
    QLockFile lock(folder + u'/' + className + QStringLiteral(".lock"));
    // Held until this function returns, covering the probe, the removal and the second listen.
    if (!lock.tryLock(m_nFrameTimeoutMs))
        return ListenResult::Failed;
    const QString path = SocketPath(className);
    if (!m_Server.listen(path))
    {
        // A socket file left by a killed process also makes listen fail; only a connection attempt
        // tells it from a live one. The file is removed only when that attempt fails.
        if (FindPeer(className, m_nFrameTimeoutMs))
            return ListenResult::PeerRunning;
        QLocalServer::removeServer(path);
        if (!m_Server.listen(path))
            return ListenResult::Failed;
    }
    ::chmod(QFile::encodeName(path).constData(), 0600);
    m_strClassName = className;
    return ListenResult::Listening;
}

void PeerChannel::Close()
{
    if (m_Server.isListening())
        m_Server.close();
    m_strClassName.clear();
}

PeerChannel::WindowProc PeerChannel::SetWindowProc(WindowProc proc)
{
    // After the swap the parameter holds the former procedure, which the caller keeps to restore
    // later.
    std::swap(m_Proc, proc);
    return proc;
}

std::int32_t PeerChannel::Deliver(const PeerMessage& message)
{
    // Called through a copy, because the procedure may replace m_Proc while it runs and would
    // otherwise destroy itself.
    const WindowProc proc = m_Proc;
    return proc ? proc(message) : 0;
}

void PeerChannel::OnNewConnection()
{
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = m_Server.nextPendingConnection())
    {
        if (!IsOwnUser(socket->socketDescriptor()))
        {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Owned by its socket and deleted with it.
        new PendingFrame(socket, m_nFrameTimeoutMs, this);
    }
}

std::int32_t PeerChannel::Send(const QString& className, std::uint32_t tag, const QByteArray& data,
                               int timeoutMs)
{
    if (data.size() > MAX_TEXT_BYTES)
        return 0;
    if (!IsUsableClassName(className))
        return NO_PEER;
    return SendToPath(SocketPath(className), tag, data, timeoutMs);
}

std::int32_t PeerChannel::SendToPath(const QString& socketPath, std::uint32_t tag, const QByteArray& data,
                                     int timeoutMs)
{
    if (data.size() > MAX_TEXT_BYTES)
        return 0;
    if (!QDir::isAbsolutePath(socketPath))
        return NO_PEER;
    // Shared by all steps: if connecting takes 300 of 1000 ms, 700 remain for writing and reading.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    if (!ConnectTo(socket, socketPath, deadline))
        return NO_PEER;

    QByteArray frame(HEADER_BYTES, Qt::Uninitialized);
    qToLittleEndian(tag, frame.data());
    qToLittleEndian(static_cast<std::uint32_t>(data.size()), frame.data() + 4);
    frame += data;
    socket.write(frame);
    while (socket.bytesToWrite() > 0)
    {
        if (!socket.waitForBytesWritten(Remaining(deadline)))
            return NO_PEER;
    }
    while (socket.bytesAvailable() < 4)
    {
        // A timeout here does not prove that the message went undelivered; the receiver may still
        // be working on it.
        if (!socket.waitForReadyRead(Remaining(deadline)))
            return NO_PEER;
    }
    char answer[4];
    socket.read(answer, sizeof answer);
    return qFromLittleEndian<std::int32_t>(answer);
}

bool PeerChannel::FindPeer(const QString& className, int timeoutMs)
{
    if (!IsUsableClassName(className))
        return false;
    QLocalSocket socket;
    // Connecting is the whole test: no frame is sent, so the peer's procedure is not called.
    const bool found = ConnectTo(socket, SocketPath(className), QDeadlineTimer(timeoutMs));
    socket.abort();
    return found;
}

long long PeerChannel::PeerUserId(qintptr socketDescriptor)
{
    // The kernel supplies these credentials, not the peer's own data.
    struct ucred credentials = {};
    socklen_t size = sizeof credentials;
    if (socketDescriptor < 0 ||
        ::getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return -1;
    return credentials.uid;
}
