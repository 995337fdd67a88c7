#pragma once

// The exported functions of the online library, as the main program calls them.
#include "online/NotificationRunInfo.h"
#include "online/OrvOnlineGlobal.h"

#include <QIcon>
#include <QString>

class OleDate;
class QWidget;

// The splash screen for displayTime ms after a first half second; false (and
// nothing shown) when displayTime is below 1.
ORVONLINE_EXPORT bool DisplaySplashScreen_DLL(QWidget* parent, const QString& programFolder, int displayTime);
// The about box; returns 2112. The folder is carried but not used.
ORVONLINE_EXPORT int GenericAboutDlg_DLL(QWidget* parent, const QIcon& icon, const QString& folder,
                                         const QString& productName, const QString& version,
                                         const QString& extraText, int year);

// The e-mail sign-up and its reports; returns -1 in every case.
ORVONLINE_EXPORT int GetEmailAddress_DLL(QWidget* parent, int programId, const QString& productName);
// The usage reports: 1 when the action log accepted the entry, else 0.
ORVONLINE_EXPORT int SendFirstTimeInfo_DLL(QWidget* parent, const QString& productName,
                                           const QString& programFolder);
ORVONLINE_EXPORT int SendUpdateInfo_DLL(QWidget* parent, double oldVersion, double newVersion,
                                        const QString& productName, const QString& programFolder);
ORVONLINE_EXPORT int SendUninstallInfo_DLL(QWidget* parent, const QString& productName,
                                           const QString& programFolder);

// Looks for a newer version and offers its download page.
ORVONLINE_EXPORT void CheckForUpdate_DLL(QWidget* parent, int programId, double currentVersion,
                                         bool showProgress, bool reportEveryOutcome);

// The notification service.
ORVONLINE_EXPORT int TestServerConnection_DLL();
ORVONLINE_EXPORT bool GetServerTime_DLL(OleDate* dateTime);
ORVONLINE_EXPORT int SendTestTxtMsg_DLL(const QString& email);
ORVONLINE_EXPORT int InsertUpdateNotification_DLL(int iDatabaseID, const QString& strType,
                                                  const QString& strGUID, const QString& strSendDT,
                                                  const QString& strEmail, const QString& strMessage);
ORVONLINE_EXPORT int SetSentNotification_DLL(int iDatabaseID);
ORVONLINE_EXPORT int SetDeleteNotification_DLL(int iDatabaseID);
