#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <vector>
#include <zip.h>

namespace TestSupport
{
// One entry of a hand-made archive: any name, stored uncompressed (or
// deflated), or a symbolic link whose target is bytes.
struct ArchiveEntry
{
    QByteArray name;
    QByteArray bytes;
    bool symlink = false;
    bool deflate = false;
};

// Writes an archive with exactly these entries, names taken as they are
// (hostile ones included); false when libzip refused one.
inline bool MakeArchive(const QString& archive, const std::vector<ArchiveEntry>& entries)
{
    zip_t* za = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    if (!za)
        return false;
    for (const ArchiveEntry& e : entries)
    {
        zip_source_t* src = zip_source_buffer(za, e.bytes.constData(), zip_uint64_t(e.bytes.size()), 0);
        const zip_int64_t index = zip_file_add(za, e.name.constData(), src, ZIP_FL_ENC_RAW);
        if (index < 0)
        {
            zip_source_free(src);
            zip_discard(za);
            return false;
        }
        zip_set_file_compression(za, zip_uint64_t(index), e.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        if (e.symlink)
            zip_file_set_external_attributes(za, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    return zip_close(za) == 0;
}

// Sets the size an item declares, in its local header and in the central
// directory, to declared.
inline void DeclareSize(QByteArray& archive, const QByteArray& name, quint32 declared)
{
    const auto put = [&](qsizetype at)
    {
        for (int i = 0; i < 4; ++i)
            archive[at + i] = char((declared >> (8 * i)) & 0xff);
    };
    for (qsizetype at = archive.indexOf("PK\x03\x04"); at >= 0; at = archive.indexOf("PK\x03\x04", at + 4))
        if (archive.mid(at + 30, name.size()) == name)
            put(at + 22);
    for (qsizetype at = archive.indexOf("PK\x01\x02"); at >= 0; at = archive.indexOf("PK\x01\x02", at + 4))
        if (archive.mid(at + 46, name.size()) == name)
            put(at + 24);
}
} // namespace TestSupport
