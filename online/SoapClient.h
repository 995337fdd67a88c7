#pragma once

#include "online/SoapTypes.h"

#include <QString>
#include <QUrl>

// One SOAP 1.1 client of one service: every operation is one synchronous HTTP
// POST on the caller's thread, which ends within kTimeoutMs by the clock while
// the thread's events (user input aside) are handled. A client is built for
// one call.
class CSoapClient
{
public:
    static constexpr int kTimeoutMs = 10000;
    // No answer of these services comes near this; a larger one is refused.
    static constexpr qint64 kMaxAnswerBytes = 1 << 20;

    // hostUrl: the ServiceHostUrl setting; the endpoint is it followed by endpointPath.
    CSoapClient(const QString& hostUrl, const QString& endpointPath, const QString& serviceNamespace);
    ~CSoapClient();
    CSoapClient(const CSoapClient&) = delete;
    CSoapClient& operator=(const CSoapClient&) = delete;

    // Whether a host and namespace are set that calls may go to.
    bool IsConfigured() const { return Unusable() == SoapStatus::Ok; }
    // The fields of the authentication header.
    void SetCredentials(const QString& userName, const QString& password);
    // A host that let a call time out is skipped by later calls of this run,
    // so that one unreachable host holds the program up once; a call the user
    // asked for tries it all the same.
    void SetTryUnreachableHost(bool tryIt) { m_bTryUnreachable = tryIt; }
    // The limit of a call by the clock; kTimeoutMs unless set.
    void SetTimeoutMs(int timeoutMs) { m_nTimeoutMs = timeoutMs; }

    // Sends the operation with its body fields (and the authentication header
    // when asked); the Result element of the answer, when there is one, lands
    // in result.
    SoapStatus Call(const QString& operation, const SoapFields& body, bool withAuthHeader,
                    SoapNode* result = nullptr, bool* hasResult = nullptr);

private:
    struct Answer;
    Answer Post(const QString& operation, const QByteArray& request);
    QString HostKey() const;
    // Why no call may go out with these settings; Ok when one may.
    SoapStatus Unusable() const;

    QUrl m_endpoint;
    QString m_strNamespace;
    QString m_strUserName;
    QString m_strPassword;
    bool m_bTryUnreachable = false;
    int m_nTimeoutMs = kTimeoutMs;
};
