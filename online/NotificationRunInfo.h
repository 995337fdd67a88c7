#pragma once

#include "online/OrvOnlineGlobal.h"

#include <QString>

// The outcome of the last notification run the service started.
class ORVONLINE_EXPORT CNotificationRunInfo
{
public:
    CNotificationRunInfo() = default;
    CNotificationRunInfo(const CNotificationRunInfo& other) = default;
    CNotificationRunInfo& operator=(const CNotificationRunInfo& other) = default;
    virtual ~CNotificationRunInfo();

    // Asks the service to run its check; true, with the run's start and end
    // texts as the service sent them, when it reports success.
    bool InitiateNotificationCheck();

    bool m_bSuccess = false;
    QString m_strStartDT;
    QString m_strEndDT;
};
