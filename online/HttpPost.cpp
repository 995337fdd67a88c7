#include "online/HttpPost.h"

#include "tools/CommandGate.h"

#include <QEventLoop>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <memory>

namespace
{
// Where the empty line that ends a head or the trailers ends; -1 while it has
// not arrived. Lines end in LF, with or without a CR before it.
qsizetype FieldsEnd(const QByteArray& bytes)
{
    for (qsizetype from = 0;;)
    {
        const qsizetype lf = bytes.indexOf('\n', from);
        if (lf < 0)
            return -1;
        if (lf == from || (lf == from + 1 && bytes.at(from) == '\r'))
            return lf + 1;
        from = lf + 1;
    }
}

// The lines of a head with folded lines joined to the field they continue, as
// a client must read them; false when the first field line is a fold.
bool UnfoldedLines(const QByteArray& head, QList<QByteArray>& lines)
{
    for (const QByteArray& raw : head.split('\n'))
    {
        QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
        if (line.startsWith(' ') || line.startsWith('\t'))
        {
            if (lines.size() < 2)
                return false;
            lines.last() += ' ' + line.trimmed();
        }
        else if (!line.isEmpty())
            lines.append(line);
    }
    return true;
}

// Whether a Transfer-Encoding value frames the body in chunks. Any coding
// besides one closing "chunked" is one this client cannot undo: false in ok.
bool IsChunked(const QByteArray& value, bool& ok)
{
    const QList<QByteArray> codings = value.toLower().split(',');
    for (qsizetype i = 0; i < codings.size(); ++i)
        if (codings.at(i).trimmed() != "chunked" || i != codings.size() - 1)
            ok = false;
    return ok;
}
} // namespace

CHttpPost::CHttpPost(const QUrl& url, QList<QPair<QByteArray, QByteArray>> headers, QByteArray body)
    : m_url(url), m_Headers(std::move(headers)), m_RequestBody(std::move(body))
{
}

CHttpPost::~CHttpPost() = default;

bool CHttpPost::IsFieldText(const QByteArray& text)
{
    return !text.contains('\r') && !text.contains('\n') && !text.contains('\0');
}

QByteArray CHttpPost::Request() const
{
    QByteArray target = m_url.path(QUrl::FullyEncoded).toUtf8();
    if (target.isEmpty())
        target = "/";
    QByteArray host = m_url.host(QUrl::FullyEncoded).toUtf8();
    if (host.contains(':'))
        host = '[' + host + ']';
    const int defaultPort =
        m_url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    if (m_url.port(defaultPort) != defaultPort)
        host += ':' + QByteArray::number(m_url.port());
    QByteArray request = "POST " + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    for (const auto& [name, value] : m_Headers)
        request += name + ": " + value + "\r\n";
    request +=
        "Content-Length: " + QByteArray::number(m_RequestBody.size()) + "\r\nConnection: close\r\n\r\n";
    return request + m_RequestBody;
}

CHttpPost::Result CHttpPost::Send(const QDeadlineTimer& deadline, qint64 maxBodyBytes)
{
    m_nMaxBody = maxBodyBytes;
    // Chunk lines may take as much again as the body, no more.
    constexpr qint64 kLimit = std::numeric_limits<qint64>::max();
    m_nMaxRead =
        maxBodyBytes < (kLimit - 2 * kMaxHeadBytes) / 2 ? 2 * maxBodyBytes + 2 * kMaxHeadBytes : kLimit;
    for (const auto& [name, value] : m_Headers)
        if (!IsFieldText(name) || !IsFieldText(value))
            return Result::Failed;
    const bool tls = m_url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if ((tls && !QSslSocket::supportsSsl()) || deadline.hasExpired())
        return deadline.hasExpired() ? Result::TimedOut : Result::Failed;
    std::unique_ptr<QAbstractSocket> socket =
        tls ? std::unique_ptr<QAbstractSocket>(std::make_unique<QSslSocket>())
            : std::unique_ptr<QAbstractSocket>(std::make_unique<QTcpSocket>());
    m_pSocket = socket.get();
    // The connection's own buffer holds no more than one step of the parser.
    socket->setReadBufferSize(kReadChunkBytes);

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    bool done = false;
    const auto finish = [&](Result result)
    {
        if (done)
            return;
        done = true;
        m_result = result;
        loop.quit();
    };
    // Every step looks at the clock, not only the timer, which a busy thread could hold back.
    const auto inTime = [&]
    {
        if (!done && deadline.hasExpired())
            finish(Result::TimedOut);
        return !done;
    };
    const auto readable = [&]
    {
        if (!inTime())
            return;
        if (!Take())
            finish(m_result);
        else if (m_stage == Stage::Done)
            finish(Result::Ok);
    };
    const auto closed = [&]
    {
        readable();
        // Only an answer without length or chunks ends with the connection.
        if (inTime())
            finish(m_stage == Stage::Body && m_nLeft < 0 ? Result::Ok : Result::Failed);
    };
    const auto send = [&]
    {
        if (inTime())
            m_pSocket->write(Request());
    };
    if (tls)
        QObject::connect(static_cast<QSslSocket*>(m_pSocket), &QSslSocket::encrypted, &loop, send);
    else
        QObject::connect(m_pSocket, &QAbstractSocket::connected, &loop, send);
    QObject::connect(m_pSocket, &QIODevice::readyRead, &loop, readable);
    QObject::connect(m_pSocket, &QAbstractSocket::disconnected, &loop, closed);
    QObject::connect(m_pSocket, &QAbstractSocket::errorOccurred, &loop,
                     [&](QAbstractSocket::SocketError error)
                     {
                         if (error == QAbstractSocket::RemoteHostClosedError)
                             closed();
                         else
                             finish(Result::Failed);
                     });
    // An endless deadline needs no timer at all.
    const auto arm = [&]
    {
        if (!deadline.isForever())
            timer.start(
                int(std::clamp<qint64>(deadline.remainingTime(), 1, std::numeric_limits<int>::max())));
    };
    QObject::connect(&timer, &QTimer::timeout, &loop,
                     [&]
                     {
                         if (inTime())
                             arm();
                     });

    arm();
    const quint16 port = quint16(m_url.port(tls ? 443 : 80));
    if (tls)
        static_cast<QSslSocket*>(m_pSocket)->connectToHostEncrypted(m_url.host(), port);
    else
        m_pSocket->connectToHost(m_url.host(), port);
    if (!done)
    {
        // The wait dispatches events: no command may start inside it.
        const CCommandGate::Hold pumping(CCommandGate::Holder::Pump);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    timer.stop();
    // Nothing more is read or sent: the connection ends here.
    QObject::disconnect(m_pSocket, nullptr, &loop, nullptr);
    m_pSocket->abort();
    m_pSocket = nullptr;
    return m_result;
}

bool CHttpPost::Take()
{
    while (m_stage != Stage::Done)
    {
        const QByteArray bytes = m_pSocket->read(kReadChunkBytes);
        if (bytes.isEmpty())
            return true;
        m_nBytesRead += bytes.size();
        // A body past the cap is caught first: only chunk lines without end get here.
        if (m_nBytesRead > m_nMaxRead)
        {
            m_result = Result::FramingTooLarge;
            return false;
        }
        m_Pending += bytes;
        if (!Parse())
            return false;
    }
    return true;
}

bool CHttpPost::TakeFields(QByteArray& fields)
{
    const qsizetype end = FieldsEnd(m_Pending);
    if (m_nFieldBytes + (end < 0 ? m_Pending.size() : end) > kMaxHeadBytes)
    {
        m_result = Result::FramingTooLarge;
        return false;
    }
    if (end < 0)
        return false;
    m_nFieldBytes += end;
    fields = m_Pending.left(end);
    m_Pending.remove(0, end);
    return true;
}

bool CHttpPost::TakeLine(QByteArray& line)
{
    const qsizetype end = m_Pending.indexOf('\n');
    if ((end < 0 ? m_Pending.size() : end) > kMaxLineBytes)
    {
        m_result = Result::FramingTooLarge;
        return false;
    }
    if (end < 0)
        return false;
    line = m_Pending.left(end);
    if (line.endsWith('\r'))
        line.chop(1);
    m_Pending.remove(0, end + 1);
    return true;
}

bool CHttpPost::TakeBody()
{
    const qint64 take = m_nLeft < 0 ? m_Pending.size() : std::min<qint64>(m_Pending.size(), m_nLeft);
    if (take > m_nMaxBody - m_Body.size())
    {
        m_result = Result::TooLarge;
        return false;
    }
    m_Body += m_Pending.left(take);
    m_Pending.remove(0, take);
    if (m_nLeft > 0)
        m_nLeft -= take;
    return true;
}

bool CHttpPost::Parse()
{
    m_result = Result::Failed;
    for (;;)
    {
        QByteArray line;
        switch (m_stage)
        {
        case Stage::Head:
            if (!TakeFields(line))
                return m_result != Result::FramingTooLarge;
            if (!ParseHead(line))
                return false;
            break;
        case Stage::Body:
        case Stage::ChunkData:
            if (!TakeBody())
                return false;
            if (m_nLeft != 0)
                return true;
            m_stage = m_stage == Stage::Body ? Stage::Done : Stage::ChunkEnd;
            break;
        case Stage::ChunkSize:
        {
            if (!TakeLine(line))
                return m_result != Result::FramingTooLarge;
            bool ok = false;
            // Extensions after ";" say nothing we use.
            const qint64 size = line.split(';').constFirst().trimmed().toLongLong(&ok, 16);
            if (!ok || size < 0)
                return false;
            if (size > m_nMaxBody - m_Body.size())
            {
                m_result = Result::TooLarge;
                return false;
            }
            m_nLeft = size;
            m_stage = size == 0 ? Stage::Trailer : Stage::ChunkData;
            // The trailers have a limit of their own, as a head has.
            if (size == 0)
                m_nFieldBytes = 0;
            break;
        }
        case Stage::ChunkEnd:
            // CR LF or a bare LF, as at the end of every other line.
            if (m_Pending.isEmpty() || m_Pending == "\r")
                return true;
            if (!m_Pending.startsWith('\n') && !m_Pending.startsWith("\r\n"))
                return false;
            m_Pending.remove(0, m_Pending.indexOf('\n') + 1);
            m_stage = Stage::ChunkSize;
            break;
        case Stage::Trailer:
            // Nothing in the trailers is used.
            if (!TakeFields(line))
                return m_result != Result::FramingTooLarge;
            m_stage = Stage::Done;
            break;
        case Stage::Done:
            return true;
        }
    }
}

bool CHttpPost::ParseHead(const QByteArray& head)
{
    QList<QByteArray> lines;
    if (!UnfoldedLines(head, lines))
        return false;
    const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
    bool ok = false;
    const int code = status.value(1).toInt(&ok);
    if (!status.value(0).startsWith("HTTP/1.") || !ok || code < 100 || code > 999)
        return false;
    // An interim answer: the real one follows.
    if (code < 200 && code != 101)
        return true;
    if (code == 101)
        return false;
    m_nStatus = code;
    bool chunked = false;
    bool decodable = true;
    qint64 length = -1;
    for (qsizetype i = 1; i < lines.size(); ++i)
    {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "transfer-encoding")
            chunked = IsChunked(value, decodable);
        else if (name == "content-length")
        {
            const qint64 announced = value.toLongLong(&ok);
            if (!ok || announced < 0 || (length >= 0 && announced != length))
                return false;
            length = announced;
        }
    }
    if (code == 204 || code == 304)
        m_stage = Stage::Done;
    else if (!decodable)
        return false;
    else if (chunked)
        m_stage = Stage::ChunkSize;
    else if (length > m_nMaxBody)
    {
        m_result = Result::TooLarge;
        return false;
    }
    else
    {
        m_nLeft = length;
        m_stage = length == 0 ? Stage::Done : Stage::Body;
    }
    return true;
}
