#pragma once

#include "tools/SkinProgressDlg.h"

#include <QPointer>
#include <QString>

class QWidget;

// The work behind one exported call: the e-mail sign-up, a usage report or an
// update check, with the skinned progress dialog shown over the caller's
// window while the service is asked.
class COnlineWorker
{
public:
    explicit COnlineWorker(QWidget* parent);
    virtual ~COnlineWorker();

    int GetEmailAddress(int programId, const QString& productName);
    int SendFirstTimeInfo(const QString& productName, const QString& programFolder);
    int SendUpdateInfo(double oldVersion, double newVersion, const QString& productName,
                       const QString& programFolder);
    int SendUninstallInfo(const QString& productName, const QString& programFolder);
    void CheckForUpdate(int programId, double currentVersion, bool showProgress, bool reportEveryOutcome);

    // A service version text as a number: only a plain decimal counts, any
    // other text reads as 0.
    static double VersionOf(const QString& text);

private:
    void ShowProgress(int upper, const QString& message, int position);
    // Sends one entry with the machine-identifier pair in its details; 1 when accepted.
    int SendMachineReport(const QString& productName, const QString& programFolder, const QString& action,
                          const QString& detailsPrefix);

    QPointer<QWidget> m_pParent;
    CSkinProgressDlg m_dlgProgress;
};
