// Loading and sorting the note list, against reading the same bytes and
// std::stable_sort on the same keys, at three sizes.
#include "notesdb/AuthorList.h"
#include "notesdb/NoteList.h"
#include "notesdb/NoteSort.h"
#include "support/Generator.h"
#include "support/BenchTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    std::printf("%8s %10s %10s %7s   %-6s %10s %12s\n", "notes", "load ms", "read ms", "ratio", "sort", "sort ms",
                "stable ms");
    for (int size : {1000, 10000, 30000})
    {
        QTemporaryDir dir;
        BenchGenerator::Options options;
        options.notes = size;
        BenchGenerator::WriteDataRoot(dir.path(), options);

        QElapsedTimer t;
        t.start();
        qint64 bytes = 0;
        for (const QString& path : CNoteList::ListNoteFiles())
        {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            bytes += f.readAll().size();
        }
        const double readMs = Ms(t);

        t.restart();
        CNoteList list;
        list.LoadAllNotes();
        const double loadMs = Ms(t);
        bool first = true;
        for (int sortId : {701, 702, 703, 704, 801, 802, 803, 804})
        {
            CNoteList copy = list;
            t.restart();
            copy.Sort(sortId, sortId, CAuthorList());
            const double sortMs = Ms(t);

            std::vector<std::pair<qint64, int>> keys;
            for (int i = 0; i < list.GetCount(); ++i)
                keys.emplace_back(list.GetAt(i)->m_dtCreated.ToSeconds(), i);
            t.restart();
            std::stable_sort(keys.begin(), keys.end());
            const double stableMs = Ms(t);
            if (first)
                std::printf("%8d %10.1f %10.1f %7.2f   %-6d %10.1f %12.2f\n", list.GetCount(), loadMs, readMs,
                            loadMs / std::max(readMs, 0.001), sortId, sortMs, stableMs);
            else
                std::printf("%8s %10s %10s %7s   %-6d %10.1f %12.2f\n", "", "", "", "", sortId, sortMs, stableMs);
            first = false;
        }
        Q_UNUSED(bytes);
    }
    return 0;
}
