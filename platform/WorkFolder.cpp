#include "platform/WorkFolder.h"

#include "platform/AppPaths.h"
#include "platform/WorkRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const QString kFolderName = QStringLiteral("Temp");

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString RandomLetters(int count)
{
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString text;
    for (int i = 0; i < count; ++i)
        text.append(QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]));
    return text;
}

QString DataFilesWorkFolder()
{
    return WorkFolder::PathIn(AppPaths::GetFullPath(QStringLiteral("Data Files")));
}

// Whether path is a folder itself, not a link to one: the cleaning could not
// tell where a link leads.
bool IsFolderItself(const QString& path)
{
    struct stat info = {};
    return lstat(Encoded(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The file at path, opened without following a link and held locked; -1 when
// it is no regular file or a living process holds it.
int HoldIfStale(const QString& path)
{
    const int handle = open(Encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
        return -1;
    struct stat info = {};
    if (fstat(handle, &info) != 0 || !S_ISREG(info.st_mode) || flock(handle, LOCK_EX | LOCK_NB) != 0)
    {
        close(handle);
        return -1;
    }
    return handle;
}

// Removes the file at path when no living process holds it, handing its
// entries to finish first (when given) while still holding it. True when removed.
bool TakeStale(const QString& path, const std::function<void(const QList<QByteArray>& entries)>& finish)
{
    const int handle = HoldIfStale(path);
    if (handle < 0)
        return false;
    QFile record;
    if (finish && record.open(handle, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        finish(CWorkRecord::Entries(record.readAll()));
    const bool removed = unlink(Encoded(path).constData()) == 0;
    close(handle);
    return removed;
}

// What a "claim" record names: a file being written outside the work folder
// (F), or one a zip library writes beside which its own temporaries, its name,
// a dot and six letters or digits (Z). Only names of the staging form go.
void RemoveClaimed(const QString& dataFiles, const QList<QByteArray>& entries, QStringList& removed)
{
    static const QRegularExpression zipTemporary(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
    for (const QByteArray& entry : entries)
    {
        if (entry.size() < 2 || (entry[0] != 'F' && entry[0] != 'Z'))
            continue;
        const QString path = WorkFolder::PathOfRecorded(dataFiles, entry.mid(1));
        if (!WorkFolder::IsStagingName(AppPaths::FileNameOf(path)))
            continue;
        if (WorkFolder::RemoveRegularFile(path))
            removed << path;
        if (entry[0] != 'Z')
            continue;
        const QFileInfo file(path);
        const QDir folder = file.dir();
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System))
        {
            const QString sibling = folder.filePath(name);
            if (name.startsWith(file.fileName()) &&
                zipTemporary.match(name.mid(file.fileName().size())).hasMatch() &&
                WorkFolder::RemoveRegularFile(sibling))
                removed << sibling;
        }
    }
}
} // namespace

namespace WorkFolder
{
QString PathIn(const QString& dataFiles)
{
    return AppPaths::JoinPath(dataFiles, kFolderName);
}

QString Path()
{
    const QString folder = DataFilesWorkFolder();
    mkdir(Encoded(folder).constData(), 0777);
    return IsFolderItself(folder) ? folder : QString();
}

bool SharesDiskWith(const QString& workFolder, const QString& folder)
{
    struct stat work = {};
    struct stat other = {};
    return !workFolder.isEmpty() && stat(Encoded(workFolder).constData(), &work) == 0 &&
           stat(Encoded(folder).constData(), &other) == 0 && work.st_dev == other.st_dev;
}

int CreateLockedFile(const QString& workFolder, const QString& kind, QString& path, QString& error)
{
    for (int tries = 0; tries < 100; ++tries)
    {
        path = workFolder + u'/' + kind + u'-' + RandomLetters(12);
        const int handle =
            open(Encoded(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (handle >= 0)
        {
            // A disk without locks leaves the file unlocked; only a cleaning
            // run at the same time could then take it.
            flock(handle, LOCK_EX | LOCK_NB);
            return handle;
        }
        if (errno != EEXIST)
        {
            error = ErrorText(errno);
            break;
        }
    }
    if (error.isEmpty())
        error = QStringLiteral("no free name was found in %1").arg(workFolder);
    path.clear();
    return -1;
}

std::unique_ptr<QTemporaryDir> NewFolder(const QString& kind, QString& error)
{
    const QString folder = Path();
    if (folder.isEmpty())
    {
        error = QStringLiteral("the folder %1 cannot be used").arg(DataFilesWorkFolder());
        return nullptr;
    }
    auto temp = std::make_unique<QTemporaryDir>(folder + u'/' + kind + QStringLiteral("-XXXXXX"));
    if (!temp->isValid())
    {
        error = temp->errorString();
        return nullptr;
    }
    return temp;
}

QStringList RemoveStale(const QString& dataFiles)
{
    static const QRegularExpression folders(QStringLiteral("^(Import|Export)-[A-Za-z0-9]{6}$"));
    // A write's temporary, with those a zip library makes beside it.
    static const QRegularExpression temporaries(
        QStringLiteral("^write-[A-Za-z0-9]{12}(\\.[A-Za-z0-9]{6})?$"));
    static const QRegularExpression claims(QStringLiteral("^claim-[A-Za-z0-9]{12}$"));
    QStringList removed;
    const QString folder = PathIn(dataFiles);
    if (!IsFolderItself(folder))
        return removed;
    const QDir work(folder);
    for (const QFileInfo& entry : work.entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
    {
        const QString name = entry.fileName();
        if (entry.isSymLink())
            continue;
        if (entry.isDir())
        {
            // Qt's removal never follows a link inside.
            if (folders.match(name).hasMatch() && QDir(entry.filePath()).removeRecursively())
                removed << entry.filePath();
            continue;
        }
        std::function<void(const QList<QByteArray>&)> finish;
        if (claims.match(name).hasMatch())
            finish = [&](const QList<QByteArray>& entries) { RemoveClaimed(dataFiles, entries, removed); };
        else if (!temporaries.match(name).hasMatch())
            continue;
        if (TakeStale(entry.filePath(), finish))
            removed << entry.filePath();
    }
    return removed;
}

void FinishStaleRecords(const QString& dataFiles, const QString& kind,
                        const std::function<void(const QList<QByteArray>& entries)>& finish)
{
    const QRegularExpression records(QStringLiteral("^%1-[A-Za-z0-9]{12}$").arg(kind));
    const QString folder = PathIn(dataFiles);
    if (!IsFolderItself(folder))
        return;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
    {
        if (!records.match(name).hasMatch())
            continue;
        TakeStale(AppPaths::JoinPath(folder, name), finish);
    }
}

QByteArray RecordedPath(const QString& dataFiles, const QString& path)
{
    const QString base = AppPaths::JoinPath(dataFiles, QString());
    const QString normal = AppPaths::NormalizeSeparators(path);
    return Encoded(normal.startsWith(base) ? normal.mid(base.size()) : normal);
}

QString PathOfRecorded(const QString& dataFiles, const QByteArray& recorded)
{
    const QString path = QFile::decodeName(recorded);
    return path.startsWith(u'/') ? path : AppPaths::JoinPath(dataFiles, path);
}

bool RemoveRegularFile(const QString& path)
{
    struct stat info = {};
    return lstat(Encoded(path).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           unlink(Encoded(path).constData()) == 0;
}

QString StagingName(const QString& targetName)
{
    // Short enough for any file system, whatever the target's name.
    return u'.' + targetName.left(40) + QStringLiteral(".tw-") + RandomLetters(8) + QStringLiteral(".tmp");
}

bool IsStagingName(const QString& name)
{
    static const QRegularExpression staging(QStringLiteral("^\\..*\\.tw-[A-Za-z0-9]{8}\\.tmp$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return staging.match(name).hasMatch();
}

QString ErrorText(int errorNumber)
{
    return QString::fromLocal8Bit(strerror(errorNumber));
}
} // namespace WorkFolder
