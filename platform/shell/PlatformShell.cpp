/*
 * Decides what may be handed to the desktop, then hands it over. Links go through LinkUrl, which
 * returns either a URL of an accepted scheme or an invalid one, and OpenLink acts on that answer.
 * Files go through IsSafeToOpen, which looks at names and content before OpenFile passes the
 * resolved path on. The functions keep no state between calls.
 */
#include "platform/shell/PlatformShell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QMimeType>
#include <QProcess>
#include <QUrlQuery>

namespace
{
// Types the desktop would run rather than show. Scripts are sub-classes of
// application/x-executable in the shared MIME database.
const char* const kProgramTypes[] = {
    "application/x-executable",
    "application/x-sharedlib",
    "application/x-pie-executable",
    "application/x-shellscript",
    "application/x-desktop",
    "application/x-ms-dos-executable",
    "application/x-msdownload",
    "application/x-msi",
    "application/x-java-archive",
    "application/vnd.appimage",
    "application/x-iso9660-appimage",
    "application/x-perl",
    "text/x-python",
    "text/x-python3",
    "application/x-ruby",
    "application/javascript",
    "application/x-ms-shortcut",
    "application/x-bat",
};

// Suffixes that are programs whatever the content says.
const char* const kProgramSuffixes[] = {"desktop", "sh",  "bash", "csh",      "zsh", "exe", "com", "bat",
                                        "cmd",     "msi", "jar",  "appimage", "run", "bin", "py",  "pl",
                                        "rb",      "js",  "vbs",  "ps1",      "lnk", "so"};

// inherits matches the type itself as well as its ancestors, so sub-classes need no entry of their
// own in the table. An invalid type counts as no program.
bool IsProgramType(const QMimeType& type)
{
    if (!type.isValid())
        return false;
    for (const char* name : kProgramTypes)
        if (type.inherits(QLatin1String(name)))
            return true;
    return false;
}
// A mail link keeps its addresses, subject and body: any other field (a file
// to attach, more recipients) could make the mail program do what the note's
// author and not the user chose.
QUrl MailUrl(const QUrl& url)
{
    if (!url.path().contains(u'@'))
        return QUrl();
    QUrl mail;
    mail.setScheme(QStringLiteral("mailto"));
    // Path and query values are moved in their encoded form, so an escaped ? or & inside them does
    // not turn into a separator.
    mail.setPath(url.path(QUrl::FullyEncoded), QUrl::TolerantMode);
    const QUrlQuery asked(url);
    QUrlQuery kept;
    // The outer loop fixes the order and the break keeps the first match only:
    // ?body=x&cc=y&Subject=z comes out as ?subject=z&body=x.
    for (const char* field : {"subject", "body"})
        for (const auto& [key, value] : asked.queryItems(QUrl::FullyEncoded))
            if (key.compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
            {
                kept.addQueryItem(QLatin1String(field), value);
                break;
            }
    if (!kept.isEmpty())
        mail.setQuery(kept.query(QUrl::FullyEncoded), QUrl::TolerantMode);
    return mail;
}
} // namespace

QUrl PlatformShell::LinkUrl(const QString& text)
{
    QString link = text.trimmed();
    // Without a scheme such a name would fall through to the refusal at the end.
    if (link.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        link.prepend(QLatin1String("http://"));
    const QUrl url(link, QUrl::TolerantMode);
    if (!url.isValid())
        return QUrl();
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp"))
        return url.host().isEmpty() ? QUrl() : url;
    if (scheme == QLatin1String("mailto"))
        return MailUrl(url);
    return QUrl();
}

bool PlatformShell::OpenLink(const QString& text)
{
    const QUrl url = LinkUrl(text);
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool PlatformShell::IsSafeToOpen(const QString& path)
{
    const QFileInfo link(path);
    // exists() follows symbolic links, so a dangling one is refused here.
    if (path.isEmpty() || !link.exists())
        return false;
    // A link is judged by what it points to.
    const QFileInfo target(link.canonicalFilePath());
    if (!target.isFile())
        return false;
    // Both names count: a link called notes.txt that points to run.sh is refused by its target,
    // and a link called run.sh by its own name. suffix() takes what follows the last dot, so
    // a.txt.SH gives sh.
    for (const QFileInfo& name : {link, target})
    {
        const QString suffix = name.suffix().toLower();
        for (const char* program : kProgramSuffixes)
            if (suffix == QLatin1String(program))
                return false;
    }
    const QMimeDatabase db;
    // Three lookups, each able to refuse: the link's name alone, the target's content alone, and
    // the target by the database's usual mix of both.
    return !IsProgramType(db.mimeTypeForFile(link.fileName(), QMimeDatabase::MatchExtension)) &&
           !IsProgramType(db.mimeTypeForFile(target, QMimeDatabase::MatchContent)) &&
           !IsProgramType(db.mimeTypeForFile(target, QMimeDatabase::MatchDefault));
}

bool PlatformShell::OpenFile(const QString& path)
{
    if (!IsSafeToOpen(path))
        return false;
    // Opens the resolved path, the same target the check looked at, rather than the link.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).canonicalFilePath()));
}

bool PlatformShell::StartDetached(const QString& program, const QStringList& arguments,
                                  const QString& workingDirectory)
{
    if (program.isEmpty())
        return false;
    return QProcess::startDetached(program, arguments, workingDirectory);
}
