#pragma once

#include "online/SoapClient.h"

struct COnlineSettings;

// The client of the maker's action log, which takes the usage reports.
class CActionLogService
{
public:
    static constexpr const char* kEndpointPath = "/orvwebservices/actionlog.asmx";

    // The host, namespace and credentials of the settings.
    CActionLogService();
    explicit CActionLogService(const COnlineSettings& settings);

    bool IsConfigured() const { return m_client.IsConfigured(); }
    SoapStatus AddActionLogEntry(const QString& applicationName, const QString& actionName,
                                 const QString& additionalDetails);

private:
    CSoapClient m_client;
};
