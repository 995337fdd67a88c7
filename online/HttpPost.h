#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QPair>
#include <QUrl>

class QAbstractSocket;

// One HTTP/1.1 POST on the caller's thread, waiting while the thread's events
// (user input aside) are handled. The answer is read here, no further ahead
// than it is taken, so that the size cap and the deadline hold whatever its
// framing (announced, chunked or up to the close): no transport thread reads
// on behind them.
class CHttpPost
{
public:
    enum class Result
    {
        Ok,       // a whole answer arrived: status and body
        Failed,   // no connection, lost or refused, TLS, or an answer that is no HTTP
        TimedOut, // the deadline passed first
        TooLarge, // the answer ran past the cap: reading stopped there
    };

    // Read ahead of the parser at most this much.
    static constexpr qint64 kReadChunkBytes = 64 * 1024;
    // The status line and headers of an answer.
    static constexpr qint64 kMaxHeadBytes = 64 * 1024;

    CHttpPost(const QUrl& url, QList<QPair<QByteArray, QByteArray>> headers, QByteArray body);
    ~CHttpPost();
    CHttpPost(const CHttpPost&) = delete;
    CHttpPost& operator=(const CHttpPost&) = delete;

    // Sends the request and reads the answer, whose body may hold at most
    // maxBodyBytes; ends by deadline whatever happens.
    Result Send(const QDeadlineTimer& deadline, qint64 maxBodyBytes);

    int Status() const { return m_nStatus; }
    const QByteArray& Body() const { return m_Body; }
    // Every byte taken from the connection, head and framing included.
    qint64 BytesRead() const { return m_nBytesRead; }

private:
    enum class Stage
    {
        Head,
        Body,      // announced length, or up to the close
        ChunkSize, // the line that opens a chunk
        ChunkData,
        ChunkEnd, // the line break after a chunk's data
        Trailer,
        Done
    };

    QByteArray Request() const;
    // Takes what arrived; false when the answer cannot be read on (m_result says why).
    bool Take();
    // Works through what was taken as far as it goes; false as Take.
    bool Parse();
    bool ParseHead(const QByteArray& head);
    // Moves body bytes of the pending ones, up to the announced or chunk length.
    bool TakeBody();
    // One line of the head or the chunk framing; false while it is not whole.
    bool TakeLine(QByteArray& line);

    QUrl m_url;
    QList<QPair<QByteArray, QByteArray>> m_Headers;
    QByteArray m_RequestBody;
    QAbstractSocket* m_pSocket = nullptr;
    qint64 m_nMaxBody = 0;
    Stage m_stage = Stage::Head;
    Result m_result = Result::Failed;
    QByteArray m_Pending; // read but not yet parsed: a partial line
    int m_nStatus = 0;
    qint64 m_nLeft = -1; // of the announced body or the current chunk; -1 up to the close
    QByteArray m_Body;
    qint64 m_nBytesRead = 0;
};
