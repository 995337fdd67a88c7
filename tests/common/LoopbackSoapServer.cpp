/*
 * Accepts HTTP connections on the loopback address, collects the bytes of each until a request is
 * complete, records it and answers with the next scripted reply. Ordinary replies are written
 * through the Qt socket on the thread that runs the event loop, at once or from a timer. A
 * streamed reply leaves Qt: its descriptor is duplicated and a writer thread feeds it, reporting
 * through the atomic stream members. Replies are taken in the order queued, whichever connection
 * asks, so they must be queued before the request they answer is complete.
 */
#include "common/LoopbackSoapServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

QByteArray LoopbackSoapServer::Request::Header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return QByteArray();
}

LoopbackSoapServer::LoopbackSoapServer()
{
    // Port 0 lets the system pick a free port, which HostUrl reads back, so servers in parallel
    // test runs don't collide.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackSoapServer::OnNewConnection);
}

LoopbackSoapServer::~LoopbackSoapServer()
{
    // The flag must be set before the joins: a writer whose client has stopped reading retries its
    // send until it sees the flag.
    m_bStop = true;
    for (std::thread& writer : m_writers)
        writer.join();
}

QString LoopbackSoapServer::HostUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

LoopbackSoapServer::Reply LoopbackSoapServer::Answer(const QString& ns, const QString& operation,
                                                     const QString& innerXml)
{
    Reply reply;
    // The three-argument arg fills all places in one pass, so a "%1" inside innerXml stays as it
    // is. The inner XML is not escaped; the caller passes it well formed.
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
        // A pending connection starts out as a child of m_server; from here it belongs to this
        // object, unless its disconnect deletes it earlier.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { OnReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LoopbackSoapServer::OnReadyRead(QTcpSocket* socket)
{
    // A request may arrive in several pieces. What has come so far is kept in a property of the
    // socket, and parsing starts afresh from it each time.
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
    // Without the header this is 0, and the request is complete at its blank line.
    length = request.Header("Content-Length").toLongLong();
    // The 4 is the blank line's "\r\n\r\n". With 120 bytes of head and a length of 50, nothing
    // happens until 174 bytes are there.
    if (buffer.size() < headEnd + 4 + length)
        return;
    request.body = buffer.mid(headEnd + 4, length);
    socket->setProperty("buffer", buffer.mid(headEnd + 4 + length));
    // Recorded before the callback runs and before a reply is taken, so onRequest can look at
    // requests and still queue the answer.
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
    // The reply is used up all the same; the next request gets the one after it.
    if (reply.never)
        return;
    if (reply.delayMs > 0)
    {
        // The client may hang up during the delay, which deletes the socket; the guarded pointer
        // is then null and no answer is written.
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
    // Tested before raw, because a stream uses raw as its opening bytes.
    if (reply.streamBytes > 0)
    {
        Stream(socket, reply);
        return;
    }
    if (!reply.raw.isEmpty())
    {
        socket->write(reply.raw);
        socket->disconnectFromHost();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n";
    if (!reply.contentType.isEmpty())
        head += "Content-Type: " + reply.contentType + "\r\n";
    // A cut body needs its full length announced for the client to notice the loss: 500 bytes with
    // cutAfter 100 announce 500 and send 100.
    const Framing framing = reply.cutAfter >= 0 ? Framing::Length : reply.framing;
    if (framing == Framing::Length)
        head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    else if (framing == Framing::Chunked)
        head += "Transfer-Encoding: chunked\r\n";
    for (const auto& [name, value] : reply.extraHeaders)
        head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    if (framing == Framing::Chunked)
    {
        // Chunks of 100 bytes, the first with an extension, and a trailer.
        for (qsizetype at = 0; at < reply.body.size(); at += 100)
        {
            const QByteArray chunk = reply.body.mid(at, 100);
            // Chunk sizes are hexadecimal: a body of 250 bytes goes out as chunks 64, 64 and 32.
            socket->write(QByteArray::number(chunk.size(), 16) + (at == 0 ? ";part=first" : "") + "\r\n" +
                          chunk + "\r\n");
        }
        socket->write("0\r\nX-Trailer: yes\r\n\r\n");
    }
    else
        socket->write(reply.cutAfter >= 0 ? reply.body.left(reply.cutAfter) : reply.body);
    // Closes after the bytes still waiting have been written.
    socket->disconnectFromHost();
}

void LoopbackSoapServer::Stream(QTcpSocket* socket, const Reply& reply)
{
    QByteArray head = reply.raw;
    if (head.isEmpty())
    {
        head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n";
        if (!reply.contentType.isEmpty())
            head += "Content-Type: " + reply.contentType + "\r\n";
        if (reply.framing == Framing::Length)
            head += "Content-Length: " + QByteArray::number(reply.streamBytes) + "\r\n";
        else if (reply.framing == Framing::Chunked)
            head += "Transfer-Encoding: chunked\r\n";
        head += "Connection: close\r\n\r\n";
    }

    // Written from a thread of its own, as a server elsewhere writes: as fast
    // as the connection takes it, whatever the client's thread is doing.
    const int fd = ::dup(int(socket->socketDescriptor()));
    // The duplicate, taken while the socket still has its descriptor, keeps the connection open
    // when Qt lets go of its own.
    socket->abort();
    if (fd < 0)
        return;
    // Reset before the thread starts, so that nothing the new writer reports is wiped.
    streamed = 0;
    streamEnded = false;
    streamCut = false;
    const timeval wait{0, 200 * 1000};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    const QByteArray rawPiece = reply.streamPiece;
    const bool chunked = reply.framing == Framing::Chunked && rawPiece.isEmpty();
    const qint64 total = reply.streamBytes;
    const int dripMs = reply.dripMs;
    // Captures copies of the values, since the reply and the socket may be gone while the thread
    // runs; the destructor's join keeps this object alive for it.
    m_writers.emplace_back(
        [this, fd, head, rawPiece, chunked, total, dripMs]
        {
            // Sends it all unless the client closes or the server ends; false when cut.
            const auto send = [this, fd](const QByteArray& bytes, bool counted)
            {
                qsizetype done = 0;
                while (done < bytes.size() && !m_bStop)
                {
                    // MSG_NOSIGNAL turns a connection closed by the client into an error return
                    // instead of a SIGPIPE that would end the test process.
                    const ssize_t n =
                        ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
                    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
                        continue;
                    if (n <= 0)
                        return false;
                    done += n;
                    // Chunk framing counts too, the head and closing chunk don't: a 256-byte piece
                    // adds 263.
                    if (counted)
                        streamed += n;
                }
                return done == bytes.size();
            };
            // A given piece is repeated whole until it fills 64 KiB, so the pattern runs on
            // unbroken from one send to the next: 3 bytes grow to 65538.
            QByteArray filler = rawPiece;
            if (filler.isEmpty())
                filler.fill('x', dripMs > 0 ? 256 : 64 * 1024);
            else
                while (filler.size() < 64 * 1024)
                    filler += rawPiece;
            bool whole = send(head, false);
            for (qint64 left = total; whole && left > 0;)
            {
                // The last piece is shortened to fit: 150000 bytes go as 65536, 65536 and 18928.
                const qint64 size = std::min<qint64>(left, filler.size());
                QByteArray piece = filler.left(size);
                if (chunked)
                    piece = QByteArray::number(size, 16) + "\r\n" + piece + "\r\n";
                whole = send(piece, true);
                left -= size;
                if (dripMs > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(dripMs));
            }
            if (whole && chunked)
                whole = send("0\r\n\r\n", false);
            // Set before streamEnded, so a test that has seen the end can rely on it. Stopping the
            // server midway counts as cut as well.
            streamCut = !whole;
            ::shutdown(fd, SHUT_RDWR);
            ::close(fd);
            streamEnded = true;
        });
}
