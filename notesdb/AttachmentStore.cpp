#include "notesdb/AttachmentStore.h"

#include "platform/AppPaths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QLockFile>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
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
    QBuffer text;
    text.setData(QByteArray::number(number));
    text.open(QIODevice::ReadOnly);
    QString ignored;
    WriteWhole(text, m_strFolder + u'/' + QLatin1String(kCounterName), ignored);
}

QString CAttachmentStore::Reserve(const QString& extension, QString& error)
{
    if (!QDir().mkpath(m_strFolder))
    {
        error = QStringLiteral("the folder %1 could not be created").arg(m_strFolder);
        return QString();
    }
    // Other programs storing at the same time wait here; a lock that cannot
    // be had is passed over, the exclusive create still holds.
    QLockFile lock(m_strFolder + QStringLiteral("/.counter.lock"));
    lock.setStaleLockTime(10000);
    lock.tryLock(5000);

    qint64 number = std::max<qint64>(m_nLast, ReadCounter());
    if (m_nLast < 0)
        number = std::max<qint64>(number, GetHighestStoredNumber(m_strFolder));
    for (int tries = 0; tries < 100000 && number < std::numeric_limits<int>::max(); ++tries)
    {
        ++number;
        const QString name = StoredName(int(number), extension);
        QFile file(PathOf(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        {
            file.close();
            m_nLast = int(number);
            WriteCounter(m_nLast);
            return name;
        }
        // Taken (a dangling link counts): try the next number.
        const QFileInfo taken(file.fileName());
        if (!taken.exists() && !taken.isSymLink())
        {
            error = file.errorString();
            return QString();
        }
    }
    error = QStringLiteral("no free number was found in %1").arg(m_strFolder);
    return QString();
}

bool CAttachmentStore::WriteWhole(QIODevice& source, const QString& target, QString& error)
{
    QSaveFile file(target);
    // Unbuffered: a write that fails only when a buffer is flushed on commit
    // would still replace the target.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    {
        error = file.errorString();
        return false;
    }
    while (!source.atEnd())
    {
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() || file.write(chunk) != chunk.size())
        {
            error = chunk.isEmpty() ? source.errorString() : file.errorString();
            file.cancelWriting();
            return false;
        }
    }
    if (!file.commit())
    {
        error = file.errorString();
        return false;
    }
    return true;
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
    const QString name = Reserve(extension, result.error);
    if (name.isEmpty())
        return result;
    // Written beside the reserved name and renamed over it, so a stored file
    // is never half written.
    if (!WriteWhole(source, PathOf(name), result.error))
    {
        QFile::remove(PathOf(name));
        return result;
    }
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
