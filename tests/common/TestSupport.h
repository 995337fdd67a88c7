#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace TestSupport
{
// Sets XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_RUNTIME_DIR below base.
void PointXdgFoldersAt(const QString& base);

// A fresh data root for one test: XDG_DATA_HOME moves to a new temporary
// folder for the lifetime of the object and the application paths follow it.
class ScopedDataRoot
{
public:
    ScopedDataRoot();
    ~ScopedDataRoot();
    QString DataRoot() const; // ".../Brassfeld Software/Tallowin"
    QString Path(const QString& relative) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldDataHome;
};

// A full disk for this process while the object lives: every write that would
// make a file larger than limit bytes fails (EFBIG), as writes on a full file
// system fail with ENOSPC. Needs no privileges.
class ScopedFileSizeLimit
{
public:
    explicit ScopedFileSizeLimit(long long limit);
    ~ScopedFileSizeLimit();
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    unsigned long long m_oldSoft = 0;
    void (*m_oldHandler)(int) = nullptr;
};

// While it lives, the shared profile lies below a plain file in scratch, where
// it can be neither read nor written.
class ScopedUnwritableProfile
{
public:
    explicit ScopedUnwritableProfile(const QString& scratch);
    ~ScopedUnwritableProfile();
    ScopedUnwritableProfile(const ScopedUnwritableProfile&) = delete;
    ScopedUnwritableProfile& operator=(const ScopedUnwritableProfile&) = delete;
};

QByteArray ReadAll(const QString& path);
bool WriteAll(const QString& path, const QByteArray& bytes);
QString SourceDir(); // the project's source folder, for fixtures

// Writes a stand-in program at path that, when started, writes its arguments,
// one a line, into "args.txt" beside itself (whole, once it is complete).
bool InstallArgsRecorder(const QString& path);
} // namespace TestSupport
