/*
 * Reports one usage entry as a SOAP call: the application, the action and free details go out as
 * named parameters through the client it holds. The constructors aim that client at the host and
 * namespace of the settings.
 */
#include "online/ActionLogService.h"

#include "online/OnlineSettings.h"

CActionLogService::CActionLogService() : CActionLogService(COnlineSettings::Load()) {}

CActionLogService::CActionLogService(const COnlineSettings& settings)
    : m_client(settings.m_strServiceHostUrl, QString::fromLatin1(kEndpointPath),
               settings.m_strActionLogNamespace)
{
    // Both constructors come through here, so the credentials are set before any entry can be
    // sent.
    m_client.SetCredentials(settings.m_strServiceUserName, settings.m_strServicePassword);
}

SoapStatus CActionLogService::AddActionLogEntry(const QString& applicationName, const QString& actionName,
                                                const QString& additionalDetails)
{
    return m_client.Call(QStringLiteral("AddActionLogEntry"),
                         {{QStringLiteral("ApplicationName"), applicationName},
                          {QStringLiteral("ActionName"), actionName},
                          {QStringLiteral("AdditionalDetails"), additionalDetails}},
                         true);
}
