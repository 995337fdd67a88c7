#include "common/LoopbackSoapServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

QByteArray LoopbackSoapServer::Request::Header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return QByteArray();
}

LoopbackSoapServer::LoopbackSoapServer()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackSoapServer::OnNewConnection);
}

LoopbackSoapServer::~LoopbackSoapServer() = default;

QString LoopbackSoapServer::HostUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

LoopbackSoapServer::Reply LoopbackSoapServer::Answer(const QString& ns, const QString& operation,
                                                     const QString& innerXml)
{
    Reply reply;
    reply.body =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                       "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
                       "<soap:Body><%1Response xmlns=\"%2\">%3</%1Response></soap:Body></soap:Envelope>")
            .arg(operation, ns, innerXml)
            .toUtf8();
    return reply;
}

LoopbackSoapServer::Reply LoopbackSoapServer::FaultAnswer()
{
    Reply reply;
    reply.status = 500;
    reply.body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                 "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
                 "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>Server was unable to process "
                 "request.</faultstring></soap:Fault></soap:Body></soap:Envelope>";
    return reply;
}

void LoopbackSoapServer::OnNewConnection()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection())
    {
        ++connections;
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackSoapServer::OnReadyRead(QTcpSocket* socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return;
    Request request;
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    request.version = first.value(2);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i)
    {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        request.headers.append({line.left(colon), line.mid(colon + 1).trimmed()});
    }
    length = request.Header("Content-Length").toLongLong();
    if (buffer.size() < headEnd + 4 + length)
        return;
    request.body = buffer.mid(headEnd + 4, length);
    socket->setProperty("buffer", buffer.mid(headEnd + 4 + length));
    requests.append(request);
    if (onRequest)
        onRequest(request);

    Reply reply;
    if (m_replies.empty())
        reply.status = 501; // unscripted: the test did not expect this request
    else
    {
        reply = m_replies.front();
        m_replies.pop_front();
    }
    if (reply.never)
        return;
    if (reply.delayMs > 0)
    {
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(reply.delayMs, this,
                           [this, guarded, reply]
                           {
                               if (guarded)
                                   Respond(guarded, reply);
                           });
    }
    else
        Respond(socket, reply);
}

void LoopbackSoapServer::Respond(QTcpSocket* socket, const Reply& reply)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n";
    if (!reply.contentType.isEmpty())
        head += "Content-Type: " + reply.contentType + "\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    for (const auto& [name, value] : reply.extraHeaders)
        head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    socket->write(reply.cutAfter >= 0 ? reply.body.left(reply.cutAfter) : reply.body);
    socket->disconnectFromHost();
}
