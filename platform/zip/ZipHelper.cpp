#include "platform/zip/ZipHelper.h"

#include "platform/AppPaths.h"
#include "platform/AtomicFile.h"
#include "platform/Prompts.h"
#include "platform/StepHook.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zip.h>

namespace
{
constexpr qsizetype kMaxMessage = 100;

bool Fail(const QString& text)
{
    Prompts().MessageBox(text.left(kMaxMessage), QStringLiteral("Archiving Error"), PromptButtons::Ok,
                         PromptIcon::None);
    return false;
}

QString ErrorText(zip_error_t* error)
{
    const QString text = QString::fromLocal8Bit(zip_error_strerror(error));
    // A system error without its number would read "...: Success".
    return zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) == 0
               ? text.section(u':', 0, 0)
               : text;
}

QString ErrorText(int code, int systemError = 0)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_error_set(&error, code, systemError);
    const QString text = ErrorText(&error);
    zip_error_fini(&error);
    return text;
}

// Opens the archive without blocking on a FIFO or following it into a device:
// only a regular file is read.
zip_t* OpenArchive(const QString& path, QString& why)
{
    const int handle = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0)
    {
        why = errno == ENOENT ? ErrorText(ZIP_ER_NOENT) : ErrorText(ZIP_ER_OPEN, errno);
        return nullptr;
    }
    struct stat info = {};
    if (fstat(handle, &info) != 0 || !S_ISREG(info.st_mode))
    {
        why = S_ISDIR(info.st_mode) ? ErrorText(ZIP_ER_OPEN, EISDIR)
                                    : QStringLiteral("Not a file that can hold an archive");
        close(handle);
        return nullptr;
    }
    int code = 0;
    // libzip works on a copy of the handle and closes ours only on success.
    zip_t* archive = zip_fdopen(handle, ZIP_RDONLY, &code);
    if (!archive)
    {
        why = ErrorText(code);
        close(handle);
    }
    return archive;
}

QString Refusal(const QString& name)
{
    return QStringLiteral("Not a plain file, refused: %1").arg(name);
}

struct ArchiveItem
{
    QString path;
    QString name;
};

// The regular files below folder in name order, links left out and never
// followed into; the archive itself is skipped when it lies below folder.
std::vector<ArchiveItem> FilesBelow(const QString& folder, qsizetype cut, const QString& archivePath)
{
    const QString archive = QFileInfo(archivePath).absoluteFilePath();
    std::vector<ArchiveItem> items;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
    {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink() || !info.isFile() || info.absoluteFilePath() == archive)
            continue;
        items.push_back({path, path.mid(cut)});
    }
    std::sort(items.begin(), items.end(),
              [](const ArchiveItem& a, const ArchiveItem& b) { return a.name < b.name; });
    return items;
}

// libzip removes an archive left without entries; an empty folder still makes
// an (empty) archive: only the end-of-directory record.
bool WriteEmptyArchive(const QString& archivePath)
{
    QByteArray record("PK\x05\x06", 4);
    record.append(18, '\0');
    return AtomicFile::Write(archivePath, record);
}

bool IsBareName(const QString& name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\');
}

// Only regular files are extracted; an item from a Unix system may say it is a
// link, a folder or a device.
bool IsPlainFileItem(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0 ||
        system != ZIP_OPSYS_UNIX)
        return true;
    const mode_t type = (attributes >> 16) & S_IFMT;
    return type == 0 || type == S_IFREG;
}

// Why an item was not extracted: the item itself (its name, its kind, its
// bytes in the archive) or the writing of it.
struct ItemFailure
{
    QString text;
    bool itemAtFault = false;
    bool Failed() const { return !text.isEmpty(); }
};

ItemFailure ItemFault(const QString& text)
{
    return {text, true};
}

ItemFailure WriteFault(const QString& text)
{
    return {text, false};
}

bool WriteAllBytes(int handle, const char* bytes, qint64 size)
{
    while (size > 0)
    {
        const ssize_t n = write(handle, bytes, size_t(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= n;
    }
    return true;
}

// Copies the item's bytes into an open file, counting them against what the
// item declares and what the whole unpack may still write.
ItemFailure CopyItem(zip_file_t* in, int out, qint64 declared, qint64& allowance, const QString& name)
{
    char buffer[64 * 1024];
    qint64 copied = 0;
    for (;;)
    {
        const zip_int64_t got = zip_fread(in, buffer, sizeof buffer);
        if (got == 0)
            return {};
        if (got < 0)
            return ItemFault(ErrorText(zip_file_get_error(in)));
        copied += got;
        if (declared >= 0 && copied > declared)
            return WriteFault(
                QStringLiteral("%1 unpacks to more than the %2 bytes it declares, the archive is "
                               "damaged")
                    .arg(name)
                    .arg(declared));
        allowance -= got;
        if (allowance < 0)
            return WriteFault(QStringLiteral("The archive unpacks to more than the space allowed"));
        if (!WriteAllBytes(out, buffer, got))
            return WriteFault(ErrorText(ZIP_ER_WRITE, errno));
    }
}

// A name this file system cannot hold is the item's fault, not the disk's.
bool NameNotPossible(int error)
{
    return error == ENAMETOOLONG || error == EILSEQ || error == EINVAL;
}

// Extracts one item under its own name into folder.
ItemFailure ExtractItem(zip_t* archive, zip_uint64_t index, const QString& folder, qint64& allowance)
{
    const char* rawName = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    if (!rawName)
        return ItemFault(ErrorText(zip_get_error(archive)));
    const QString name = QString::fromUtf8(rawName);
    if (!IsBareName(name) || !IsPlainFileItem(archive, index))
        return ItemFault(Refusal(name));
    zip_stat_t stat;
    zip_stat_init(&stat);
    const qint64 declared = zip_stat_index(archive, index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)
                                ? qint64(stat.size)
                                : -1;
    zip_file_t* in = zip_fopen_index(archive, index, 0);
    if (!in)
        return ItemFault(ErrorText(zip_get_error(archive)));

    // Never through a link, and a FIFO under the name cannot block the open.
    const QByteArray target = QFile::encodeName(AppPaths::JoinPath(folder, name));
    const int handle =
        open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (handle < 0)
    {
        const int error = errno;
        zip_fclose(in);
        const QString text = ErrorText(ZIP_ER_OPEN, error);
        return NameNotPossible(error) ? ItemFault(text) : WriteFault(text);
    }
    ItemFailure failure = CopyItem(in, handle, declared, allowance, name);
    zip_fclose(in);
    if (close(handle) != 0 && !failure.Failed())
        failure = WriteFault(ErrorText(ZIP_ER_WRITE, errno));
    if (failure.Failed())
        unlink(target.constData());
    return failure;
}

// Extracts every item in order; with skipped, a faulty item is named there
// and the unpack goes on, otherwise the first failure stops it.
bool Unzip(const QString& archivePath, const QString& folder, QStringList* skipped, qint64 maxTotalBytes,
           QString* error)
{
    const auto fail = [error](const QString& text)
    {
        if (!error)
            return Fail(text);
        *error = text;
        return false;
    };
    QString why;
    zip_t* archive = OpenArchive(archivePath, why);
    if (!archive)
        return fail(why);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    qint64 allowance = maxTotalBytes;
    ItemFailure failure;
    for (zip_int64_t index = 0; index < count && !failure.Failed(); ++index)
    {
        failure = ExtractItem(archive, zip_uint64_t(index), folder, allowance);
        if (failure.Failed() && failure.itemAtFault && skipped)
        {
            const char* rawName = zip_get_name(archive, zip_uint64_t(index), ZIP_FL_ENC_GUESS);
            skipped->append(QStringLiteral("%1: %2").arg(
                rawName ? QString::fromUtf8(rawName) : QString::number(index), failure.text));
            failure = {};
        }
    }
    zip_discard(archive);
    return !failure.Failed() || fail(failure.text);
}
} // namespace

bool CZipHelper::ZipDirectory(const QString& archivePath, const QString& folder, bool keepFolderName)
{
    QString base = AppPaths::NormalizeSeparators(folder);
    while (base.size() > 1 && base.endsWith(u'/'))
        base.chop(1);
    if (!QFileInfo(base).isDir())
        return Fail(ErrorText(ZIP_ER_OPEN, ENOENT));
    const qsizetype cut = keepFolderName ? base.lastIndexOf(u'/') + 1 : base.size() + 1;
    const std::vector<ArchiveItem> items = FilesBelow(base, cut, archivePath);
    if (items.empty())
        return WriteEmptyArchive(archivePath) || Fail(ErrorText(ZIP_ER_WRITE, errno));

    // Made where a kill leaves nothing unknown (AtomicFile), then put in place:
    // an existing archive survives a failure.
    AtomicFile::Staging staged;
    QString why;
    if (!staged.Begin(archivePath, why, true))
        return Fail(why);
    int code = 0;
    zip_t* archive = zip_open(QFile::encodeName(staged.Path()).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return Fail(ErrorText(code));
    // While the library writes, its own temporary lies beside the staged file.
    zip_register_progress_callback_with_state(
        archive, 0.5, [](zip_t*, double, void*) { StepHook::Reached("zipping"); }, nullptr, nullptr);
    for (const ArchiveItem& item : items)
    {
        zip_source_t* source = zip_source_file(archive, QFile::encodeName(item.path).constData(), 0, -1);
        if (!source || zip_file_add(archive, item.name.toUtf8().constData(), source,
                                    ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0)
        {
            if (source)
                zip_source_free(source);
            const QString text = ErrorText(zip_get_error(archive));
            zip_discard(archive);
            return Fail(text);
        }
    }
    if (zip_close(archive) != 0)
    {
        const QString text = ErrorText(zip_get_error(archive));
        zip_discard(archive);
        return Fail(text);
    }
    return staged.Commit(why) || Fail(why);
}

bool CZipHelper::UnzipToDirectory(const QString& archivePath, const QString& folder)
{
    return Unzip(archivePath, folder, nullptr, kMaxUnpackedBytes, nullptr);
}

bool CZipHelper::UnzipToDirectory(const QString& archivePath, const QString& folder, QStringList& skipped,
                                  QString& error, qint64 maxTotalBytes)
{
    return Unzip(archivePath, folder, &skipped, maxTotalBytes, &error);
}

bool CZipHelper::DeclaredSize(const QString& archivePath, qint64& bytes, QString& error)
{
    bytes = 0;
    zip_t* archive = OpenArchive(archivePath, error);
    if (!archive)
        return false;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t index = 0; index < count; ++index)
    {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
            bytes = stat.size > zip_uint64_t(std::numeric_limits<qint64>::max() - bytes)
                        ? std::numeric_limits<qint64>::max()
                        : bytes + qint64(stat.size);
    }
    zip_discard(archive);
    return true;
}
