// Exporting 10,000 notes with attachments, against zipping the same files
// with libzip directly in the same run.
#include "notesdb/AuthorList.h"
#include "notesdb/NoteList.h"
#include "platform/AppPaths.h"
#include "support/Generator.h"
#include "support/BenchTimer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <zip.h>

namespace
{
// The lower bound: the store's files and a notes file of the same size, zipped directly.
bool ZipDirectly(const QString& archive, const QStringList& files)
{
    int error = 0;
    // ZIP_TRUNCATE empties an archive already at this path, so entries of an earlier run cannot
    // add to the size.
    zip_t* zip = zip_open(archive.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip)
        return false;
    for (const QString& f : files)
    {
        // Start 0 and length -1 take the whole file. Its bytes are not read here but when the
        // archive is closed.
        zip_source_t* src = zip_source_file(zip, f.toUtf8().constData(), 0, -1);
        // Entries are named by the bare file name, and ZIP_FL_OVERWRITE lets a later file replace
        // an earlier one of the same name. Once added, the source belongs to the archive.
        if (!src || zip_file_add(zip, QFileInfo(f).fileName().toUtf8().constData(), src, ZIP_FL_OVERWRITE) < 0)
        {
            // A source that was not added still belongs to the caller, so it is freed before the
            // archive is dropped unwritten.
            zip_source_free(src);
            zip_discard(zip);
            return false;
        }
    }
    // Reading, compressing and writing happen in this call, so it must stay inside the timed
    // stretch.
    return zip_close(zip) == 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Must follow the application object, whose constructor may take the locale from the
    // environment; this keeps a point as the decimal sign.
    std::setlocale(LC_NUMERIC, "C");
    QTemporaryDir dir, out;
    BenchGenerator::Options options;
    options.notes = 10000;
    options.attachEvery = 10;
    BenchGenerator::WriteDataRoot(dir.path(), options);
    CNoteList list;
    list.LoadAllNotes();

    QElapsedTimer t;
    t.start();
    const int exported = list.ExportNotes(out.filePath("export.wqe"), CAuthorList());
    const double exportMs = Ms(t);

    QStringList files;
    const QString images = AppPaths::GetFullPath("Data Files/Images");
    for (const QString& name : QDir(images).entryList(QDir::Files))
        files.append(images + "/" + name);
    for (const QString& name : CNoteList::ListNoteFiles())
        files.append(name); // about the bytes of the notes file
    // Restarted here so that listing the files is charged to neither side.
    t.restart();
    const bool zipped = ZipDirectly(out.filePath("direct.zip"), files);
    const double directMs = Ms(t);

    std::printf("%8s %12s %12s %8s %14s %14s\n", "notes", "export ms", "libzip ms", "ratio", "export bytes",
                "libzip bytes");
    std::printf("%8d %12.1f %12.1f %8.2f %14lld %14lld\n", exported, exportMs, directMs,
                exportMs / std::max(directMs, 0.001), QFileInfo(out.filePath("export.wqe")).size(),
                zipped ? QFileInfo(out.filePath("direct.zip")).size() : -1LL);
    return 0;
}
