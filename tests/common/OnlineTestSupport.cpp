/*
 * Points the client's settings at a test server and shows the tests what the client sent and
 * displayed. ParseRequest walks a request body with one forward-only XML reader and lends it to
 * ReadFields, so each must leave it where the other goes on. WhenModal and VisibleProgressMessage
 * look at the application's own windows, the first from timers that need a running event loop.
 */
#include "common/OnlineTestSupport.h"

#include "platform/Profile.h"

#include <QApplication>
#include <QLabel>
#include <QSettings>
#include <QTimer>
#include <QXmlStreamReader>

namespace OnlineTest
{
void ConfigureServices(const QString& hostUrl)
{
    auto settings = Profile::Open();
    if (hostUrl.isEmpty())
        settings->remove("Options/ServiceHostUrl");
    else
        settings->setValue("Options/ServiceHostUrl", hostUrl);
    settings->setValue("Options/ActionLogNamespace", kActionLogNs);
    settings->setValue("Options/UpdateServiceNamespace", kUpdateNs);
    settings->setValue("Options/NotificationNamespace", kNotificationNs);
    settings->setValue("Options/ServiceUserName", kUser);
    settings->setValue("Options/ServicePassword", kPassword);
    settings->sync();
}

namespace
{
const QString kSoap = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Reads the children of the current element as fields, each in the expected namespace.
bool ReadFields(QXmlStreamReader& r, const QString& ns, const QString& prefix, QStringList& fields)
{
    while (r.readNextStartElement())
    {
        if (r.namespaceUri() != ns)
            return false;
        const QString name = prefix + r.name().toString();
        if (r.attributes().value(kXsi, "nil") == QLatin1String("1"))
        {
            fields << name + "=(nil)";
            r.skipCurrentElement();
            continue;
        }
        QString text;
        bool nested = false;
        while (!r.atEnd())
        {
            const auto token = r.readNext();
            if (token == QXmlStreamReader::Characters)
                text += r.text();
            else if (token == QXmlStreamReader::StartElement)
            {
                // Back up one level: read this element's children as a structure.
                nested = true;
                const QString child = r.name().toString();
                if (r.namespaceUri() != ns)
                    return false;
                const bool nil = r.attributes().value(kXsi, "nil") == QLatin1String("1");
                // Reads up to the child's end tag, so the next end tag the loop meets is the outer
                // element's. Elements nested deeper raise a reader error here, and ParseRequest
                // then reports the body as not well formed.
                const QString childText = r.readElementText();
                fields << name + "/" + child + "=" + (nil ? QStringLiteral("(nil)") : childText);
            }
            else if (token == QXmlStreamReader::EndElement)
                break;
        }
        // Text around child elements, such as indentation, is dropped: an element a holding b with
        // text 1 gives only "a/b=1", while an empty a gives "a=".
        if (!nested)
            fields << name + "=" + text;
    }
    return true;
}
} // namespace

// Early returns leave wellFormed false, though names and fields read before them stay filled in.
SoapRequest ParseRequest(const QByteArray& body)
{
    SoapRequest request;
    QXmlStreamReader r(body);
    if (!r.readNextStartElement() || r.namespaceUri() != kSoap || r.name() != QLatin1String("Envelope"))
        return request;
    bool ok = true;
    while (ok && r.readNextStartElement())
    {
        if (r.namespaceUri() != kSoap)
            return request;
        const bool header = r.name() == QLatin1String("Header");
        // In an empty Header or Body the reader now stands at its end tag, ready for the next
        // part.
        if (!r.readNextStartElement())
            continue;
        (header ? request.headerElement : request.operation) = r.name().toString();
        (header ? request.headerNs : request.operationNs) = r.namespaceUri().toString();
        ok = ReadFields(r, r.namespaceUri().toString(), QString(),
                        header ? request.headerFields : request.fields);
        // ReadFields stopped at the end tag of the first element, so this skips whatever else the
        // Header or Body holds.
        r.skipCurrentElement();
    }
    // Reading to the end also finds errors after the envelope.
    while (!r.atEnd())
        r.readNext();
    request.wellFormed = ok && !r.hasError();
    return request;
}

namespace
{
// The lambda keeps its own copy of action, since the caller has returned when the timer fires.
// Once the tries run out, action is not run.
void Poll(const std::function<void(QWidget*)>& action, int triesLeft)
{
    QTimer::singleShot(10,
                       [action, triesLeft]
                       {
                           if (QWidget* modal = QApplication::activeModalWidget())
                               action(modal);
                           else if (triesLeft > 0)
                               Poll(action, triesLeft - 1);
                       });
}
} // namespace

// Returns at once, so call it before the code that opens a blocking dialog; action then runs
// inside that dialog's event loop. 500 tries at 10 ms make the five seconds.
void WhenModal(const std::function<void(QWidget*)>& action)
{
    Poll(action, 500);
}

QString VisibleProgressMessage()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("CSkinProgressDlg"))
            if (const QLabel* label = w->findChild<QLabel*>())
                return label->text();
    return QString();
}
} // namespace OnlineTest
