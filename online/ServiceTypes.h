#pragma once

#include <QString>

// The structures the web services exchange, children in contract order.
struct ProgramInfo
{
    QString VersionNumber;
    QString DownloadUrl;
};

struct NotificationInfo
{
    int iDatabaseID = 0;
    QString strType;
    QString strGUID;
    QString strSendDT;
    QString strEmail;
    QString strMessage;
};

struct NotificationRunInfo
{
    int iSuccess = 0;
    QString strStartDT;
    QString strEndDT;
};
