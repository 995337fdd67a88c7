// The exported functions of the notification service: one client, one call each.
#include "online/NotificationService.h"
#include "online/OrvOnline.h"
#include "platform/OleDate.h"

#include <QDateTime>
#include <QLocale>

namespace
{
// The server's time text as the user's locale writes dates and times, or in
// the forms a web service commonly sends.
bool ParseServerTime(const QString& text, OleDate& date)
{
    const QString t = text.trimmed();
    QDateTime parsed;
    const QLocale system = QLocale::system();
    // The user's locale goes first and so settles ambiguous dates: "3/4/2024" may be read as 3
    // April before the month-first forms below are tried.
    for (QLocale::FormatType format : {QLocale::ShortFormat, QLocale::LongFormat})
    {
        parsed = system.toDateTime(t, format);
        if (parsed.isValid())
            break;
    }
    // The C locale keeps AM/PM and the separators independent of the user's language.
    const QLocale c = QLocale::c();
    for (const char* format : {"M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy H:mm:ss",
                               "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"})
    {
        // Tested before each parse, so a match from the locale loop or an earlier format is not
        // overwritten.
        if (parsed.isValid())
            break;
        parsed = c.toDateTime(t, QString::fromLatin1(format));
    }
    if (!parsed.isValid())
        parsed = QDateTime::fromString(t, Qt::ISODate);
    if (!parsed.isValid())
        return false;
    const QDate d = parsed.date();
    const QTime tm = parsed.time();
    OleDate result;
    // Built in a local value: the caller's date stays untouched when the parts are refused.
    if (!result.SetDateTime(d.year(), d.month(), d.day(), tm.hour(), tm.minute(), tm.second()))
        return false;
    date = result;
    return true;
}
} // namespace

CNotificationRunInfo::~CNotificationRunInfo() = default;

bool CNotificationRunInfo::InitiateNotificationCheck()
{
    m_bSuccess = false;
    NotificationRunInfo info;
    // Starts as a failure, so an answer that leaves the field alone is not taken for success.
    info.iSuccess = -1;
    CNotificationService service;
    // The call must go through and the service must report a positive value; otherwise the start
    // and end texts keep what they held before.
    if (service.InitiateNotificationCheck(info) == SoapStatus::Ok && info.iSuccess > 0)
    {
        m_bSuccess = true;
        m_strStartDT = info.strStartDT;
        m_strEndDT = info.strEndDT;
    }
    return m_bSuccess;
}

int TestServerConnection_DLL()
{
    QString time;
    // Any answered call counts; the time text itself is not looked at.
    return CNotificationService().GetServerTime(time) == SoapStatus::Ok ? ORVONLINE_YES : 0;
}

bool GetServerTime_DLL(OleDate* dateTime)
{
    QString time;
    // The service is called even when dateTime is null; the result is then false.
    if (CNotificationService().GetServerTime(time) != SoapStatus::Ok || !dateTime)
        return false;
    return ParseServerTime(time, *dateTime);
}

int SendTestTxtMsg_DLL(const QString& email)
{
    int result = 0;
    // -1 stands for a call that failed; otherwise the number is the service's own. The three
    // functions below answer the same way.
    return CNotificationService().SendTestTextMsg(email, result) == SoapStatus::Ok ? result : -1;
}

int InsertUpdateNotification_DLL(int iDatabaseID, const QString& strType, const QString& strGUID,
                                 const QString& strSendDT, const QString& strEmail, const QString& strMessage)
{
    // Filled by position: five of the six values are strings, so a swapped pair would still
    // compile.
    const NotificationInfo info{iDatabaseID, strType, strGUID, strSendDT, strEmail, strMessage};
    int result = 0;
    return CNotificationService().InsertUpdateNotification(info, result) == SoapStatus::Ok ? result : -1;
}

int SetSentNotification_DLL(int iDatabaseID)
{
    int result = 0;
    return CNotificationService().NotificationSetSent(iDatabaseID, result) == SoapStatus::Ok ? result : -1;
}

int SetDeleteNotification_DLL(int iDatabaseID)
{
    int result = 0;
    return CNotificationService().NotificationSetDelete(iDatabaseID, result) == SoapStatus::Ok ? result : -1;
}
