#pragma once

#include "common/LoopbackSoapServer.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <ostream>

class QWidget;

// Readable failures for the texts these tests compare.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

// The service settings of the online tests: the loopback server as host, one
// namespace per service and a pair of credentials.
namespace OnlineTest
{
inline const QString kActionLogNs = QStringLiteral("https://log.example/webservices/");
inline const QString kUpdateNs = QStringLiteral("https://update.example/orvwebservices/");
inline const QString kNotificationNs = QStringLiteral("https://notify.example/orvwebservices/");
inline const QString kUser = QStringLiteral("svc-user");
inline const QString kPassword = QStringLiteral("s3cret<&>");

// Writes the six settings; an empty host leaves the host unset.
void ConfigureServices(const QString& hostUrl);

// A request body taken apart: the header's element and fields, the operation's
// element and fields ("name=value", nested ones as "outer/name=value", nil as
// "name=(nil)"), each with its namespace.
struct SoapRequest
{
    bool wellFormed = false;
    QString headerElement;
    QString headerNs;
    QStringList headerFields;
    QString operation;
    QString operationNs;
    QStringList fields;
};
SoapRequest ParseRequest(const QByteArray& body);

// Runs action on the modal dialog as soon as one shows (for up to five seconds).
void WhenModal(const std::function<void(QWidget*)>& action);

// The text of the visible skinned progress dialog; null when none shows.
QString VisibleProgressMessage();
} // namespace OnlineTest
