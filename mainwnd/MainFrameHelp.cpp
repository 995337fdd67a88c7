/*
 * Opens the user's manual and the tutorial videos through PlatformShell, with a warning box when
 * that fails. The manual's path comes from AppPaths and is checked before opening; the videos'
 * address is fixed at compile time by a macro.
 */
#include "mainwnd/MainFrame.h"

#include "platform/AppPaths.h"
#include "platform/Prompts.h"
#include "platform/shell/PlatformShell.h"

#include <QFileInfo>

#ifndef TW_TUTORIAL_VIDEOS_URL
// A build that sets this macro must give a quoted string literal, since QStringLiteral takes it at
// compile time.
#define TW_TUTORIAL_VIDEOS_URL ""
#endif

QString CMainFrame::UsersManualPath()
{
    return AppPaths::GetFullPath(QStringLiteral("UsersManual.pdf"));
}

QString CMainFrame::TutorialVideosUrl()
{
    return QStringLiteral(TW_TUTORIAL_VIDEOS_URL);
}

void CMainFrame::OnUsersManual()
{
    const QString path = UsersManualPath();
    // isFile is false for a directory too, so a folder of that name gets this message and not the
    // one about a PDF program.
    if (!QFileInfo(path).isFile())
    {
        Prompts().MessageBox(
            QStringLiteral("The user's manual was not found. Tallowin looks for it at\n%1\n\n"
                           "Installing Tallowin again puts it back.")
                .arg(path),
            QStringLiteral("User's Manual"), PromptButtons::Ok, PromptIcon::Warning);
        return;
    }
    if (!PlatformShell::OpenFile(path))
        Prompts().MessageBox(QStringLiteral("The user's manual could not be opened:\n%1\n\n"
                                            "Is a program that shows PDF files installed?")
                                 .arg(path),
                             QStringLiteral("User's Manual"), PromptButtons::Ok, PromptIcon::Warning);
}

void CMainFrame::OnTutorialVideos()
{
    const QString url = TutorialVideosUrl();
    if (!PlatformShell::OpenLink(url))
        Prompts().MessageBox(QStringLiteral("The tutorial videos could not be opened:\n%1").arg(url),
                             QStringLiteral("Tutorial Videos"), PromptButtons::Ok, PromptIcon::Warning);
}
