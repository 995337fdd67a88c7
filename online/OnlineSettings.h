#pragma once

#include "online/OrvOnlineGlobal.h"

#include <QString>
#include <QUrl>

// Where the maker's web services live and how to sign in to them. The values
// are the installation's, kept in the shared profile ("Options") with empty
// defaults; none of them is ever shown or logged. With no usable host the
// library sends nothing at all.
struct ORVONLINE_EXPORT COnlineSettings
{
    QString m_strServiceHostUrl;
    QString m_strActionLogNamespace;
    QString m_strUpdateServiceNamespace;
    QString m_strNotificationNamespace;
    QString m_strServiceUserName;
    QString m_strServicePassword;

    static COnlineSettings Load();

    // The host as a base to append endpoint paths to: https, or http to a
    // loopback address. Invalid when the host is unset or not acceptable.
    static QUrl ServiceBase(const QString& hostUrl);
};

// The pair that identifies this installation and this computer in reports:
// two random values made on first use and kept in the profile. False when they
// could not be made durable, in which case no report needs them.
ORVONLINE_EXPORT bool GetMachineIdentifiers(const QString& programFolder, QString& installation,
                                            QString& computer);
