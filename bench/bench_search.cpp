// Full-text search over 10,000 and 30,000 notes: a search that matches few
// notes and one that matches many, against a plain case-insensitive substring
// scan of the same notes' plain text (with and without reading the files),
// and the whole-database search until the card view shows its first screen
// of hits against a raw read and case-folded scan of the note files' bytes.
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "notesdb/NoteList.h"
#include "support/BenchTimer.h"
#include "support/Generator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <vector>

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
            hits += file.GetAt(i)->m_strPlainText.ToString().contains(term, Qt::CaseInsensitive) ? 1 : 0;
    }
    ms = Ms(t);
    return hits;
}

// The bytes of every note file read and scanned, folded to lower case.
int RawScan(const QString& term, double& ms)
{
    QElapsedTimer t;
    t.start();
    const QByteArray needle = term.toLower().toUtf8();
    int hits = 0;
    for (const QString& path : CNoteList::ListNoteFiles())
    {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            hits += file.readAll().toLower().count(needle);
    }
    ms = Ms(t);
    return hits;
}

// The database search into the current list, until the view has painted the
// first screen of hits.
double FirstScreen(CNotesApp& app, CNotesView& view, const QString& query, int& found)
{
    QImage frame(view.size(), QImage::Format_RGB32);
    QElapsedTimer t;
    t.start();
    app.m_CurrentNotes.Clear();
    app.m_CurrentNotes.ParseSearchString(query, false);
    app.m_CurrentNotes.SearchAllNoteFiles();
    view.ScrollToTop();
    view.RecalcLayout(false);
    QPainter painter(&frame);
    view.OnDraw(painter);
    found = app.m_CurrentNotes.GetCount();
    return Ms(t);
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
    std::vector<std::pair<int, std::pair<double, double>>> screens;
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
                scanHits +=
                    loaded.GetAt(i)->m_strPlainText.ToString().contains(query, Qt::CaseInsensitive) ? 1 : 0;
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
        // The common word through the card view.
        double rawMs = 0;
        RawScan(many, rawMs);
        CNotesApp notesApp;
        LoadSkinBitmaps(notesApp.m_SkinBitmaps);
        CNotesView view;
        view.resize(1000 + view.m_nScrollBarWidth, 800);
        int found = 0;
        const double screenMs = FirstScreen(notesApp, view, many, found);
        std::printf("%8d %-18s %8d first screen %10.1f ms, raw read+scan %8.1f ms, ratio %.2f\n", size,
                    qPrintable(many), found, screenMs, rawMs, screenMs / std::max(rawMs, 0.001));
        screens.push_back({size, {screenMs, rawMs}});
        notesApp.m_CurrentNotes.Clear();
    }
    for (const auto& [size, figures] : screens)
        if (size == 30000)
        {
            const double ratio = figures.first / std::max(figures.second, 0.001);
            std::printf(
                "\nwhole-database search for a common word at 30,000 notes, first screen / raw read+scan: "
                "%.2fx (bound 5.00x) %s\n",
                ratio, ratio <= 5.0 ? "holds" : "MISSED");
        }
    return 0;
}
