/*
 * Carries out the exported online calls: it collects a sign-up address, sends usage entries to the
 * action log and offers newer versions. Each call first checks that its service is configured, so
 * an installation without one sends nothing and sees no progress dialog. The three usage reports
 * meet in SendMachineReport, which adds the identifier pair to the details. The update check
 * compares versions as plain numbers through VersionOf.
 */
#include "online/OnlineWorker.h"

#include "online/ActionLogService.h"
#include "online/GetEmailDlg.h"
#include "online/OnlineSettings.h"
#include "online/OrvOnline.h"
#include "online/UpdateService.h"
#include "platform/Profile.h"
#include "platform/Prompts.h"
#include "platform/shell/PlatformShell.h"

#include <QRegularExpression>
#include <QSettings>
#include <QUrl>
#include <charconv>

namespace
{
// A download page is opened only when it is a web address of its own.
void OpenDownloadPage(const QString& text)
{
    // The text comes from the service's answer. A relative address, one without a host or one of
    // another scheme, such as file or mailto, is dropped without a message.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.isRelative() || url.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return;
    PlatformShell::OpenLink(url.toString(QUrl::FullyEncoded));
}

// Without a service nothing was sent: the network is not to blame, the settings are.
QString NoUpdateServiceText()
{
    return QStringLiteral("No update service is set, so no check for updates was made.\n\n"
                          "The update service is set by the values ServiceHostUrl (its https address) and "
                          "UpdateServiceNamespace in the [Options] section of %1.")
        .arg(Profile::Open()->fileName());
}
} // namespace

// A QPointer holds the parent, so it reads as null once that window is destroyed, which may happen
// while a call handles events.
COnlineWorker::COnlineWorker(QWidget* parent) : m_pParent(parent) {}

COnlineWorker::~COnlineWorker() = default;

void COnlineWorker::ShowProgress(int upper, const QString& message, int position)
{
    // The position does not move during the synchronous call, so callers pass a fixed one near the
    // end, such as 19 of 20.
    m_dlgProgress.CreateDlg(m_pParent);
    m_dlgProgress.SetRange(0, upper);
    m_dlgProgress.ShowProgress(true);
    m_dlgProgress.SetMessage(message);
    m_dlgProgress.SetPosition(position);
}

int COnlineWorker::GetEmailAddress(int programId, const QString& productName)
{
    CActionLogService log;
    // Nobody is asked for an address that could not be sent anywhere.
    if (!log.IsConfigured())
        return -1;
    CGetEmailDlg dialog(productName, programId, m_pParent);
    // The address and the use are independent: without an address the use is still sent, and an
    // empty use name sends no entry. The status of either entry is dropped.
    const bool hasAddress = dialog.exec() == CGetEmailDlg::RESULT_ADDRESS;
    const QString use = CGetEmailDlg::UseName(dialog.m_nUseCode);

    ShowProgress(50, QStringLiteral("Sending info to database...."), 49);
    if (hasAddress)
        CActionLogService().AddActionLogEntry(productName, QStringLiteral("EMAIL"), dialog.m_strEmail);
    if (!use.isEmpty())
        CActionLogService().AddActionLogEntry(productName, QStringLiteral("USE"), use);
    m_dlgProgress.ShowProgress(false);
    return -1;
}

int COnlineWorker::SendMachineReport(const QString& productName, const QString& programFolder,
                                     const QString& action, const QString& detailsPrefix)
{
    QString installation, computer;
    // The order matters: GetMachineIdentifiers creates and stores missing identifiers, so it runs
    // only when a service is configured. If they cannot be stored, nothing is sent and the result
    // is 0.
    if (!CActionLogService().IsConfigured() || !GetMachineIdentifiers(programFolder, installation, computer))
        return 0;
    const QString details = detailsPrefix + QStringLiteral("%1 <> %2").arg(installation, computer);
    return CActionLogService().AddActionLogEntry(productName, action, details) == SoapStatus::Ok ? 1 : 0;
}

int COnlineWorker::SendFirstTimeInfo(const QString& productName, const QString& programFolder)
{
    // Checked here as well as in SendMachineReport, so that no progress dialog appears for a
    // report that cannot go out.
    if (!CActionLogService().IsConfigured())
        return 0;
    ShowProgress(20, QStringLiteral("Initialization: initializing system database...."), 16);
    const int result = SendMachineReport(productName, programFolder, QStringLiteral("FIRSTTIME"), QString());
    m_dlgProgress.ShowProgress(false);
    return result;
}

int COnlineWorker::SendUpdateInfo(double oldVersion, double newVersion, const QString& productName,
                                  const QString& programFolder)
{
    if (!CActionLogService().IsConfigured())
        return 0;
    ShowProgress(20, QStringLiteral("Updating: initializing update...."), 19);
    // The five decimals are fixed, so 1.2 is sent as 1.20000. The trailing separator parts the
    // versions from the identifier pair that SendMachineReport appends.
    const QString versions =
        QStringLiteral("<%1> <%2> <> ")
            .arg(QString::number(oldVersion, 'f', 5), QString::number(newVersion, 'f', 5));
    const int result = SendMachineReport(productName, programFolder, QStringLiteral("UPDATE"), versions);
    m_dlgProgress.ShowProgress(false);
    return result;
}

int COnlineWorker::SendUninstallInfo(const QString& productName, const QString& programFolder)
{
    // No progress dialog is shown here, so the check for a configured service is left to
    // SendMachineReport.
    return SendMachineReport(productName, programFolder, QStringLiteral("UNINSTALL"), QString());
}

double COnlineWorker::VersionOf(const QString& text)
{
    // Texts such as 1.2.3, v2 or -1 fail the pattern and read as 0. The value is a decimal number,
    // not a list of parts, so 1.10 reads as 1.1 and ranks below 1.9.
    static const QRegularExpression plain(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    const QString trimmed = text.trimmed();
    if (!plain.match(trimmed).hasMatch())
        return 0.0;
    const QByteArray bytes = trimmed.toLatin1();
    double value = 0.0;
    // from_chars ignores the locale, so the point is the decimal sign everywhere; on overflow it
    // leaves value at 0.
    std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    return value;
}

void COnlineWorker::CheckForUpdate(int programId, double currentVersion, bool showProgress,
                                   bool reportEveryOutcome)
{
    CUpdateService service;
    // The flag that asks for messages also asks for a host that timed out earlier in this run to
    // be tried again.
    service.SetTryUnreachableHost(reportEveryOutcome);
    const bool configured = service.IsConfigured();
    if (showProgress && configured)
        ShowProgress(20, QStringLiteral("Checking for updates...."), 19);
    ProgramInfo info;
    const bool succeeded = configured && service.CheckForUpdate(programId, info) == SoapStatus::Ok;
    // The progress dialog goes away before a message box can open.
    if (showProgress)
        m_dlgProgress.ShowProgress(false);

    if (!configured)
    {
        if (reportEveryOutcome)
            Prompts().MessageBox(NoUpdateServiceText(), QStringLiteral("No Update Service"),
                                 PromptButtons::Ok, PromptIcon::Information);
        return;
    }
    if (!succeeded)
    {
        // Without reportEveryOutcome, any status but Ok ends the check silently.
        if (reportEveryOutcome)
            Prompts().MessageBox(
                QStringLiteral("Failed to connect to the server, please check internet connection."),
                QStringLiteral("Connection Failed"), PromptButtons::Ok, PromptIcon::Error);
        return;
    }
    // Equal versions are no update: 1.30 and 1.3 are the same number. An unreadable version text
    // reads as 0 and so offers nothing to a program of version 0 or above. A newer version is
    // offered even when reportEveryOutcome is false.
    if (VersionOf(info.VersionNumber) > currentVersion)
    {
        if (Prompts().MessageBox(
                QStringLiteral("There is newer version of the program available, would you like "
                               "to download the FREE update now?"),
                QStringLiteral("New Version!"), PromptButtons::YesNo, PromptIcon::Question) == IDYES)
            OpenDownloadPage(info.DownloadUrl);
    }
    else if (reportEveryOutcome)
        Prompts().MessageBox(QStringLiteral("There are no updates currently available."),
                             QStringLiteral("No Updates"), PromptButtons::Ok, PromptIcon::None);
}

// ---- Exports ----

int GetEmailAddress_DLL(QWidget* parent, int programId, const QString& productName)
{
    // The temporary worker lives until the call has returned its value, and its progress dialog
    // goes with it; the other exports work the same way.
    return COnlineWorker(parent).GetEmailAddress(programId, productName);
}

int SendFirstTimeInfo_DLL(QWidget* parent, const QString& productName, const QString& programFolder)
{
    return COnlineWorker(parent).SendFirstTimeInfo(productName, programFolder);
}

int SendUpdateInfo_DLL(QWidget* parent, double oldVersion, double newVersion, const QString& productName,
                       const QString& programFolder)
{
    return COnlineWorker(parent).SendUpdateInfo(oldVersion, newVersion, productName, programFolder);
}

int SendUninstallInfo_DLL(QWidget* parent, const QString& productName, const QString& programFolder)
{
    return COnlineWorker(parent).SendUninstallInfo(productName, programFolder);
}

void CheckForUpdate_DLL(QWidget* parent, int programId, double currentVersion, bool showProgress,
                        bool reportEveryOutcome)
{
    COnlineWorker(parent).CheckForUpdate(programId, currentVersion, showProgress, reportEveryOutcome);
}
