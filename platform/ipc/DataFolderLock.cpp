#include "platform/ipc/DataFolderLock.h"

#include "platform/AppPaths.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace
{
// A socket path and its line end; longer records are not ours.
constexpr qsizetype kMaxRecord = 4096;
} // namespace

DataFolderLock::DataFolderLock(const QString& dataRoot) : m_strRoot(dataRoot) {}

DataFolderLock::~DataFolderLock()
{
    Release();
}

QString DataFolderLock::FilePath() const
{
    return AppPaths::JoinPath(m_strRoot, QLatin1String(kFileName));
}

DataFolderLock::Result DataFolderLock::Acquire()
{
    Release();
    QDir().mkpath(m_strRoot);
    // Not inherited: a program started from here (the agent) must not keep
    // the data folder locked after this one ends.
    m_fd = ::open(QFile::encodeName(FilePath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_fd < 0)
        return Result::Unavailable;
    int status;
    do
        status = ::flock(m_fd, LOCK_EX | LOCK_NB);
    while (status != 0 && errno == EINTR);
    if (status == 0)
    {
        // What a killed holder recorded is no place to reach anyone.
        m_bHeld = true;
        [[maybe_unused]] const int emptied = ::ftruncate(m_fd, 0);
        return Result::Acquired;
    }
    // The file stays open so that the holder's record can be read.
    return errno == EWOULDBLOCK ? Result::Held : Result::Unavailable;
}

void DataFolderLock::Release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_bHeld = false;
}

bool DataFolderLock::RecordServer(const QString& socketPath)
{
    if (!m_bHeld)
        return false;
    const QByteArray record = QFile::encodeName(socketPath) + '\n';
    if (record.size() > kMaxRecord || ::ftruncate(m_fd, 0) != 0)
        return false;
    return ::pwrite(m_fd, record.constData(), size_t(record.size()), 0) == record.size();
}

QString DataFolderLock::ReadRecord() const
{
    QByteArray bytes(kMaxRecord + 1, Qt::Uninitialized);
    const ssize_t got = ::pread(m_fd, bytes.data(), size_t(bytes.size()), 0);
    // A record is whole once its line end is written.
    const qsizetype size = got;
    if (size <= 1 || size > kMaxRecord || bytes.at(size - 1) != '\n')
        return QString();
    const QString path = QFile::decodeName(bytes.first(size - 1));
    return QDir::isAbsolutePath(path) && !path.contains(u'\n') ? path : QString();
}

QString DataFolderLock::RecordedServer(int timeoutMs) const
{
    if (m_fd < 0)
        return QString();
    const QDeadlineTimer deadline(timeoutMs);
    for (;;)
    {
        const QString path = ReadRecord();
        if (!path.isEmpty() || deadline.hasExpired())
            return path;
        QThread::msleep(20);
    }
}
