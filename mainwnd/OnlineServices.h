#pragma once

#include <QIcon>
#include <QString>

class QWidget;

// The number the online services know the main program by.
constexpr int ONLINE_PROGRAM_ID = 4;

// The online library's exports as the main program calls them: the splash
// screen, the about box, the sign-up, the reports and the update check. The
// program installs COnlineLibrary; without it (tests) nothing online happens
// and every call answers as if it had failed.
class IOnlineServices
{
public:
    virtual ~IOnlineServices() = default;
    virtual bool DisplaySplashScreen(QWidget* parent, const QString& programFolder, int displayTime) = 0;
    virtual int GenericAboutDlg(QWidget* parent, const QIcon& icon, const QString& folder,
                                const QString& productName, const QString& version, const QString& extraText,
                                int year) = 0;
    virtual int GetEmailAddress(QWidget* parent, int programId, const QString& productName) = 0;
    virtual int SendFirstTimeInfo(QWidget* parent, const QString& productName,
                                  const QString& programFolder) = 0;
    virtual int SendUpdateInfo(QWidget* parent, double oldVersion, double newVersion,
                               const QString& productName, const QString& programFolder) = 0;
    virtual void CheckForUpdate(QWidget* parent, int programId, double currentVersion, bool showProgress,
                                bool reportEveryOutcome) = 0;
};

// The calls go to libOrvOnline.so.
class COnlineLibrary final : public IOnlineServices
{
public:
    bool DisplaySplashScreen(QWidget* parent, const QString& programFolder, int displayTime) override;
    int GenericAboutDlg(QWidget* parent, const QIcon& icon, const QString& folder, const QString& productName,
                        const QString& version, const QString& extraText, int year) override;
    int GetEmailAddress(QWidget* parent, int programId, const QString& productName) override;
    int SendFirstTimeInfo(QWidget* parent, const QString& productName, const QString& programFolder) override;
    int SendUpdateInfo(QWidget* parent, double oldVersion, double newVersion, const QString& productName,
                       const QString& programFolder) override;
    void CheckForUpdate(QWidget* parent, int programId, double currentVersion, bool showProgress,
                        bool reportEveryOutcome) override;
};

// The installed services; without any, a silent stand-in.
IOnlineServices& OnlineServices();
// Installs services (not owned); null restores the silent stand-in.
void SetOnlineServices(IOnlineServices* services);
