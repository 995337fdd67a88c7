/*
 * Gives tests private folders, provoked file errors and small file helpers. The scoped classes
 * change state of the whole process (environment, signal handling, resource limits, settings
 * paths) in the constructor and put it back in the destructor, so nested objects of one class must
 * end in reverse order.
 */
#include "common/TestSupport.h"

#include "platform/AppPaths.h"
#include "platform/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <csignal>
#include <sys/resource.h>

namespace TestSupport
{
void PointXdgFoldersAt(const QString& base)
{
    for (const char* sub : {"data", "config", "runtime"})
        QDir().mkpath(base + "/" + sub);
    // The XDG rules want the runtime folder open to its owner alone.
    QFile::setPermissions(base + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_DATA_HOME", (base + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (base + "/config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", (base + "/runtime").toUtf8());
}

ScopedDataRoot::ScopedDataRoot() : m_oldDataHome(qgetenv("XDG_DATA_HOME"))
{
    qputenv("XDG_DATA_HOME", m_dir.path().toUtf8());
    AppPaths::SetUpFolders();
}

ScopedDataRoot::~ScopedDataRoot()
{
    // The body runs before m_dir is destroyed, so the paths move away before the temporary folder
    // is deleted.
    qputenv("XDG_DATA_HOME", m_oldDataHome);
    AppPaths::SetUpFolders();
}

QString ScopedDataRoot::DataRoot() const
{
    return AppPaths::DataRoot();
}

QString ScopedDataRoot::Path(const QString& relative) const
{
    return AppPaths::GetFullPath(relative);
}

ScopedFileSizeLimit::ScopedFileSizeLimit(long long limit)
{
    // Without this the process would be killed instead of the write failing.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r{};
    getrlimit(RLIMIT_FSIZE, &r);
    m_oldSoft = r.rlim_cur;
    // Only the soft limit changes; with the hard limit kept, an unprivileged process can raise it
    // again later.
    r.rlim_cur = rlim_t(limit);
    setrlimit(RLIMIT_FSIZE, &r);
}

ScopedFileSizeLimit::~ScopedFileSizeLimit()
{
    rlimit r{};
    getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = rlim_t(m_oldSoft);
    setrlimit(RLIMIT_FSIZE, &r);
    // Comes after the limit is restored, so that no write meets the low limit with the old signal
    // handling.
    std::signal(SIGXFSZ, m_oldHandler);
}

ScopedUnwritableProfile::ScopedUnwritableProfile(const QString& scratch)
{
    const QString blocker = scratch + QStringLiteral("/not a folder");
    WriteAll(blocker, "x");
    // No folder can be made below a plain file, whatever the user's rights. QSettings objects that
    // already exist keep their path.
    QSettings::setPath(SettingsFile::Format(), QSettings::UserScope, blocker + QStringLiteral("/config"));
}

ScopedUnwritableProfile::~ScopedUnwritableProfile()
{
    // QSettings cannot tell its former path, so this relies on XDG_CONFIG_HOME being set, as
    // PointXdgFoldersAt does.
    QSettings::setPath(SettingsFile::Format(), QSettings::UserScope, qEnvironmentVariable("XDG_CONFIG_HOME"));
}

QByteArray ReadAll(const QString& path)
{
    // A file that cannot be opened gives the same empty result as an empty one.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

bool InstallArgsRecorder(const QString& path)
{
    // The rename makes args.txt appear in one step. An argument with spaces stays on one line; a
    // start without arguments writes one blank line.
    return WriteAll(path, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
                          "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args.txt\"\n") &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString SourceDir()
{
    const QByteArray dir = qgetenv("TW_SOURCE_DIR");
    return dir.isEmpty() ? QString(TW_DEFAULT_SOURCE_DIR) : QString::fromUtf8(dir);
}
} // namespace TestSupport
