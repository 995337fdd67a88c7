#pragma once

#include <QString>
#include <QStringList>

// Makes and unpacks the zip archives of export and import. Failures are shown
// in an "Archiving Error" box through the prompts interface (the message text
// of the zip library, at most 100 characters) and answered with false.
class CZipHelper
{
public:
    // Writes archivePath anew with the files below folder (symbolic links are
    // left out). Entry names are the paths below folder, or, with
    // keepFolderName, below the folder's parent, so they begin with the
    // folder's own name. An existing archive is replaced only when the new
    // one is complete.
    bool ZipDirectory(const QString& archivePath, const QString& folder, bool keepFolderName);

    // Extracts every item of the archive, in order, into folder; the first
    // failure stops. Only plain file names are extracted: an item named with
    // a separator, "." or "..", or stored as a symbolic link, fails the unpack.
    bool UnzipToDirectory(const QString& archivePath, const QString& folder);
    // As above, but an item that is refused, whose bytes are damaged or whose
    // name this disk cannot hold is left out and named in skipped, and the
    // unpack goes on; a file that cannot be written, an item that unpacks to
    // more than it declares, or more bytes in all than maxTotalBytes, still
    // stop it (what was extracted stays for the caller to remove). Nothing is
    // shown: a failure's reason is in error, for the caller to report.
    bool UnzipToDirectory(const QString& archivePath, const QString& folder, QStringList& skipped,
                          QString& error, qint64 maxTotalBytes = kMaxUnpackedBytes);

    // The bytes the archive's items say they unpack to, in all; false with
    // the reason in error when it cannot be opened as an archive.
    static bool DeclaredSize(const QString& archivePath, qint64& bytes, QString& error);

    // What one unpack may write in all, against archives that expand without end.
    static constexpr qint64 kMaxUnpackedBytes = qint64(16) << 30;
};
