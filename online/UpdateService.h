#pragma once

#include "online/ServiceTypes.h"
#include "online/SoapClient.h"

struct COnlineSettings;

// The client of the maker's update service, which names the newest version of a program.
class CUpdateService
{
public:
    static constexpr const char* kEndpointPath = "/orvwebservices/orvregistrationservice.asmx";

    CUpdateService();
    explicit CUpdateService(const COnlineSettings& settings);

    // A call the user asked for tries even a host that timed out before.
    void SetTryUnreachableHost(bool tryIt) { m_client.SetTryUnreachableHost(tryIt); }

    bool IsConfigured() const { return m_client.IsConfigured(); }
    SoapStatus CheckForUpdate(int programID, ProgramInfo& info);

private:
    CSoapClient m_client;
};
