#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Starting programs and opening links and files on the desktop. Only what is
// safe to hand to the desktop leaves here: links of the web and mail schemes,
// and files that are documents rather than programs. Nothing passes a shell.
class PlatformShell
{
public:
    // The URL a link text opens: http, https and ftp links with a host, mailto
    // links with an address, and "www." names as http. Anything else (file,
    // javascript, a scheme of some program) gives an invalid URL.
    static QUrl LinkUrl(const QString& text);

    // Opens a link in the user's browser or mail program; false when the link
    // is refused or the desktop could not open it.
    static bool OpenLink(const QString& text);

    // Whether a file may be opened with its default program: it exists, is a
    // regular file and is no program, script or desktop entry.
    static bool IsSafeToOpen(const QString& path);

    // Opens a document with its default program; false when refused or failed.
    static bool OpenFile(const QString& path);

    // Starts a program with its arguments, each passed as it stands, and does
    // not wait for it.
    static bool StartDetached(const QString& program, const QStringList& arguments,
                              const QString& workingDirectory = QString());
};
