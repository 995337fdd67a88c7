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
        TooLarge, // the body ran past the cap: reading stopped there
        // What frames the body ran past its limit: the head (interim answers
        // included), a chunk line, the trailers, or chunk lines without end.
        FramingTooLarge,
    };

    // Read ahead of the parser at most this much.
    static constexpr qint64 kReadChunkBytes = 64 * 1024;
    // The status lines and headers of an answer, interim ones included; the trailers too.
    static constexpr qint64 kMaxHeadBytes = 64 * 1024;
    // A chunk-size line of a sound answer is far shorter.
    static constexpr qint64 kMaxLineBytes = 4096;

    // Whether a header's name or value can go on the wire: CR, LF or NUL would
    // end it early and start lines of the sender's choosing.
    static bool IsFieldText(const QByteArray& text);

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
    // A head or the trailers, up to and with their empty line; false while
    // that has not arrived or, with m_result set, once they run past kMaxHeadBytes.
    bool TakeFields(QByteArray& fields);
    // One chunk-size line; false while it is not whole or, with m_result set,
    // once it runs past kMaxLineBytes.
    bool TakeLine(QByteArray& line);

    QUrl m_url;
    QList<QPair<QByteArray, QByteArray>> m_Headers;
    QByteArray m_RequestBody;
    QAbstractSocket* m_pSocket = nullptr;
    qint64 m_nMaxBody = 0;
    qint64 m_nMaxRead = 0; // body, heads, trailers and the chunk lines' share
    Stage m_stage = Stage::Head;
    Result m_result = Result::Failed;
    QByteArray m_Pending; // read but not yet parsed: a partial line
    int m_nStatus = 0;
    qint64 m_nLeft = -1;      // of the announced body or the current chunk; -1 up to the close
    qint64 m_nFieldBytes = 0; // of the heads so far, or of the trailers
    QByteArray m_Body;
    qint64 m_nBytesRead = 0;
};
