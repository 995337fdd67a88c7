/*
 * Asks the update service for a program's version through a SOAP client set up from the settings,
 * and copies the answer into the caller's ProgramInfo.
 */
#include "online/UpdateService.h"

#include "online/OnlineSettings.h"

CUpdateService::CUpdateService() : CUpdateService(COnlineSettings::Load()) {}

CUpdateService::CUpdateService(const COnlineSettings& settings)
    : m_client(settings.m_strServiceHostUrl, QString::fromLatin1(kEndpointPath),
               settings.m_strUpdateServiceNamespace)
{
}

SoapStatus CUpdateService::CheckForUpdate(int programID, ProgramInfo& info)
{
    SoapNode result;
    bool hasResult = false;
    const SoapStatus status =
        m_client.Call(QStringLiteral("CheckForUpdate"), {{QStringLiteral("programID"), programID}}, false,
                      &result, &hasResult);
    // Otherwise info stays untouched, so Ok alone does not show that it was filled.
    if (status == SoapStatus::Ok && hasResult)
    {
        const SoapNode* version = result.Child(QStringLiteral("VersionNumber"));
        const SoapNode* url = result.Child(QStringLiteral("DownloadUrl"));
        // A missing element and a nil one both end as a null string.
        info.VersionNumber = version ? version->String() : QString();
        info.DownloadUrl = url ? url->String() : QString();
    }
    return status;
}
