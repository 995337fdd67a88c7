#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <deque>
#include <functional>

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

    struct Reply
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/xml; charset=utf-8";
        QList<QPair<QByteArray, QByteArray>> extraHeaders;
        int delayMs = 0;    // answer after this long
        bool never = false; // keep the connection open without answering
        int cutAfter = -1;  // announce the whole body but close after this many bytes of it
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
    // Runs when a request has arrived whole, before it is answered.
    std::function<void(const Request&)> onRequest;

private:
    void OnNewConnection();
    void OnReadyRead(QTcpSocket* socket);
    void Respond(QTcpSocket* socket, const Reply& reply);

    QTcpServer m_server;
    std::deque<Reply> m_replies;
};
