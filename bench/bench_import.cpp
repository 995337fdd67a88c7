// Importing an archive of 10,000 notes with attachments, against exporting
// the same notes, in one run: the import into a fresh data root (every note
// new) and the same archive again (every note replaced).
#include "notesdb/AuthorList.h"
#include "notesdb/ImportTypes.h"
#include "notesdb/NoteFileIndex.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "platform/AppPaths.h"
#include "support/BenchTimer.h"
#include "support/Generator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>

namespace
{
// What the application would hand the import: the database as loaded.
struct Database
{
    CAuthorList authors;
    CSourceList sources;
    CNoteFileIndex index;
    int maxNoteId = 1000;
    // Load leaves this at 1; only the note id is raised from what is read.
    int maxAuthorId = 1;

    // Authors are read first because the sources are loaded against them. The index is emptied
    // before it is refilled, so loading again does not double its entries.
    void Load()
    {
        authors.LoadFile("Data Files/Authors.dat");
        sources.LoadFile("Data Files/Sources.dat", authors);
        index.RemoveAll();
        for (const QString& path : CNoteList::ListNoteFiles())
        {
            CNoteList file;
            file.ReadNoteFile(path);
            for (int i = 0; i < file.GetCount(); ++i)
            {
                // Each note gets an entry of its own: a file holding three notes gives three
                // entries with the same path.
                CIdList ids;
                ids.AddTail(CIdList::Id(file.GetAt(i)->m_nId));
                index.Add(CNoteFileEntry(path, ids));
                // The starting value is a floor: ids 5 and 900 leave 1000, while 1001 and 1500
                // give 1500.
                maxNoteId = std::max(maxNoteId, file.GetAt(i)->m_nId);
            }
        }
    }
};

// Imports every note of the archive; the number imported and the time taken.
int ImportAll(const QString& archive, double& ms)
{
    // Loaded anew on each call and before the clock starts, so a second import sees the notes the
    // first one wrote, and loading is not timed.
    Database db;
    db.Load();
    const ImportDatabase database{db.sources, db.authors, db.index, db.maxNoteId, db.maxAuthorId};
    CNoteList imported;
    QElapsedTimer t;
    t.start();
    const int result =
        imported.ImportArchive(archive, database,
                               [](CNoteList& list, CNoteList&, const QString&, ImportChoice& choice)
                               {
                                   // Takes the whole list offered, with no user to ask.
                                   choice.chosen = list;
                                   return true;
                               });
    ms = Ms(t);
    return result;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QTemporaryDir source, target, out;
    BenchGenerator::Options options;
    options.notes = 10000;
    options.attachEvery = 10;
    BenchGenerator::WriteDataRoot(source.path(), options);
    BenchGenerator::WriteSources(options);
    // Loaded here for the authors that the export takes; each import loads its own.
    Database db;
    db.Load();
    CNoteList list;
    list.LoadAllNotes();

    // The archive lies outside both data roots, so it stays readable after the switch to the
    // target.
    const QString archive = out.filePath("export.wqe");
    QElapsedTimer t;
    t.start();
    const int exported = list.ExportNotes(archive, db.authors);
    const double exportMs = Ms(t);

    // Must come after the export and before the folders are made, since the paths below are
    // resolved against the root in use.
    BenchGenerator::UsePrivateFolders(target.path());
    QDir().mkpath(AppPaths::GetFullPath("Data Files/Notes"));
    QDir().mkpath(AppPaths::GetFullPath("Data Files/Images"));
    double freshMs = 0.0;
    double againMs = 0.0;
    // The order matters: the first call finds an empty root, the second finds the notes just
    // imported.
    const int fresh = ImportAll(archive, freshMs);
    const int again = ImportAll(archive, againMs);

    std::printf("%8s %12s %14s %8s %14s %8s %14s\n", "notes", "export ms", "import new ms", "ratio",
                "import again ms", "ratio", "archive bytes");
    // The floor of 0.001 ms avoids a division by zero; 300 ms against an export of 150 ms prints
    // 2.00.
    std::printf("%8d %12.1f %14.1f %8.2f %14.1f %8.2f %14lld\n", exported, exportMs, freshMs,
                freshMs / std::max(exportMs, 0.001), againMs, againMs / std::max(exportMs, 0.001),
                QFileInfo(archive).size());
    std::printf("imported %d new, %d again (target: each at most 3x the export)\n", fresh, again);
    // Only the counts decide the exit code: 10000 exported and 9999 imported again gives 1, while
    // a missed time target does not.
    return fresh == exported && again == exported ? 0 : 1;
}
