/*
 * Turns each operation of the notification service into one synchronous SOAP call and reads the
 * answer into plain values. The constructor aims the client at the endpoint and hands it the
 * credentials; an operation then packs its arguments into named fields. Operations that answer
 * with a number share CallForInt, while the server time and the run report read the result node
 * themselves.
 */
#include "online/NotificationService.h"

#include "online/OnlineSettings.h"

CNotificationService::CNotificationService() : CNotificationService(COnlineSettings::Load()) {}

CNotificationService::CNotificationService(const COnlineSettings& settings)
    : m_client(settings.m_strServiceHostUrl, QString::fromLatin1(kEndpointPath),
               settings.m_strNotificationNamespace)
{
    m_client.SetCredentials(settings.m_strServiceUserName, settings.m_strServicePassword);
}

// Ok does not prove that result was written: an answer without a Result element, such as HTTP 202,
// returns Ok and keeps the caller's preset, so a preset of 0 stays 0. A Result that is present but
// not readable as a number gives BadResponse.
SoapStatus CNotificationService::CallForInt(const QString& operation, const SoapFields& body, int& result)
{
    SoapNode node;
    bool hasResult = false;
    const SoapStatus status = m_client.Call(operation, body, true, &node, &hasResult);
    if (status != SoapStatus::Ok || !hasResult)
        return status;
    return node.Int(result) ? SoapStatus::Ok : SoapStatus::BadResponse;
}

SoapStatus CNotificationService::GetServerTime(QString& result)
{
    SoapNode node;
    bool hasResult = false;
    const SoapStatus status = m_client.Call(QStringLiteral("GetServerTime"), {}, false, &node, &hasResult);
    // Unlike the number calls, a successful answer without a result clears the text; a failed call
    // leaves it as it was.
    if (status == SoapStatus::Ok)
        result = hasResult ? node.String() : QString();
    return status;
}

SoapStatus CNotificationService::SendTestTextMsg(const QString& strEmail, int& result)
{
    return CallForInt(QStringLiteral("SendTestTextMsg"), {{QStringLiteral("strEmail"), strEmail}}, result);
}

SoapStatus CNotificationService::NotificationSetSent(int iDatabaseID, int& result)
{
    return CallForInt(QStringLiteral("NotificationSetSent"), {{QStringLiteral("iDatabaseID"), iDatabaseID}},
                      result);
}

SoapStatus CNotificationService::NotificationSetDelete(int iDatabaseID, int& result)
{
    return CallForInt(QStringLiteral("NotificationSetDelete"), {{QStringLiteral("iDatabaseID"), iDatabaseID}},
                      result);
}

SoapStatus CNotificationService::InsertUpdateNotification(const NotificationInfo& oInfo, int& result)
{
    // The structure travels as one field, oInfo, whose children keep the contract order of
    // NotificationInfo.
    const SoapFields info = {
        {QStringLiteral("iDatabaseID"), oInfo.iDatabaseID}, {QStringLiteral("strType"), oInfo.strType},
        {QStringLiteral("strGUID"), oInfo.strGUID},         {QStringLiteral("strSendDT"), oInfo.strSendDT},
        {QStringLiteral("strEmail"), oInfo.strEmail},       {QStringLiteral("strMessage"), oInfo.strMessage}};
    return CallForInt(QStringLiteral("InsertUpdateNotification"), {{QStringLiteral("oInfo"), info}}, result);
}

SoapStatus CNotificationService::InitiateNotificationCheck(NotificationRunInfo& result)
{
    SoapNode node;
    bool hasResult = false;
    const SoapStatus status =
        m_client.Call(QStringLiteral("InitiateNotificationCheck"), {}, true, &node, &hasResult);
    if (status != SoapStatus::Ok || !hasResult)
        return status;
    // A missing iSuccess is accepted and keeps its preset; an unreadable one ends the call before
    // the two texts are touched.
    if (const SoapNode* success = node.Child(QStringLiteral("iSuccess"));
        success && !success->Int(result.iSuccess))
        return SoapStatus::BadResponse;
    if (const SoapNode* start = node.Child(QStringLiteral("strStartDT")))
        result.strStartDT = start->String();
    if (const SoapNode* end = node.Child(QStringLiteral("strEndDT")))
        result.strEndDT = end->String();
    return status;
}
