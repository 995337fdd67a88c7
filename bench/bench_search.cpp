// Full-text search over 10,000 and 30,000 notes: a search that matches few
// notes and one that matches many, against a plain case-insensitive substring
// scan of the same notes' plain text (with and without reading the files).
#include "notesdb/NoteList.h"
#include "support/Generator.h"
#include "support/BenchTimer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>

namespace
{
// Reads every note file and scans its notes' plain text: the lower bound of a database search.
int ScanFiles(const QString& term, double& ms)
{
    QElapsedTimer t;
    t.start();
    int hits = 0;
    for (const QString& path : CNoteList::ListNoteFiles())
    {
        CNoteList file;
        file.ReadNoteFile(path);
        for (int i = 0; i < file.GetCount(); ++i)
            hits += file.GetAt(i)->m_strPlainText.contains(term, Qt::CaseInsensitive) ? 1 : 0;
    }
    ms = Ms(t);
    return hits;
}
} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // One note in a hundred holds "zygote"; "research" is in nearly every note.
    const QString few = QStringLiteral("zygote"), many = QStringLiteral("research");
    std::printf("%8s %-18s %8s %12s %12s %7s %12s %12s %7s\n", "notes", "query", "matches", "db search ms",
                "read+scan ms", "ratio", "filter ms", "scan ms", "ratio");
    for (int size : {10000, 30000})
    {
        QTemporaryDir dir;
        BenchGenerator::Options options;
        options.notes = size;
        BenchGenerator::WriteDataRoot(dir.path(), options);
        CNoteList loaded;
        loaded.LoadAllNotes();
        for (const QString& query : {few, many})
        {
            double scanFilesMs = 0;
            ScanFiles(query, scanFilesMs);

            QElapsedTimer t;
            t.start();
            CNoteList result;
            result.ParseSearchString(query, false);
            result.SearchAllNoteFiles();
            const double dbMs = Ms(t);

            t.restart();
            int scanHits = 0;
            for (int i = 0; i < loaded.GetCount(); ++i)
                scanHits += loaded.GetAt(i)->m_strPlainText.contains(query, Qt::CaseInsensitive) ? 1 : 0;
            const double scanMs = Ms(t);

            CNoteList list = loaded;
            t.restart();
            list.ParseSearchString(query, false);
            list.FilterBySearch();
            const double filterMs = Ms(t);

            std::printf("%8d %-18s %8d %12.1f %12.1f %7.2f %12.1f %12.2f %7.2f\n", size, qPrintable(query),
                        result.GetCount(), dbMs, scanFilesMs, dbMs / std::max(scanFilesMs, 0.001), filterMs,
                        scanMs, filterMs / std::max(scanMs, 0.001));
            Q_UNUSED(scanHits);
        }
    }
    return 0;
}
