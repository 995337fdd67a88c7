/*
 * Runs one SOAP operation as an HTTP POST and sorts what comes back into a single SoapStatus. Call
 * checks the settings, skips hosts that timed out, has SoapEnvelope write the request, sends it
 * through Post and reads the answer by its HTTP status. Post settles transport trouble, Call the
 * meaning of an answer. The set of timed-out hosts is shared by all clients for the whole run
 * without a lock, so calls belong on one thread.
 */
#include "online/SoapClient.h"

#include "online/HttpPost.h"
#include "online/OnlineSettings.h"
#include "online/SoapEnvelope.h"

#include <QDeadlineTimer>
#include <QSet>

namespace
{
// Hosts whose last call timed out in this run (scheme, host and port).
QSet<QString>& UnreachableHosts()
{
    static QSet<QString> hosts;
    return hosts;
}

QString NonNull(const QString& text)
{
    // Credentials that were not set are null strings; they reach the request writer as empty text.
    return text.isNull() ? QStringLiteral("") : text;
}
} // namespace

struct CSoapClient::Answer
{
    // The HTTP status and the body are filled in only when this is Ok.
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
        // ServiceBase has cut trailing slashes, so a base path of /root/ joins as /root plus
        // endpointPath. For a refused or missing host m_endpoint stays invalid, which Unusable
        // reports as NotConfigured.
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
    // The default port is written out, so an https host with and without port 443 gives the same
    // key. The path is left out, so services on one host share its entry.
    return m_endpoint.scheme() + QLatin1String("://") + m_endpoint.host() + u':' +
           QString::number(m_endpoint.port(m_endpoint.scheme() == QLatin1String("https") ? 443 : 80));
}

SoapStatus CSoapClient::Unusable() const
{
    if (!m_endpoint.isValid() || m_strNamespace.isEmpty())
        return SoapStatus::NotConfigured;
    // The namespace goes into the SOAPAction header.
    if (!CHttpPost::IsFieldText(m_strNamespace.toUtf8()))
        return SoapStatus::BadSetting;
    return SoapStatus::Ok;
}

SoapStatus CSoapClient::Call(const QString& operation, const SoapFields& body, bool withAuthHeader,
                             SoapNode* result, bool* hasResult)
{
    // Cleared first, so that each early return leaves it false; result itself is written only on
    // success.
    if (hasResult)
        *hasResult = false;
    if (const SoapStatus unusable = Unusable(); unusable != SoapStatus::Ok)
        return unusable;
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
    // Only a timeout marks the host; any other outcome, even a failed send, clears the mark. A
    // skipped call never gets here, so the mark stays until a client told to try unreachable hosts
    // calls again.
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
        // SOAP 1.1 sends faults with status 500, so the body is read just to tell a fault from
        // another server error; even a body that reads well ends as HttpError.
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
    // Namespace and operation are joined with nothing between, so the namespace has to bring its
    // own separator: urn:x/ and GetServerTime give urn:x/GetServerTime.
    CHttpPost post(m_endpoint,
                   {{"Content-Type", "text/xml; charset=utf-8"},
                    {"Accept", "text/xml"},
                    // Plain bytes only, so the size cap counts what is actually read.
                    {"Accept-Encoding", "identity"},
                    {"SOAPAction", '"' + (m_strNamespace + operation).toUtf8() + '"'}},
                   request);
    // The limit holds for the whole call by the clock: connecting, sending and reading.
    const QDeadlineTimer deadline(m_nTimeoutMs, Qt::PreciseTimer);
    Answer answer;
    switch (post.Send(deadline, kMaxAnswerBytes))
    {
    case CHttpPost::Result::Ok:
        // Ok means that an answer arrived, whatever its HTTP status; Call judges that.
        answer.status = SoapStatus::Ok;
        answer.httpStatus = post.Status();
        answer.body = post.Body();
        break;
    case CHttpPost::Result::Failed:
        answer.status = SoapStatus::SendFailed;
        break;
    case CHttpPost::Result::TimedOut:
        answer.status = SoapStatus::TimedOut;
        break;
    case CHttpPost::Result::TooLarge:
        answer.status = SoapStatus::TooLarge;
        break;
    case CHttpPost::Result::FramingTooLarge:
        answer.status = SoapStatus::FramingTooLarge;
        break;
    }
    return answer;
}
