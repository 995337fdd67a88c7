// Start-up of the main program on one generated data root (with Sources.dat),
// once with an empty last viewed list and once with every note in it, each
// three times in a fresh process (the medians count). Prints the time until the window is idle (start-up done,
// the cards painted, the deferred relayout run), the longest wait of a 5 ms
// probe timer after that (what input would wait for while the card heights
// are refined), the time until every card height is exact, and the memory
// that having every note in view costs against the bytes of the note files.
//
//   bench_startup [notes]          (default 30,000)
#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "notesdb/NoteCardStack.h"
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
#include <clocale>
#include <cstdio>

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

// One start-up in this process; prints "idle-ms stall-ms refined-ms rss-kib".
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

    // While the heights are refined, a 5 ms probe shows how long input would wait.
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
    while (!view->AllCardHeightsExact() && refine.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    probe.stop();
    const double refinedMs = Ms(clock);
    if (!shot.isEmpty())
    {
        // Once every height is exact: the middle of the list and its end.
        view->OnVScroll(CNotesView::SB_THUMBTRACK, view->MaxScrollPos() / 2);
        view->OnVScroll(CNotesView::SB_THUMBPOSITION);
        QCoreApplication::processEvents();
        frame->grab().save(QString(shot).replace(QLatin1String(".png"), QLatin1String("-middle.png")));
        view->ScrollToBottom();
        QCoreApplication::processEvents();
        frame->grab().save(QString(shot).replace(QLatin1String(".png"), QLatin1String("-bottom.png")));
    }
    std::printf("RESULT %.1f %.1f %.1f %ld %d\n", idleMs, stall, refinedMs, RssKiB(),
                notesApp.m_CurrentNotes.GetCount());
    std::fflush(stdout);
    SetPrompts(nullptr);
    // The process ends without the exit work: nothing of it is measured.
    std::_Exit(0);
}

struct Figures
{
    double idleMs = -1, stallMs = -1, refinedMs = -1;
    long rssKiB = -1;
    int shown = -1;
};

// Three start-ups in fresh processes; each figure is the median of the three.
Figures RunStartUps(const QString& home)
{
    QList<double> idle, stall, refined, rss, shown;
    for (int i = 0; i < 3; ++i)
    {
        const QList<QByteArray> v = FreshProcess::Run(QStringLiteral("--child"), home).result;
        idle.append(v.value(0, "-1").toDouble());
        stall.append(v.value(1, "-1").toDouble());
        refined.append(v.value(2, "-1").toDouble());
        rss.append(v.value(3, "-1").toDouble());
        shown.append(v.value(4, "-1").toDouble());
    }
    Figures f;
    f.idleMs = FreshProcess::Median(idle);
    f.stallMs = FreshProcess::Median(stall);
    f.refinedMs = FreshProcess::Median(refined);
    f.rssKiB = long(FreshProcess::Median(rss));
    f.shown = int(FreshProcess::Median(shown));
    return f;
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
    BenchGenerator::WriteNotes(options);
    BenchGenerator::WriteSources(options);
    const qint64 bytes = BenchGenerator::NoteFileBytes();

    BenchGenerator::WriteLastViewList(options, 0);
    const Figures empty = RunStartUps(home.path());
    BenchGenerator::WriteLastViewList(options);
    const Figures full = RunStartUps(home.path());

    std::printf("%d notes, note files %.1f MiB\n\n", count, bytes / 1048576.0);
    std::printf("%-16s %8s %10s %12s %12s %10s\n", "last viewed", "shown", "idle ms", "max wait ms",
                "exact at ms", "RSS MiB");
    for (const auto& [name, f] : {std::pair{"empty", empty}, std::pair{"every note", full}})
        std::printf("%-16s %8d %10.1f %12.1f %12.1f %10.1f\n", name, f.shown, f.idleMs, f.stallMs,
                    f.refinedMs, f.rssKiB / 1024.0);
    const double ratio = full.idleMs / std::max(empty.idleMs, 0.001);
    const double memory = (full.rssKiB - empty.rssKiB) * 1024.0 / std::max<qint64>(bytes, 1);
    std::printf("\nstart-up, every note in view / empty list: %.2fx (bound 2.00x) %s\n", ratio,
                ratio <= 2.0 ? "holds" : "MISSED");
    std::printf("memory of every note in view / note file bytes: %.2fx (bound 2.00x) %s\n", memory,
                memory <= 2.0 ? "holds" : "MISSED");
    return 0;
}
