// Start-up of the main program on one generated data root (with Sources.dat)
// of notes as a working notebook has them (lists and formatting in a quarter
// of the paragraphs), once with an empty last viewed list and once with every
// note in it, each three times in a fresh process (the medians count). Prints
// the time until the window is idle (start-up done, the cards painted, the
// deferred relayout run), the longest wait of a 5 ms probe timer after that
// (what input would wait for while card heights are measured), the time and
// the CPU time of the whole process until it is quiet (nothing more to
// measure), its memory then against the bytes of the note files, and how
// many cards were measured exactly against those within a screen of the view.
//
//   bench_startup [notes]          (default 30,000)
#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "notesdb/NoteCardStack.h"
#include "notesdb/NoteList.h"
#include "resources/TwResources.h"
#include "support/BenchTimer.h"
#include "support/FreshProcess.h"
#include "support/Generator.h"
#include "widgets/QtPrompts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <sys/resource.h>

namespace
{
long RssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// User and system time of every thread of this process so far.
double CpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Counts the paints of the card view.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    int paints = 0;
};

// One start-up in this process; prints "idle-ms stall-ms quiet-ms rss-kib shown cpu-ms".
int RunChild(int argc, char** argv)
{
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallowin"));
    QApplication::setOrganizationName(QStringLiteral("Brassfeld"));
    std::setlocale(LC_NUMERIC, "C");
    InitTwResources();
    QtPrompts prompts;
    SetPrompts(&prompts);
    CNotesApp notesApp;
    PaintCounter counter;
    if (!notesApp.InitInstance({}))
        return 1;
    CMainFrame* frame = notesApp.MainFrame();
    CNotesView* view = frame->GetActiveView();
    view->installEventFilter(&counter);
    view->update();

    // Idle: the view painted, the deferred relayout done and a zero timer run.
    bool probed = false;
    while (!(probed && counter.paints > 0 && !frame->IsTimerPending(CMainFrame::TIMER_RECALC_CARDS)))
    {
        probed = false;
        QTimer::singleShot(0, [&] { probed = true; });
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QCoreApplication::sendPostedEvents();
        while (!probed)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    const double idleMs = Ms(clock);
    // For comparing what the user sees: the window as it stands once idle.
    const QString shot = qEnvironmentVariable("BENCH_SHOT");
    if (!shot.isEmpty())
        frame->grab().save(shot);

    // While heights are measured, a 5 ms probe shows how long input would wait.
    QElapsedTimer sinceTick;
    sinceTick.start();
    double stall = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout,
                     [&]
                     {
                         stall = std::max(stall, Ms(sinceTick) - 5.0);
                         sinceTick.restart();
                     });
    probe.start(5);
    QElapsedTimer refine;
    refine.start();
    while ((view->IsRefiningHeights() || frame->IsTimerPending(CMainFrame::TIMER_RECALC_CARDS)) &&
           refine.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    probe.stop();
    const double quietMs = Ms(clock);
    const double cpuMs = CpuMs();
    const long rss = RssKiB();
    // The cards measured exactly, against those within a screen of the view.
    const CNoteList& list = notesApp.m_CurrentNotes;
    const CCardStackHeights& heights = list.CardHeights();
    const CardContext context = view->MakeCardContext();
    const int screen = view->m_rcList.Height();
    int exact = 0, near = 0;
    for (int i = 0; i < list.GetCount() && heights.Count() == list.GetCount(); ++i)
    {
        exact += heights.IsExact(i) ? 1 : 0;
        const CRect card = CNoteCardStack::CardRect(list, i, view->m_nScrollPos, context);
        near += card.top <= 2 * screen && card.top + heights.HeightAt(i) >= -screen ? 1 : 0;
    }
    if (!shot.isEmpty() && notesApp.m_CurrentNotes.GetCount() > 0)
    {
        // Once quiet: the middle card of the list brought into view, and the end.
        view->m_nSelectedId = notesApp.m_CurrentNotes.GetAt(notesApp.m_CurrentNotes.GetCount() / 2)->m_nId;
        view->ScrollSelectedIntoView();
        while (view->IsRefiningHeights())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        QCoreApplication::processEvents();
        frame->grab().save(QString(shot).replace(QLatin1String(".png"), QLatin1String("-middle.png")));
        view->ScrollToBottom();
        while (view->IsRefiningHeights())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        QCoreApplication::processEvents();
        frame->grab().save(QString(shot).replace(QLatin1String(".png"), QLatin1String("-bottom.png")));
    }
    std::printf("RESULT %.1f %.1f %.1f %ld %d %.1f %d %d\n", idleMs, stall, quietMs, rss,
                notesApp.m_CurrentNotes.GetCount(), cpuMs, exact, near);
    std::fflush(stdout);
    SetPrompts(nullptr);
    // The process ends without the exit work: nothing of it is measured.
    std::_Exit(0);
}

struct Figures
{
    double idleMs = -1, stallMs = -1, quietMs = -1, cpuMs = -1;
    int exact = -1, near = -1;
    long rssKiB = -1;
    int shown = -1;
};

// Three start-ups in fresh processes; each figure is the median of the three.
Figures RunStartUps(const QString& home)
{
    QList<double> idle, stall, quiet, rss, shown, cpu, exact, near;
    for (int i = 0; i < 3; ++i)
    {
        const QList<QByteArray> v = FreshProcess::Run(QStringLiteral("--child"), home).result;
        idle.append(v.value(0, "-1").toDouble());
        stall.append(v.value(1, "-1").toDouble());
        quiet.append(v.value(2, "-1").toDouble());
        rss.append(v.value(3, "-1").toDouble());
        shown.append(v.value(4, "-1").toDouble());
        cpu.append(v.value(5, "-1").toDouble());
        exact.append(v.value(6, "-1").toDouble());
        near.append(v.value(7, "-1").toDouble());
    }
    Figures f;
    f.idleMs = FreshProcess::Median(idle);
    f.stallMs = FreshProcess::Median(stall);
    f.quietMs = FreshProcess::Median(quiet);
    f.cpuMs = FreshProcess::Median(cpu);
    f.exact = int(FreshProcess::Median(exact));
    f.near = int(FreshProcess::Median(near));
    f.rssKiB = long(FreshProcess::Median(rss));
    f.shown = int(FreshProcess::Median(shown));
    return f;
}

// The median length of the generated notes' plain texts, in characters.
int MedianCharacters(const BenchGenerator::Options& options)
{
    std::vector<int> lengths;
    for (int i = 0; i < options.notes; ++i)
    {
        QString rtf, plain;
        BenchGenerator::MakeRichBody(i, options.seed, rtf, plain);
        lengths.push_back(int(plain.size()));
    }
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    return lengths[lengths.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--child") == 0)
        return RunChild(argc, argv);

    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int count = argc > 1 ? std::max(10, std::atoi(argv[1])) : 30000;
    QTemporaryDir home;
    FreshProcess::PrepareHome(home);
    BenchGenerator::Options options;
    options.notes = count;
    options.rich = true;
    BenchGenerator::WriteNotes(options);
    BenchGenerator::WriteSources(options);
    const qint64 bytes = BenchGenerator::NoteFileBytes();

    BenchGenerator::WriteLastViewList(options, 0);
    const Figures empty = RunStartUps(home.path());
    BenchGenerator::WriteLastViewList(options);
    const Figures full = RunStartUps(home.path());

    std::printf("%d notes (median %d characters), note files %.1f MiB\n\n", count, MedianCharacters(options),
                bytes / 1048576.0);
    std::printf("%-12s %7s %9s %11s %10s %11s %9s\n", "last viewed", "shown", "idle ms", "max wait ms",
                "quiet ms", "CPU ms", "RSS MiB");
    for (const auto& [name, f] : {std::pair{"empty", empty}, std::pair{"every note", full}})
        std::printf("%-12s %7d %9.1f %11.1f %10.1f %11.1f %9.1f\n", name, f.shown, f.idleMs, f.stallMs,
                    f.quietMs, f.cpuMs, f.rssKiB / 1024.0);
    const auto verdict = [](bool holds) { return holds ? "holds" : "MISSED"; };
    const double ratio = full.idleMs / std::max(empty.idleMs, 0.001);
    const double cpu = full.cpuMs / std::max(empty.cpuMs, 0.001);
    const double memory = full.rssKiB * 1024.0 / std::max<qint64>(bytes, 1);
    const double added = (full.rssKiB - empty.rssKiB) * 1024.0 / std::max<qint64>(bytes, 1);
    std::printf("\nstart-up until idle, every note in view / empty list: %.2fx (bound 2.00x) %s\n", ratio,
                verdict(ratio <= 2.0));
    std::printf("CPU until quiet, every note in view / empty list: %.2fx (bound 3.00x) %s\n", cpu,
                verdict(cpu <= 3.0));
    std::printf("memory with every note in view / note file bytes: %.2fx (bound 2.00x) %s\n", memory,
                verdict(memory <= 2.0));
    std::printf("  (of it, what the notes in view add to the empty list's: %.2fx)\n", added);
    std::printf("cards measured exactly once quiet: %d of %d; within a screen of the view: %d (bound: no more "
                "than those) %s\n",
                full.exact, full.shown, full.near, verdict(full.exact <= full.near));
    return 0;
}
