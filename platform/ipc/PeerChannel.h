#pragma once

#include "platform/ipc/PeerTypes.h"

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

// The local socket through which other programs of this user reach one of
// ours. Each program listens in $XDG_RUNTIME_DIR/tallowin/ (a folder of mode
// 0700) under its window class. A connection carries one frame, a u32 tag, a
// u32 length and that many bytes (little-endian), and gets one i32 answer.
// Peers of another user are dropped; frames that are too long are refused with
// 0; peers that stall are dropped after the frame time limit.
class PeerChannel : public QObject
{
    Q_OBJECT

public:
    // Longer texts are refused whole, never cut.
    static constexpr int MAX_TEXT_BYTES = 4095;
    // What a send returns when nobody listens under the name or no answer came in time.
    static constexpr std::int32_t NO_PEER = -1;
    static constexpr int DEFAULT_TIMEOUT_MS = 5000;

    // Answers one frame; the channel's own procedure answers 0 to everything.
    using WindowProc = std::function<std::int32_t(const PeerMessage&)>;

    enum class ListenResult
    {
        Listening,   // this program now owns the name
        PeerRunning, // a live program of this user owns it
        Failed       // no usable socket folder or socket
    };

    explicit PeerChannel(QObject* parent = nullptr);
    ~PeerChannel() override;

    // $XDG_RUNTIME_DIR/tallowin, or a private folder in the temporary folder
    // when XDG_RUNTIME_DIR is not set.
    static QString SocketFolder();
    static QString SocketPath(const QString& className);

    // Takes the name; a socket left behind by a program that crashed is removed.
    ListenResult Listen(const QString& className);
    void Close();
    bool IsListening() const { return m_Server.isListening(); }
    // The socket path listened at; empty while not listening.
    QString ServerPath() const { return m_Server.isListening() ? m_Server.fullServerName() : QString(); }
    QString ClassName() const { return m_strClassName; }

    // Installs the procedure that answers frames and returns the one before.
    WindowProc SetWindowProc(WindowProc proc);
    // Answers a message through the current procedure, as if a peer had sent it.
    std::int32_t Deliver(const PeerMessage& message);

    // How long a connected peer may take to deliver its whole frame.
    void SetFrameTimeout(int milliseconds) { m_nFrameTimeoutMs = milliseconds; }

    // Sends one frame to the program listening under the name and returns its
    // answer; NO_PEER when none listens or it did not answer within the time
    // limit; 0 without sending when the bytes exceed MAX_TEXT_BYTES.
    static std::int32_t Send(const QString& className, std::uint32_t tag, const QByteArray& data,
                             int timeoutMs = DEFAULT_TIMEOUT_MS);
    // The same to the program listening at an absolute socket path.
    static std::int32_t SendToPath(const QString& socketPath, std::uint32_t tag, const QByteArray& data,
                                   int timeoutMs = DEFAULT_TIMEOUT_MS);
    // A program of this user listens under the name.
    static bool FindPeer(const QString& className, int timeoutMs = DEFAULT_TIMEOUT_MS);

    // The user id of the process at the other end of a connected local socket; -1 when unknown.
    static long long PeerUserId(qintptr socketDescriptor);

private:
    void OnNewConnection();

    QLocalServer m_Server;
    WindowProc m_Proc;
    QString m_strClassName;
    int m_nFrameTimeoutMs = DEFAULT_TIMEOUT_MS;
};
