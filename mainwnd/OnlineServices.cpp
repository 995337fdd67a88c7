/*
 * Routes the program's online calls through one replaceable object. OnlineServices() hands out the
 * installed implementation, or a built-in silent one while none is installed. COnlineLibrary is
 * the real implementation and passes its arguments on to the library's exported functions. The
 * installed pointer is shared by the whole program and has no lock.
 */
#include "mainwnd/OnlineServices.h"

#include "online/OrvOnline.h"

namespace
{
// Shows nothing and sends nothing; the fixed results let callers carry on without the online
// library.
class CSilentOnline final : public IOnlineServices
{
public:
    bool DisplaySplashScreen(QWidget*, const QString&, int) override { return false; }
    int GenericAboutDlg(QWidget*, const QIcon&, const QString&, const QString&, const QString&,
                        const QString&, int) override
    {
        // The about box answers yes, whereas the other calls that return a value give false, -1 or
        // 0.
        return ORVONLINE_YES;
    }
    int GetEmailAddress(QWidget*, int, const QString&) override { return -1; }
    int SendFirstTimeInfo(QWidget*, const QString&, const QString&) override { return 0; }
    int SendUpdateInfo(QWidget*, double, double, const QString&, const QString&) override { return 0; }
    void CheckForUpdate(QWidget*, int, double, bool, bool) override {}
};

CSilentOnline g_silent;
// Not owned, so an installed object must outlive its use here, or be replaced through
// SetOnlineServices before it is destroyed.
IOnlineServices* g_services = nullptr;
} // namespace

IOnlineServices& OnlineServices()
{
    return g_services ? *g_services : g_silent;
}

// Takes effect from the next OnlineServices() call; a reference obtained earlier still refers to
// the previous object.
void SetOnlineServices(IOnlineServices* services)
{
    g_services = services;
}

// Like the overrides below, adds no checks or conversions of its own; arguments and result pass
// through unchanged.
bool COnlineLibrary::DisplaySplashScreen(QWidget* parent, const QString& programFolder, int displayTime)
{
    return DisplaySplashScreen_DLL(parent, programFolder, displayTime);
}

int COnlineLibrary::GenericAboutDlg(QWidget* parent, const QIcon& icon, const QString& folder,
                                    const QString& productName, const QString& version,
                                    const QString& extraText, int year)
{
    return GenericAboutDlg_DLL(parent, icon, folder, productName, version, extraText, year);
}

int COnlineLibrary::GetEmailAddress(QWidget* parent, int programId, const QString& productName)
{
    return GetEmailAddress_DLL(parent, programId, productName);
}

int COnlineLibrary::SendFirstTimeInfo(QWidget* parent, const QString& productName,
                                      const QString& programFolder)
{
    return SendFirstTimeInfo_DLL(parent, productName, programFolder);
}

int COnlineLibrary::SendUpdateInfo(QWidget* parent, double oldVersion, double newVersion,
                                   const QString& productName, const QString& programFolder)
{
    return SendUpdateInfo_DLL(parent, oldVersion, newVersion, productName, programFolder);
}

void COnlineLibrary::CheckForUpdate(QWidget* parent, int programId, double currentVersion, bool showProgress,
                                    bool reportEveryOutcome)
{
    CheckForUpdate_DLL(parent, programId, currentVersion, showProgress, reportEveryOutcome);
}
