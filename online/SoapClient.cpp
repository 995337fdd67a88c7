#include "online/SoapClient.h"

#include "online/OnlineSettings.h"
#include "online/SoapEnvelope.h"
#include "tools/CommandGate.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSet>
#include <QTimer>

namespace
{
// Hosts whose last call timed out in this run (scheme, host and port).
QSet<QString>& UnreachableHosts()
{
    static QSet<QString> hosts;
    return hosts;
}

// Errors that only restate the answer's HTTP status; any other one means the
// answer did not arrive whole (connection refused or lost, TLS, a broken answer).
bool IsStatusError(QNetworkReply::NetworkError error)
{
    switch (error)
    {
    case QNetworkReply::NoError:
    case QNetworkReply::ContentAccessDenied:
    case QNetworkReply::ContentOperationNotPermittedError:
    case QNetworkReply::ContentNotFoundError:
    case QNetworkReply::AuthenticationRequiredError:
    case QNetworkReply::ContentConflictError:
    case QNetworkReply::ContentGoneError:
    case QNetworkReply::UnknownContentError:
    case QNetworkReply::InternalServerError:
    case QNetworkReply::OperationNotImplementedError:
    case QNetworkReply::ServiceUnavailableError:
    case QNetworkReply::UnknownServerError:
        return true;
    default:
        return false;
    }
}

QString NonNull(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}
} // namespace

struct CSoapClient::Answer
{
    SoapStatus status = SoapStatus::SendFailed;
    int httpStatus = 0;
    QByteArray body;
};

CSoapClient::CSoapClient(const QString& hostUrl, const QString& endpointPath, const QString& serviceNamespace)
    : m_strNamespace(serviceNamespace.trimmed())
{
    const QUrl base = COnlineSettings::ServiceBase(hostUrl);
    if (base.isValid())
    {
        m_endpoint = base;
        m_endpoint.setPath(base.path() + endpointPath);
    }
}

CSoapClient::~CSoapClient() = default;

void CSoapClient::SetCredentials(const QString& userName, const QString& password)
{
    m_strUserName = userName;
    m_strPassword = password;
}

QString CSoapClient::HostKey() const
{
    return m_endpoint.scheme() + QLatin1String("://") + m_endpoint.host() + u':' +
           QString::number(m_endpoint.port(m_endpoint.scheme() == QLatin1String("https") ? 443 : 80));
}

SoapStatus CSoapClient::Call(const QString& operation, const SoapFields& body, bool withAuthHeader,
                             SoapNode* result, bool* hasResult)
{
    if (hasResult)
        *hasResult = false;
    if (!IsConfigured())
        return SoapStatus::NotConfigured;
    const QString host = HostKey();
    if (!m_bTryUnreachable && UnreachableHosts().contains(host))
        return SoapStatus::Unreachable;

    const SoapFields header = {{QStringLiteral("Username"), NonNull(m_strUserName)},
                               {QStringLiteral("Password"), NonNull(m_strPassword)}};
    QByteArray request;
    if (!SoapEnvelope::WriteRequest(m_strNamespace, operation, body, QStringLiteral("AuthHeader"),
                                    withAuthHeader ? &header : nullptr, request))
        return SoapStatus::WriteFailed;

    const Answer answer = Post(operation, request);
    if (answer.status == SoapStatus::TimedOut)
        UnreachableHosts().insert(host);
    else
        UnreachableHosts().remove(host);
    if (answer.status != SoapStatus::Ok)
        return answer.status;

    SoapNode node;
    bool found = false;
    SoapStatus status = SoapStatus::Ok;
    switch (answer.httpStatus)
    {
    case 200:
        status = SoapEnvelope::ReadResponse(answer.body, m_strNamespace, operation, node, found);
        break;
    case 202: // accepted, nothing to read
        break;
    case 500:
        status = SoapEnvelope::ReadResponse(answer.body, m_strNamespace, operation, node, found) ==
                         SoapStatus::Fault
                     ? SoapStatus::Fault
                     : SoapStatus::HttpError;
        break;
    default:
        status = SoapStatus::HttpError;
        break;
    }
    if (status == SoapStatus::Ok && found)
    {
        if (result)
            *result = std::move(node);
        if (hasResult)
            *hasResult = true;
    }
    return status;
}

CSoapClient::Answer CSoapClient::Post(const QString& operation, const QByteArray& request)
{
    if (!m_pTransport)
    {
        m_pTransport = std::make_unique<QNetworkAccessManager>();
        m_pTransport->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }
    QNetworkRequest post(m_endpoint);
    post.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    post.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    post.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    post.setRawHeader("Accept", "text/xml");
    // Plain bytes only, so the size cap counts what is actually read.
    post.setRawHeader("Accept-Encoding", "identity");
    post.setRawHeader("SOAPAction", '"' + (m_strNamespace + operation).toUtf8() + '"');

    Answer answer;
    std::unique_ptr<QNetworkReply> reply(m_pTransport->post(post, request));
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    bool timedOut = false, tooLarge = false;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&timer, &QTimer::timeout, &loop,
                     [&]
                     {
                         timedOut = true;
                         reply->abort();
                     });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop,
                     [&]
                     {
                         if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() >
                             kMaxAnswerBytes)
                         {
                             tooLarge = true;
                             reply->abort();
                         }
                     });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop,
                     [&]
                     {
                         answer.body += reply->readAll();
                         if (answer.body.size() > kMaxAnswerBytes)
                         {
                             tooLarge = true;
                             reply->abort();
                         }
                     });
    timer.start(kTimeoutMs);
    if (!reply->isFinished())
    {
        // The wait dispatches events: no command may start inside it.
        const CCommandGate::Hold pumping(CCommandGate::Holder::Pump);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    timer.stop();
    if (!tooLarge && !timedOut)
        answer.body += reply->readAll();

    if (timedOut)
        answer.status = SoapStatus::TimedOut;
    else if (tooLarge || answer.body.size() > kMaxAnswerBytes)
        answer.status = SoapStatus::BadResponse;
    else
    {
        const QVariant code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QNetworkReply::NetworkError error = reply->error();
        if (!code.isValid() || !IsStatusError(error))
            answer.status = SoapStatus::SendFailed;
        else
        {
            answer.status = SoapStatus::Ok;
            answer.httpStatus = code.toInt();
        }
    }
    return answer;
}
