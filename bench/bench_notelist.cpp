// Loading, sorting and clearing the note list. Loading is set beside reading
// the same bytes; every sort beside building its keys and std::stable_sort on
// them, on clean notes, with one invalid date and with mixed category blocks
// (names that agree lower-cased in blocks that differ); Clear Current Notes
// beside destroying the same list once.
//
//   bench_notelist [--sizes 1000,10000,30000] [--sort-size 30000]
#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "notesdb/AuthorList.h"
#include "notesdb/NoteList.h"
#include "notesdb/NoteSort.h"
#include "support/BenchArgs.h"
#include "support/BenchTimer.h"
#include "support/Generator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

namespace
{

// The bytes are read whole and dropped unparsed, and a file that will not open is skipped; main
// divides the load time by this figure.
double ReadMs()
{
    QElapsedTimer t;
    t.start();
    for (const QString& path : CNoteList::ListNoteFiles())
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            f.readAll();
    }
    return Ms(t);
}

void MakeRoot(QTemporaryDir& dir, int notes)
{
    BenchGenerator::Options options;
    options.notes = notes;
    // The folders are switched first because the writers below take only the options and no path.
    // The caller must keep dir alive while it uses the notes, since QTemporaryDir deletes its
    // folder when destroyed.
    BenchGenerator::UsePrivateFolders(dir.path());
    BenchGenerator::WriteNotes(options);
    BenchGenerator::WriteSources(options);
    BenchGenerator::WriteLastViewList(options, 0);
}

// The bound of a sort: each note's key built once (the lower-cased citation
// or category names, and the date), then std::stable_sort.
double BoundMs(const CNoteList& list, int sortId)
{
    struct Key
    {
        QByteArray text;
        qint64 date;
        int index;
    };
    // The last two digits choose the key and the hundreds the direction: 702 and 802 both give 2,
    // the modified date. Key 3 compares citations, 4 categories, and 1 the creation date alone.
    const int key = sortId % 100;
    QElapsedTimer t;
    t.start();
    std::vector<Key> keys;
    keys.reserve(size_t(list.GetCount()));
    for (int i = 0; i < list.GetCount(); ++i)
    {
        const CNote& n = *list.GetAt(i);
        // The text stays empty for the date keys, so their comparison falls through to the date;
        // under citations and categories the creation date settles equal names.
        Key k{QByteArray(), (key == 2 ? n.m_dtModified : n.m_dtCreated).ToSeconds(), i};
        // Lower-casing makes names equal that differ only in case. A zero byte closes each of the
        // four category levels, so "ab" + "c" and "a" + "bc" stay different keys.
        if (key == 3)
            k.text = n.m_Source.m_strCitation.toLower().toUtf8();
        else if (key == 4)
            for (int level = 0; level < 4; ++level)
                k.text += n.m_Categories.LevelName(level).toLower().toUtf8() + '\0';
        keys.push_back(std::move(k));
    }
    const bool ascending = sortId < 800;
    std::stable_sort(keys.begin(), keys.end(),
                     [ascending](const Key& a, const Key& b)
                     {
                         // For descending order the operands trade places instead of the result
                         // being negated. Equal keys thus still compare false both ways, which
                         // std::stable_sort requires, and keep their list order in both
                         // directions.
                         const Key& x = ascending ? a : b;
                         const Key& y = ascending ? b : a;
                         const int c = x.text.compare(y.text);
                         return c != 0 ? c < 0 : x.date < y.date;
                     });
    return Ms(t);
}

void MixCategoryBlocks(CNoteList& list)
{
    // Every twentieth note spells its level-2 name in capitals: the same name
    // lower-cased, another block.
    for (int i = 0; i < list.GetCount(); i += 20)
    {
        // Levels count from 0 here, so 1 is the second level; a note without one is left as it is.
        CNoteCategories& c = list.GetAt(i)->m_Categories;
        if (CCategoryLevel* level = c.FindLevel(1))
            level->m_strName = level->m_strName.toUpper();
    }
}

// The best of a few runs: the machine is shared.
template <class F> double BestMs(F run, int runs = 3)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, run());
    return best;
}

void SortTable(const CNoteList& loaded)
{
    std::printf(
        "Sorting %d notes: Sort (with its re-read of Sources.dat), the ordering alone, and the bound;\n"
        "each the best of three runs\n",
        loaded.GetCount());
    std::printf("%-15s %6s %10s %11s %10s %8s %8s\n", "notes", "sort", "sort ms", "order ms", "bound ms",
                "ratio", "order");
    struct Variant
    {
        const char* name;
        void (*change)(CNoteList&);
    } variants[] = {
        {"clean", [](CNoteList&) {}},
        {"one bad date",
         [](CNoteList& l)
         {
             // The middle note loses both dates, so the bad one is met whether a sort goes by
             // creation or modification; the list must not be empty.
             CNote* n = l.GetAt(l.GetCount() / 2);
             n->m_dtCreated.SetStatus(OleDate::Invalid);
             n->m_dtModified.SetStatus(OleDate::Invalid);
         }},
        {"mixed blocks", MixCategoryBlocks},
    };
    double refreshMs = 0;
    for (const Variant& v : variants)
    {
        // Every variant starts from its own copy, or the bad date would still be there in the
        // mixed-blocks rows.
        CNoteList base = loaded;
        v.change(base);
        // The citations come from Sources.dat, as every sort gives them.
        refreshMs = BestMs(
            [&]
            {
                QElapsedTimer t;
                t.start();
                base.RefreshSources(CAuthorList());
                return Ms(t);
            });
        bool first = true;
        for (int sortId : {701, 702, 703, 704, 801, 802, 803, 804})
        {
            const double sortMs = BestMs(
                [&]
                {
                    // Copied before the clock starts, so that each run sorts the list in its
                    // original order and not one already sorted.
                    CNoteList copy = base;
                    QElapsedTimer t;
                    t.start();
                    copy.Sort(sortId, sortId, CAuthorList());
                    return Ms(t);
                });
            const double orderMs = BestMs(
                [&]
                {
                    // Each run orders its own copies of the notes, made before the clock starts,
                    // and base keeps its order for the next sort id.
                    std::vector<std::unique_ptr<CNote>> notes;
                    for (int i = 0; i < base.GetCount(); ++i)
                        notes.push_back(std::make_unique<CNote>(*base.GetAt(i)));
                    QElapsedTimer t;
                    t.start();
                    SortNotes(notes, sortId, sortId);
                    return Ms(t);
                });
            const double bound = BestMs([&] { return BoundMs(base, sortId); });
            std::printf("%-15s %6d %10.1f %11.1f %10.1f %7.2fx %7.2fx\n", first ? v.name : "", sortId, sortMs,
                        orderMs, bound, sortMs / std::max(bound, 0.001), orderMs / std::max(bound, 0.001));
            std::fflush(stdout);
            first = false;
        }
    }
    std::printf("  ratio: Sort over the bound; order: the ordering alone over the bound\n"
                "  of Sort, re-reading Sources.dat into the notes takes %.1f ms\n\n",
                refreshMs);
}

// The count is only printed: both lists load whatever the data root holds, so MakeRoot must have
// run with the same number.
void ClearTable(int notes)
{
    CNoteList once;
    once.LoadAllNotes();
    QElapsedTimer t;
    t.start();
    once.Clear();
    const double bound = Ms(t);

    CNotesApp app;
    CMainFrame frame;
    app.m_CurrentNotes.LoadAllNotes();
    t.restart();
    frame.OnClearCurrentNotes();
    const double clear = Ms(t);
    std::printf(
        "Clear Current Notes of %d notes: %.1f ms; destroying the same list once: %.1f ms; ratio %.2fx\n",
        notes, clear, bound, clear / std::max(bound, 0.001));
}
} // namespace

int main(int argc, char** argv)
{
    // The platform has to be set before QApplication is constructed, which picks its plugin then;
    // a display that is present is used.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList arguments = QCoreApplication::arguments();
    const std::vector<int> sizes =
        BenchArgs::Counts(arguments, QStringLiteral("sizes"), {1000, 10000, 30000});
    const int sortSize = BenchArgs::Count(arguments, QStringLiteral("sort-size"), 30000);

    std::printf("%8s %10s %10s %8s\n", "notes", "load ms", "read ms", "ratio");
    for (int size : sizes)
    {
        // A folder per size, deleted at the end of the pass, keeps the notes of one size out of
        // the next.
        QTemporaryDir dir;
        MakeRoot(dir, size);
        const double readMs = ReadMs();
        QElapsedTimer t;
        t.start();
        CNoteList list;
        list.LoadAllNotes();
        const double loadMs = Ms(t);
        std::printf("%8d %10.1f %10.1f %7.2fx\n", list.GetCount(), loadMs, readMs,
                    loadMs / std::max(readMs, 0.001));
        std::fflush(stdout);
    }
    std::printf("\n");

    QTemporaryDir dir;
    MakeRoot(dir, sortSize);
    {
        // The inner scope frees this list before ClearTable loads two of its own.
        CNoteList loaded;
        loaded.LoadAllNotes();
        SortTable(loaded);
    }
    ClearTable(sortSize);
    return 0;
}
