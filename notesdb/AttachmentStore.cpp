#include "notesdb/AttachmentStore.h"

#include "notesdb/StoreRecord.h"
#include "platform/AppPaths.h"
#include "platform/AtomicFile.h"
#include "platform/StepHook.h"
#include "platform/WorkFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The number that leads a text, read as atol reads it: blanks, a sign, digits.
qint64 LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min<qint64>(value * 10 + (text[i].unicode() - u'0'), std::numeric_limits<int>::max());
    return negative ? -value : value;
}

QImage OnWhite(const QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage flat(picture.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    return flat;
}
} // namespace

CAttachmentStore::CAttachmentStore()
    : CAttachmentStore(AppPaths::GetFullPath(QStringLiteral("Data Files/Images/")))
{
}

CAttachmentStore::CAttachmentStore(const QString& folder) : m_strFolder(AppPaths::NormalizeSeparators(folder))
{
    while (m_strFolder.size() > 1 && m_strFolder.endsWith(u'/'))
        m_strFolder.chop(1);
}

int CAttachmentStore::GetHighestStoredNumber(const QString& folder)
{
    int highest = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
    {
        // Only the store's own names: a stray name with more digits would
        // push every later number out of range.
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot != 7)
            continue;
        const QStringView digits = QStringView(name).first(7);
        if (std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            highest = std::max(highest, digits.toInt());
    }
    return highest;
}

bool CAttachmentStore::IsBareName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(u'\\') && !name.contains(QChar(0));
}

QString CAttachmentStore::PathOf(const QString& storedName) const
{
    return IsBareName(storedName) ? m_strFolder + u'/' + storedName : QString();
}

QString CAttachmentStore::RegularFileOf(const QString& storedName) const
{
    const QString path = PathOf(storedName);
    const QFileInfo file(path);
    return !path.isEmpty() && !file.isSymLink() && file.isFile() ? path : QString();
}

QString CAttachmentStore::StoredName(int number, const QString& extension)
{
    return QStringLiteral("%1.%2").arg(number, 7, 10, QChar(u'0')).arg(extension);
}

QString CAttachmentStore::ExtensionOf(const QString& path)
{
    const QString name = AppPaths::FileNameOf(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    return IsBareName(QStringLiteral("0.") + extension) ? extension : QString();
}

int CAttachmentStore::ReadCounter() const
{
    QFile file(m_strFolder + u'/' + QLatin1String(kCounterName));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // A counter out of the seven-digit range is not one this store wrote
    // (or was pushed there by a stray name): it is passed over.
    const qint64 number = LeadingNumber(QString::fromLatin1(file.read(32)));
    return number > 0 && number <= kMaxStoredNumber ? int(number) : 0;
}

void CAttachmentStore::WriteCounter(int number) const
{
    // Only a help against reusing the numbers of deleted files: the exclusive
    // create keeps stored files apart even when it cannot be written.
    AtomicFile::Write(m_strFolder + u'/' + QLatin1String(kCounterName), QByteArray::number(number));
}

namespace
{
// Holds the store folder locked, so that programs storing at the same time
// take numbers one after the other; passed over when the disk has no locks.
// Nothing of it outlives the process.
class FolderLock
{
public:
    explicit FolderLock(const QString& folder)
        : m_nHandle(open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        for (int waited = 0; m_nHandle >= 0 && waited < 5000; waited += 20)
        {
            if (flock(m_nHandle, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
                return;
            QThread::msleep(20);
        }
    }
    ~FolderLock()
    {
        if (m_nHandle >= 0)
            close(m_nHandle);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_nHandle;
};
} // namespace

int CAttachmentStore::Reserve(const QString& extension, QString& name, QString& error)
{
    if (!QDir().mkpath(m_strFolder))
    {
        error = QStringLiteral("the folder %1 could not be created").arg(m_strFolder);
        return -1;
    }
    const FolderLock lock(m_strFolder);

    qint64 number = std::max<qint64>(m_nLast, ReadCounter());
    if (m_nLast < 0)
        number = std::max<qint64>(number, GetHighestStoredNumber(m_strFolder));
    for (int tries = 0; tries < 100000 && number < std::numeric_limits<int>::max(); ++tries)
    {
        ++number;
        name = StoredName(int(number), extension);
        const QByteArray path = QFile::encodeName(PathOf(name));
        // Taken (a dangling link counts): the next number. Only a name that
        // is free is recorded, so a record never names another's file.
        struct stat taken = {};
        if (lstat(path.constData(), &taken) == 0)
            continue;
        // Said before it exists: a kill never leaves it unknown.
        if (m_pRecord && !m_pRecord->Reserved(name, &error))
            return -1;
        const int handle = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (handle >= 0)
        {
            m_nLast = int(number);
            WriteCounter(m_nLast);
            StepHook::Reached("reserved");
            return handle;
        }
        const int failure = errno;
        // Made by someone else meanwhile: not ours after all.
        if (m_pRecord && !m_pRecord->Released(name, &error))
            return -1;
        if (failure != EEXIST)
        {
            error = WorkFolder::ErrorText(failure);
            return -1;
        }
    }
    error = QStringLiteral("no free number was found in %1").arg(m_strFolder);
    return -1;
}

bool CAttachmentStore::OpenRegularFile(const QString& path, QFile& file, QString& error)
{
    if (path.isEmpty())
    {
        error = QStringLiteral("no file was given");
        return false;
    }
    const QString notRegular =
        QStringLiteral("it is not a regular file (a folder, a device, a pipe or a socket)");
    const QByteArray encoded = QFile::encodeName(path);
    struct stat info = {};
    // A socket cannot even be opened: it is told apart before.
    if (stat(encoded.constData(), &info) == 0 && !S_ISREG(info.st_mode))
    {
        error = notRegular;
        return false;
    }
    const int handle = open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
    {
        error = QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    // What the name leads to now is what is read.
    if (fstat(handle, &info) != 0 || !S_ISREG(info.st_mode))
    {
        close(handle);
        error = notRegular;
        return false;
    }
    // Reads of a regular file never wait; the flag only kept the open from it.
    fcntl(handle, F_SETFL, fcntl(handle, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    {
        error = file.errorString();
        close(handle);
        return false;
    }
    return true;
}

CAttachmentStore::Result CAttachmentStore::StoreCopy(const QString& sourcePath, const QString& extension)
{
    Result result;
    QFile source;
    if (!OpenRegularFile(sourcePath, source, result.error))
        return result;
    return StoreCopy(source, extension);
}

CAttachmentStore::Result CAttachmentStore::StoreCopy(QIODevice& source, const QString& extension)
{
    Result result;
    QString name;
    const int handle = Reserve(extension, name, result.error);
    if (handle < 0)
        return result;
    // Written straight into the reserved file and flushed (some disks say they
    // are full only then, or on closing): a copy cut short by a failure goes
    // at once, one cut short by a kill is in no note and goes at the next
    // start (Leftovers).
    bool written =
        AtomicFile::WriteAll(handle, source, result.error) && AtomicFile::Sync(handle, result.error);
    if (close(handle) != 0 && written)
    {
        result.error = WorkFolder::ErrorText(errno);
        written = false;
    }
    if (!written)
    {
        QFile::remove(PathOf(name));
        return result;
    }
    StepHook::Reached("stored");
    result.storedName = name;
    return result;
}

CAttachmentStore::Result CAttachmentStore::StoreBitmap(const QImage& picture)
{
    Result result;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "bmp");
    if (picture.isNull() || !writer.write(OnWhite(picture)))
    {
        result.error = picture.isNull() ? QStringLiteral("the picture is empty") : writer.errorString();
        return result;
    }
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    return StoreCopy(buffer, QStringLiteral("bmp"));
}

bool CAttachmentStore::Remove(const QString& storedName) const
{
    const QString path = PathOf(storedName);
    if (path.isEmpty())
        return false;
    return QFile::remove(path) || !QFileInfo::exists(path);
}
