// The source browser's list over 5,000 sources with authors: opening it
// (reading Sources.dat, sorting, laying out, the first paint), laying the
// list out again, and scroll steps with their repaint, beside formatting the
// same citations, which every layout must do at least once.
#include "mainwnd/NotesApp.h"
#include "notesdb/SourceList.h"
#include "panels/SourcesListWnd.h"
#include "panels/ViewSourcesDlg.h"
#include "support/BenchArgs.h"
#include "support/BenchTimer.h"
#include "support/Generator.h"

#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

namespace
{
// WriteSources saves to this relative path and main loads from it again; main passes its temporary
// folder to UsePrivateFolders before either happens.
const QString kSourcesFile = QStringLiteral("Data Files/Sources.dat");

// Sources of every type and several styles, each with one to three of 200
// authors and titles long enough to wrap in the list.
bool WriteSources(CNotesApp& app, int count)
{
    static const char* const kWords[] = {"River",  "Trade",  "Membranes", "Grammar", "Novel",  "Quantum",
                                         "Fields", "Empire", "Chemists",  "Early",   "Modern", "Proteins"};
    // Authors 1 to 200 go in first, since the sources refer to them only by id and SaveFile is
    // handed the same author list.
    for (int id = 1; id <= 200; ++id)
    {
        CAuthor author;
        author.m_nId = id;
        author.m_strFirst = QStringLiteral("Anne%1").arg(id);
        author.m_strMiddleInitial = QStringLiteral("B");
        author.m_strLast = QStringLiteral("Author%1").arg(id);
        app.m_Authors.AddAuthor(author);
    }
    CSourceList sources;
    for (int i = 0; i < count; ++i)
    {
        CSource source;
        // Ids run on from 1001 without gaps, so main can open the dialog on 1001 + count / 2: with
        // 5,000 sources that is 3501, the source of i = 2500.
        source.m_nId = 1001 + i;
        source.m_strGuidKey = QStringLiteral("{B%1}").arg(i);
        source.m_nType = SourceBook + i % 7;
        // As 14 is a multiple of 7, a style always meets the same type: styles 2 and 9 both go
        // with SourceBook + 2. The mix holds 14 pairs, not 98.
        source.m_nStyle = i % 14;
        QString title;
        // Six to ten words a title. Steps of 7 through 12 words repeat none within a title: i = 0
        // takes indexes 0, 7, 2, 9, 4 and 11.
        for (int w = 0; w < 6 + i % 5; ++w)
            title += QString::fromLatin1(kWords[(i + w * 7) % 12]) + u' ';
        source.m_Fields.SetAt(FieldTitle, title.trimmed() + QStringLiteral(", Volume %1").arg(i));
        source.m_Fields.SetAt(FieldPublication, QStringLiteral("University Press of the North"));
        source.m_Fields.SetAt(3, QStringLiteral("Northtown"));
        source.m_Fields.SetAt(4, QString::number(1 + i % 30));
        source.m_bDateValid = true;
        // Days stop at 28 so that the date exists in every month, February included.
        source.m_Date = OleDate(1950 + i % 70, 1 + i % 12, 1 + i % 28, 0, 0, 0);
        // For i = 200 this gives three authors, 1, 2 and 3, because 600 % 200 is 0. The ids within
        // one source are always distinct.
        for (int a = 0; a <= i % 3; ++a)
            source.m_AuthorIds.AddTail(CIdList::Id(1 + (i * 3 + a) % 200));
        sources.AddSource(source);
    }
    return sources.SaveFile(kSourcesFile, app.m_Authors);
}

// Sorts its own copy, so the caller's vector keeps its order; v must not be empty. The 300 scroll
// steps with share 0.95 give index 285, and the cap keeps a share of 1 inside the vector.
double Percentile(std::vector<double> v, double share)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(double(v.size()) * share))];
}

double Median(std::vector<double> v)
{
    return Percentile(std::move(v), 0.5);
}
} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come before
    // it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    BenchGenerator::UsePrivateFolders(home.path());
    QApplication qapp(argc, argv);
    // Comes after QApplication, which on Unix takes the locale from the environment; printf then
    // writes decimal points whatever the user's language.
    std::setlocale(LC_NUMERIC, "C");
    const int count = BenchArgs::Count(QApplication::arguments(), QStringLiteral("sources"), 5000);

    CNotesApp app;
    if (!WriteSources(app, count))
    {
        std::fprintf(stderr, "could not write the sources\n");
        return 1;
    }
    CSourceList loaded;
    loaded.LoadFile(kSourcesFile, app.m_Authors);

    constexpr int kRuns = 5;
    constexpr int kSteps = 60;
    std::vector<double> formats, layouts, opens, dialogs, steps;
    double worstStep = 0;
    int total = 0;
    for (int run = 0; run < kRuns; ++run)
    {
        // A fresh copy for each run, so that citations formatted in one run cannot shorten the
        // next.
        CSourceList copy = loaded;
        QElapsedTimer t;
        t.start();
        copy.FormatAll(app.m_Authors);
        formats.push_back(Ms(t));

        t.restart();
        copy.LayoutList(0, 0, 760, 450, 0, CSourcesListWnd::kTextHeight, &app.m_Authors);
        layouts.push_back(Ms(t));
        total = copy.GetTotalHeight();

        // The widgets are built before the timer restarts and are not part of the opening time.
        // The placeholder is declared after its parent and so destroyed before it, as a child on
        // the stack must be.
        QWidget parent;
        parent.resize(800, 500);
        QWidget placeholder(&parent);
        placeholder.setGeometry(10, 10, 780, 480);
        CSourcesListWnd list;
        t.restart();
        list.Create(&placeholder, &parent);
        // The size is read after Create, and render paints at once into the pixmap, so the first
        // paint is timed without an event loop.
        QPixmap frame(list.size());
        list.render(&frame);
        opens.push_back(Ms(t));

        t.restart();
        {
            CViewSourcesDlg dialog(nullptr, 1001 + count / 2, true);
            dialog.OnInitDialog();
            dialog.show();
            QPixmap shown(dialog.size());
            dialog.render(&shown);
            // Taken inside the block, before the dialog's destructor runs, so closing it is not
            // counted.
            dialogs.push_back(Ms(t));
        }

        for (int step = 0; step < kSteps; ++step)
        {
            t.restart();
            // Fifteen steps one way, then five back: the 60 steps of a run make a net 30 in the
            // first direction while also timing the reversals.
            list.ScrollByWheel(step % 20 < 15);
            list.render(&frame);
            const double ms = Ms(t);
            steps.push_back(ms);
            worstStep = std::max(worstStep, ms);
        }
    }
    const double format = Median(formats), layout = Median(layouts), open = Median(opens),
                 dialog = Median(dialogs), step = Median(steps);
    std::printf("%d sources, %d authors, list %d pixels high\n", count, app.m_Authors.GetCount(), total);
    std::printf("%-34s %10s %10s\n", "median", "ms", "x format");
    std::printf("%-34s %10.2f %10s\n", "format the citations", format, "1.00");
    std::printf("%-34s %10.2f %10.1f\n", "lay the list out", layout, layout / std::max(format, 0.001));
    std::printf("%-34s %10.2f %10.1f\n", "open the list and paint it", open, open / std::max(format, 0.001));
    std::printf("%-34s %10.2f %10.1f\n", "open the dialog on a source", dialog,
                dialog / std::max(format, 0.001));
    std::printf("%-34s %10.2f %10s\n", "scroll step with repaint", step, "");
    const double p95 = Percentile(steps, 0.95);
    std::printf("%-34s %10.2f %10s\n", "scroll step, 95th percentile", p95, "");
    std::printf("%-34s %10.2f %10s\n", "slowest scroll step", worstStep, "");
    // The slower of the two median openings must keep the first limit, but one slow step out of
    // all runs is enough to miss the second. A miss changes only this text, not the exit code.
    std::printf("\nopens within 200 ms: %s; scroll steps within 16 ms: %s\n",
                std::max(open, dialog) <= 200 ? "holds" : "MISSED", worstStep <= 16 ? "holds" : "MISSED");
    return 0;
}
