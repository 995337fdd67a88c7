#pragma once

#include "online/ServiceTypes.h"
#include "online/SoapClient.h"

struct COnlineSettings;

// The client of the maker's notification service. An int or structure result
// the answer leaves out keeps the value the caller preset.
class CNotificationService
{
public:
    static constexpr const char* kEndpointPath = "/orvwebservices/NotificationService.asmx";

    CNotificationService();
    explicit CNotificationService(const COnlineSettings& settings);

    SoapStatus GetServerTime(QString& result);
    SoapStatus SendTestTextMsg(const QString& strEmail, int& result);
    SoapStatus NotificationSetSent(int iDatabaseID, int& result);
    SoapStatus NotificationSetDelete(int iDatabaseID, int& result);
    SoapStatus InsertUpdateNotification(const NotificationInfo& oInfo, int& result);
    SoapStatus InitiateNotificationCheck(NotificationRunInfo& result);

private:
    SoapStatus CallForInt(const QString& operation, const SoapFields& body, int& result);

    CSoapClient m_client;
};
