#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <atomic>
#include <deque>
#include <functional>
#include <thread>
#include <vector>

class QTcpSocket;

// A web-service stand-in on 127.0.0.1 for the online tests. It records every
// request whole (request line, headers in order, body) and answers each from a
// queue of scripted replies: SOAP answers, faults, other statuses, answers
// that come late, never, or cut short. It serves from the test's own thread,
// which the client's wait keeps turning.
class LoopbackSoapServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QByteArray target;
        QByteArray version;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // The value of the first header of that name (case-insensitive); null when missing.
        QByteArray Header(const QByteArray& name) const;
    };

    enum class Framing
    {
        Length,    // announced in Content-Length
        Chunked,   // in chunks, without a Content-Length
        UntilClose // neither: the body ends when the connection closes
    };

    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/xml; charset=utf-8";
        QList<QPair<QByteArray, QByteArray>> extraHeaders;
        int delayMs = 0;    // answer after this long
        bool never = false; // keep the connection open without answering
        int cutAfter = -1;  // announce the whole body but close after this many bytes of it
        // How the body is framed (a body cut short is always announced).
        Framing framing = Framing::Length;
        // A body of this many filler bytes in place of body, sent as fast as
        // the client takes it, or one small piece per dripMs. The server stops
        // by itself once it is all sent.
        qint64 streamBytes = 0;
        int dripMs = 0;
        // Sent as they stand in place of the status line, headers and body:
        // answers no sound server gives. With streamBytes, the start of a
        // stream that repeats streamPiece (no chunk framing added) in place
        // of the filler.
        QByteArray raw = {};
        QByteArray streamPiece = {};
    };

    LoopbackSoapServer();
    ~LoopbackSoapServer() override;

    // "http://127.0.0.1:<port>", the value for the ServiceHostUrl setting.
    QString HostUrl() const;
    void Queue(const Reply& reply) { m_replies.push_back(reply); }

    // A 200 answer whose body holds <operation>Response in the namespace with
    // the given inner XML (the Result element and its content).
    static Reply Answer(const QString& ns, const QString& operation, const QString& innerXml);
    // A 500 answer holding a SOAP fault.
    static Reply FaultAnswer();

    QList<Request> requests;
    int connections = 0;
    // Of a streamed body: the bytes the client's connection took, whether the
    // writer has stopped, and whether the client closed it before the end.
    std::atomic<qint64> streamed = 0;
    std::atomic<bool> streamEnded = false;
    std::atomic<bool> streamCut = false;
    // Runs when a request has arrived whole, before it is answered.
    std::function<void(const Request&)> onRequest;

private:
    void OnNewConnection();
    void OnReadyRead(QTcpSocket* socket);
    void Respond(QTcpSocket* socket, const Reply& reply);
    void Stream(QTcpSocket* socket, const Reply& reply);

    QTcpServer m_server;
    std::deque<Reply> m_replies;
    std::atomic<bool> m_bStop = false;
    std::vector<std::thread> m_writers;
};
