/*
 * Replaces files in one step: Staging::Begin makes a temporary file, WriteAll fills it, and Commit
 * flushes it and renames it over the target. Begin chooses the work folder or, through
 * BeginBeside, the target's own folder, because a rename cannot cross file systems. Write runs the
 * three steps in order and stops at the first failure, after which the destructor removes the
 * temporary. A file made beside the target is covered by a claim record that is held until the
 * file is placed or removed.
 */
#include "platform/AtomicFile.h"

#include "platform/AppPaths.h"
#include "platform/StepHook.h"
#include "platform/WorkFolder.h"
#include "platform/WorkRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// write() may take fewer bytes than offered: if it takes 4 of 10, the next round offers the other
// 6. A call interrupted by a signal is repeated, and a result of 0 is reported as a full disk,
// since errno says nothing then.
bool WriteBytes(int handle, const char* data, qint64 size, QString& error)
{
    while (size > 0)
    {
        const ssize_t n = write(handle, data, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            error = WorkFolder::ErrorText(n < 0 ? errno : ENOSPC);
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// The file a write replaces: a link's target, as a save through the link would.
QString FinalPath(const QString& path)
{
    QFileInfo file(path);
    // Follows a chain of links for at most 128 steps. Links that form a ring are still links after
    // that, and the path is then returned as it was given.
    for (int depth = 0; depth < 128 && file.isSymLink(); ++depth)
        file.setFile(file.symLinkTarget());
    return file.isSymLink() ? path : file.absoluteFilePath();
}

// Returns false so that a caller can report and leave in one statement; error may be null.
bool Fail(QString* error, const QString& reason)
{
    if (error)
        *error = reason;
    return false;
}
} // namespace

namespace AtomicFile
{
bool WriteAll(int handle, QByteArrayView bytes, QString& error)
{
    return WriteBytes(handle, bytes.data(), bytes.size(), error);
}

bool WriteAll(int handle, QIODevice& source, QString& error)
{
    while (!source.atEnd())
    {
        const QByteArray chunk = source.read(1 << 20);
        // No data although the source is not at its end counts as a read error; otherwise the loop
        // would not end.
        if (chunk.isEmpty())
        {
            error = source.errorString();
            return false;
        }
        if (!WriteBytes(handle, chunk.constData(), chunk.size(), error))
            return false;
    }
    return true;
}

bool Sync(int handle, QString& error)
{
    // EINVAL: a file that cannot be synced (a pipe, some special files) has nothing to flush.
    if (fdatasync(handle) == 0 || errno == EINVAL)
        return true;
    error = WorkFolder::ErrorText(errno);
    return false;
}

Staging::Staging() = default;

Staging::~Staging()
{
    // An empty path means that nothing was staged. The file is removed before Release drops the
    // claim.
    if (!m_bPlaced && !m_strPath.isEmpty())
        unlink(Encoded(m_strPath).constData());
    Release();
}

void Staging::Release()
{
    if (m_nHandle >= 0)
        close(m_nHandle);
    m_nHandle = -1;
    // The claim goes only once its file is placed or removed.
    m_pClaim.reset();
}

bool Staging::Begin(const QString& target, QString& error, bool zipTemporaries)
{
    m_bZip = zipTemporaries;
    if (target.isEmpty())
    {
        error = QStringLiteral("No file name");
        return false;
    }
    m_strTarget = FinalPath(target);
    // A file kept read-only stays as it is, as it would when written in place.
    if (access(Encoded(m_strTarget).constData(), F_OK) == 0 &&
        access(Encoded(m_strTarget).constData(), W_OK) != 0)
    {
        error = WorkFolder::ErrorText(errno);
        return false;
    }
    const QString folder = QFileInfo(m_strTarget).absolutePath();
    // The folder is checked up front, so that a missing one is reported before anything is
    // created.
    struct stat info = {};
    if (stat(Encoded(folder).constData(), &info) != 0)
    {
        error = WorkFolder::ErrorText(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode))
    {
        error = WorkFolder::ErrorText(ENOTDIR);
        return false;
    }
    const QString work = WorkFolder::Path();
    if (!WorkFolder::SharesDiskWith(work, folder))
        return BeginBeside(error);
    m_nHandle = WorkFolder::CreateLockedFile(work, QStringLiteral("write"), m_strPath, error);
    if (m_nHandle < 0)
        return false;
    StepHook::Reached("staged");
    return true;
}

// Tries up to 100 names. O_EXCL makes open() fail with EEXIST when a name is taken, which leads to
// the next name; another error ends the loop at once.
bool Staging::BeginBeside(QString& error)
{
    const QFileInfo target(m_strTarget);
    m_pClaim = std::make_unique<CWorkRecord>(QStringLiteral("claim"));
    for (int tries = 0; tries < 100; ++tries)
    {
        m_strPath = target.absoluteDir().filePath(WorkFolder::StagingName(target.fileName()));
        // Recorded before it exists: a kill never leaves it unknown.
        const QByteArray recorded =
            WorkFolder::RecordedPath(AppPaths::GetFullPath(QStringLiteral("Data Files")), m_strPath);
        if (!m_pClaim->Add(QByteArray(m_bZip ? "Z" : "F") + recorded, &error))
            break;
        m_nHandle =
            open(Encoded(m_strPath).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_nHandle >= 0)
        {
            StepHook::Reached("staged");
            return true;
        }
        if (errno != EEXIST)
        {
            error = WorkFolder::ErrorText(errno);
            break;
        }
    }
    // The name may belong to someone else's file. With the path cleared, the destructor does not
    // unlink it.
    m_strPath.clear();
    // When each name was taken, no system reason has been stored, so one is given here.
    if (error.isEmpty())
        error = QStringLiteral("no free name was found in %1").arg(target.absolutePath());
    Release();
    return false;
}

// The order matters: the bytes are flushed and the permissions set before the rename, so the
// target's name does not point to a half-written file.
bool Staging::Commit(QString& error)
{
    if (m_strPath.isEmpty())
    {
        error = QStringLiteral("Nothing was staged");
        return false;
    }
    // A zip library replaced the file it was given: flush what is there now.
    const int handle =
        m_bZip ? open(Encoded(m_strPath).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC) : m_nHandle;
    if (handle < 0)
    {
        error = WorkFolder::ErrorText(errno);
        return false;
    }
    const bool synced = Sync(handle, error);
    if (m_bZip)
        close(handle);
    if (!synced)
        return false;
    // Without an old file the staged one keeps the mode it was created with. The mask 07777 drops
    // the file type bits from st_mode.
    struct stat old = {};
    if (stat(Encoded(m_strTarget).constData(), &old) == 0)
        chmod(Encoded(m_strPath).constData(), old.st_mode & 07777);
    StepHook::Reached("written");
    if (rename(Encoded(m_strPath).constData(), Encoded(m_strTarget).constData()) != 0)
    {
        // A claim means the file already lies beside its target, so copying it there again would
        // not help; this also ends the recursion through beside.Commit.
        if (errno != EXDEV || m_pClaim)
        {
            error = WorkFolder::ErrorText(errno);
            return false;
        }
        // One disk after all, yet no rename (a second mount of it): copied
        // beside the target, from where it can be renamed.
        QFile staged(m_strPath);
        if (!staged.open(QIODevice::ReadOnly))
            return Fail(&error, staged.errorString());
        Staging beside;
        beside.m_strTarget = m_strTarget;
        // Reads the staged file from its start through a new handle. If a step fails, the
        // destructor of beside removes the copy and the target is untouched.
        if (!beside.BeginBeside(error) || !WriteAll(beside.m_nHandle, staged, error) || !beside.Commit(error))
            return false;
        // Removed by hand, because m_bPlaced keeps the destructor from doing it.
        unlink(Encoded(m_strPath).constData());
    }
    m_bPlaced = true;
    StepHook::Reached("placed");
    Release();
    return true;
}

namespace
{
// Source: the bytes or the open device WriteAll takes.
template <typename Source> bool WriteStaged(const QString& path, Source&& source, QString* error)
{
    // On failure the destructor of file cleans up when the function returns. The type of source
    // picks the matching WriteAll.
    QString reason;
    Staging file;
    if (!file.Begin(path, reason) || !WriteAll(file.Handle(), source, reason) || !file.Commit(reason))
        return Fail(error, reason);
    return true;
}
} // namespace

bool Write(const QString& path, QByteArrayView bytes, QString* error)
{
    return WriteStaged(path, bytes, error);
}

bool Write(const QString& path, QIODevice& source, QString* error)
{
    return WriteStaged(path, source, error);
}
} // namespace AtomicFile
