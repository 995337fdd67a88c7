#pragma once

#include "platform/ipc/PeerChannel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>
#include <QtEndian>
#include <functional>
#include <memory>

namespace IpcTest
{
// Sends block their thread, so a channel served by this thread is reached from another one.
template <class F> auto RunWhileServing(F work)
{
    using Result = decltype(work());
    auto result = std::make_shared<Result>();
    std::unique_ptr<QThread> thread(QThread::create([result, work] { *result = work(); }));
    thread->start();
    while (!thread->wait(5))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents();
    return *result;
}

inline std::int32_t SendWhileServing(const QString& name, std::uint32_t tag, const QByteArray& data)
{
    return RunWhileServing([=] { return PeerChannel::Send(name, tag, data); });
}

// Pumps events until the condition holds; false when it did not within the limit.
inline bool PumpUntil(const std::function<bool()>& condition, int limitMs = 10000)
{
    QDeadlineTimer deadline(limitMs);
    while (!condition())
    {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

inline QByteArray Frame(std::uint32_t tag, std::uint32_t length, const QByteArray& data)
{
    QByteArray frame(8, Qt::Uninitialized);
    qToLittleEndian(tag, frame.data());
    qToLittleEndian(length, frame.data() + 4);
    return frame + data;
}

inline QByteArray Answer(std::int32_t value)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian(value, bytes.data());
    return bytes;
}

// What a peer that writes raw bytes sees: the bytes that came back before the
// channel closed the connection. hangUp closes right after writing.
struct RawReply
{
    bool m_bConnected = false;
    bool m_bClosedByChannel = false;
    QByteArray m_Reply;
};

inline RawReply RawExchange(const QString& name, const QByteArray& bytes, bool hangUp = false)
{
    RawReply reply;
    QLocalSocket socket;
    socket.connectToServer(PeerChannel::SocketPath(name));
    if (!socket.waitForConnected(5000))
        return reply;
    reply.m_bConnected = true;
    socket.write(bytes);
    socket.waitForBytesWritten(5000);
    if (hangUp)
    {
        socket.disconnectFromServer();
        return reply;
    }
    QDeadlineTimer deadline(10000);
    while (socket.state() == QLocalSocket::ConnectedState && !deadline.hasExpired())
    {
        socket.waitForReadyRead(50);
        reply.m_Reply += socket.readAll();
    }
    reply.m_Reply += socket.readAll();
    reply.m_bClosedByChannel = socket.state() != QLocalSocket::ConnectedState;
    return reply;
}

// Sets an environment variable for one scope.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const QByteArray& value)
        : m_pName(name), m_bWasSet(qEnvironmentVariableIsSet(name)), m_Old(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnv()
    {
        if (m_bWasSet)
            qputenv(m_pName, m_Old);
        else
            qunsetenv(m_pName);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_pName;
    bool m_bWasSet;
    QByteArray m_Old;
};
} // namespace IpcTest
