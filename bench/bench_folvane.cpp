// The print/save program composing the notes of a print hand-off file of
// 10,000 generated notes: how soon its progress shows, its whole start-up
// until the document is composed, and how long its window went without
// answering input meanwhile. The print/save program always starts as a
// process of its own, so each side runs three times in a fresh process (the
// medians count): the same run's heap and page cache are not left to favour
// either side.
//
// Bounds in the same run: the start-up against a program that only reads the
// hand-off file, and the composition in slices (as the program runs) against
// the same composition in one go (as it ran before it answered input while
// composing). The longest wait for an answer is measured where an X display
// is at hand (run under xvfb-run): a thread of its own moves the pointer over
// the middle of the window (where the progress dialog sits) every few
// milliseconds through XTest, and the program notes when each move reaches
// one of its windows, all served by its one event loop. The time from the window's first showing to its first
// answer is the toolkit painting it for the first time; the longest time
// between that answer, the answers after it and the end of the composition
// is the longest the window did not answer while composing. Each run's
// longest counts; the bound holds for the median of five runs (the worst is
// printed too: on a loaded machine the scheduler alone leaves a window
// without the processor for tens of milliseconds).
//
//   bench_folvane [notes]          (default 10,000)
//
// With BENCH_SAVE_RTF set, the composed document is saved there as RTF, for
// comparing what a change leaves of it byte for byte.
#include "notesdb/AuthorList.h"
#include "notesdb/NoteList.h"
#include "platform/AppPaths.h"
#include "platform/richtext/RtfWriter.h"
#include "printing/PrintApp.h"
#include "printing/PrintDoc.h"
#include "printing/PrintNoteList.h"
#include "support/BenchTimer.h"
#include "support/FreshProcess.h"
#include "support/Generator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace
{
QString HandOffPath()
{
    return AppPaths::GetFullPath(QStringLiteral("Data Files/PrintPreview.rkf"));
}

// Reads the hand-off file and nothing else; prints "RESULT notes".
int ReadChild()
{
    CPrintNoteList notes;
    notes.ReadPrintPreviewFile(HandOffPath());
    std::printf("RESULT %d\n", notes.GetCount());
    std::fflush(stdout);
    std::_Exit(0);
}

// Moves the pointer one pixel to and fro over a point every few milliseconds,
// as a user's hand would, from a display connection of its own (defined at
// the end, where X11's names cannot meet Qt's).
class PointerProbe
{
public:
    PointerProbe();
    ~PointerProbe();
    bool Start(QPoint at);
    void Stop();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// When the program's windows were first shown and when pointer moves reached
// them, in milliseconds of the clock.
class AnswerLog : public QObject
{
public:
    explicit AnswerLog(const QElapsedTimer& clock) : m_clock(clock) {}

    double shown = -1;
    QList<double> moves;

    // From the window's first showing to the first move it answered: the
    // toolkit's first painting of the window and the hand-off file opened,
    // before any composing.
    double FirstAnswer() const
    {
        for (double t : moves)
            if (shown >= 0 && t >= shown)
                return t - shown;
        return -1;
    }

    // The longest time from the first move answered to end without another.
    double LongestSilence(double end) const
    {
        double last = -1, longest = 0;
        for (double t : moves)
        {
            if (shown < 0 || t < shown || t > end)
                continue;
            if (last >= 0)
                longest = std::max(longest, t - last);
            last = t;
        }
        return last < 0 ? -1 : std::max(longest, end - last);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && shown < 0 && receiver->isWindowType())
            shown = Ms(m_clock);
        else if (event->type() == QEvent::MouseMove && receiver->isWindowType())
            moves.append(Ms(m_clock));
        return false;
    }

private:
    const QElapsedTimer& m_clock;
};

enum class Compose
{
    Sliced, // as the program runs
    Whole,  // everything in one slice: the composition as it ran before
    Copy,   // sliced, then the toolkit copies the document
    Probe   // sliced, with the pointer moving over the window
};

// The print/save program's start-up until its document is composed; prints
// "RESULT notes progress-ms copy-ms longest-silence-ms first-answer-ms". With Copy, the
// composed document is then copied into an empty one by the toolkit itself:
// what building a document this size costs with no reading, parsing or
// composing at all.
int ComposeChild(int argc, char** argv, Compose mode)
{
    QElapsedTimer clock;
    clock.start();
    // As the program's own main() starts.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallowin"));
    QApplication::setOrganizationName(QStringLiteral("Brassfeld"));
    std::setlocale(LC_NUMERIC, "C");
    AnswerLog log(clock);
    PointerProbe probe;
    if (mode == Compose::Probe)
    {
        app.installEventFilter(&log);
        // The window is centred on the screen.
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen || !probe.Start(screen->geometry().center()))
        {
            std::printf("RESULT -1 -1 -1 -1 -1\n");
            std::fflush(stdout);
            std::_Exit(0);
        }
    }
    // The first time a progress dialog is seen on screen.
    double progressMs = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout,
                     [&]
                     {
                         for (QWidget* w : QApplication::topLevelWidgets())
                             if (progressMs < 0 && w->isVisible() && w->inherits("CSkinProgressDlg"))
                                 progressMs = Ms(clock);
                     });
    watch.start(1);
    CPrintApp printApp;
    if (mode == Compose::Whole)
        printApp.SetSliceMs(-1);
    const bool composed = printApp.InitInstance({});
    // The program's own event loop runs the composition, until it is done.
    QTimer done;
    QObject::connect(&done, &QTimer::timeout,
                     [&]
                     {
                         if (!printApp.IsComposing())
                             QApplication::quit();
                     });
    done.start(1);
    if (composed && printApp.IsComposing())
        QApplication::exec();
    done.stop();
    const double composedMs = Ms(clock);
    watch.stop();
    probe.Stop();
    const QTextDocument* document = printApp.GetDocument() ? printApp.GetDocument()->GetDocument() : nullptr;
    // Each note ends with a rule: counting them shows every note was composed.
    int rules = 0;
    if (composed && document)
        for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
            rules += b.text().startsWith(QLatin1String("____"));
    double copyMs = -1;
    if (mode == Compose::Copy && document)
    {
        const QTextDocumentFragment whole(document);
        QTextDocument into;
        QTextCursor cursor(&into);
        QElapsedTimer t;
        t.start();
        cursor.insertFragment(whole);
        copyMs = Ms(t);
    }
    const double silence = mode == Compose::Probe ? log.LongestSilence(composedMs) : -1;
    const double firstAnswer = mode == Compose::Probe ? log.FirstAnswer() : -1;
    std::printf("RESULT %d %.1f %.1f %.1f %.1f\n", rules, progressMs, copyMs, silence, firstAnswer);
    std::fflush(stdout);
    const QString saveTo = qEnvironmentVariable("BENCH_SAVE_TO");
    if (!saveTo.isEmpty() && document)
    {
        QFile out(saveTo);
        if (!out.open(QIODevice::WriteOnly) || out.write(RtfWriter::Write(*document)) < 0)
            std::printf("could not save %s\n", qPrintable(saveTo));
    }
    std::_Exit(0);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--read") == 0)
        return ReadChild();
    if (argc > 1 && qstrcmp(argv[1], "--compose") == 0)
        return ComposeChild(argc, argv, Compose::Sliced);
    if (argc > 1 && qstrcmp(argv[1], "--whole") == 0)
        return ComposeChild(argc, argv, Compose::Whole);
    if (argc > 1 && qstrcmp(argv[1], "--copy") == 0)
        return ComposeChild(argc, argv, Compose::Copy);
    if (argc > 1 && qstrcmp(argv[1], "--probe") == 0)
        return ComposeChild(argc, argv, Compose::Probe);

    QCoreApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int count = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10000;
    QTemporaryDir home;
    FreshProcess::PrepareHome(home);
    BenchGenerator::Options options;
    options.notes = count;
    BenchGenerator::WriteNotes(options);
    {
        CNoteList all;
        all.LoadAllNotes();
        all.WritePrintPreviewFile(HandOffPath(), CAuthorList());
    }

    QList<double> reads, composes, wholes, progress, copies;
    int readNotes = -1, composedNotes = -1, wholeNotes = -1;
    for (int i = 0; i < 3; ++i)
    {
        const FreshProcess::Outcome read = FreshProcess::Run(QStringLiteral("--read"), home.path());
        const FreshProcess::Outcome compose = FreshProcess::Run(QStringLiteral("--compose"), home.path());
        const FreshProcess::Outcome whole = FreshProcess::Run(QStringLiteral("--whole"), home.path());
        reads.append(read.ms);
        composes.append(compose.ms);
        wholes.append(whole.ms);
        readNotes = read.result.value(0, "-1").toInt();
        composedNotes = compose.result.value(0, "-1").toInt();
        wholeNotes = whole.result.value(0, "-1").toInt();
        progress.append(compose.result.value(1, "-1").toDouble());
        copies.append(
            FreshProcess::Run(QStringLiteral("--copy"), home.path()).result.value(2, "-1").toDouble());
    }
    // The window's answers are timed on a real display, where input arrives
    // as it does for a user.
    QList<double> silences, firstAnswers;
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
    {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        qputenv("QT_QPA_PLATFORM", "xcb");
        for (int i = 0; i < 5; ++i)
        {
            const FreshProcess::Outcome probe = FreshProcess::Run(QStringLiteral("--probe"), home.path());
            silences.append(probe.result.value(3, "-1").toDouble());
            firstAnswers.append(probe.result.value(4, "-1").toDouble());
        }
        if (platform.isEmpty())
            qunsetenv("QT_QPA_PLATFORM");
        else
            qputenv("QT_QPA_PLATFORM", platform);
    }
    // The saved document comes from a run of its own: saving is not timed.
    const QString saveTo = qEnvironmentVariable("BENCH_SAVE_RTF");
    if (!saveTo.isEmpty())
    {
        qputenv("BENCH_SAVE_TO", saveTo.toLocal8Bit());
        FreshProcess::Run(QStringLiteral("--compose"), home.path());
        qunsetenv("BENCH_SAVE_TO");
    }
    const double readMs = FreshProcess::Median(reads), composeMs = FreshProcess::Median(composes),
                 wholeMs = FreshProcess::Median(wholes), progressMs = FreshProcess::Median(progress),
                 copyMs = FreshProcess::Median(copies);
    std::printf("%d notes, hand-off %.1f MiB\n", count, QFileInfo(HandOffPath()).size() / 1048576.0);
    std::printf("reading the hand-off file: %.1f ms (%d notes read)\n", readMs, readNotes);
    std::printf("progress shown after %.1f ms; composed after %.1f ms (%d notes composed)\n", progressMs,
                composeMs, composedNotes);
    std::printf("composed in one go, as before: %.1f ms (%d notes composed)\n", wholeMs, wholeNotes);
    const double ratio = composeMs / std::max(readMs, 0.001);
    std::printf("\ncomposing / reading the hand-off file: %.2fx (bound 5.00x) %s\n", ratio,
                ratio <= 5.0 && composedNotes == count ? "holds" : "MISSED");
    const double sliced = composeMs / std::max(wholeMs, 0.001);
    std::printf("composing in slices / in one go: %.2fx (bound 1.10x) %s\n", sliced,
                sliced <= 1.10 && composedNotes == count ? "holds" : "MISSED");
    std::printf("the toolkit copying the composed document into an empty one: %.1f ms, %.2fx the reading\n",
                copyMs, copyMs / std::max(readMs, 0.001));
    std::printf("progress at once (within 1 s): %s\n",
                progressMs >= 0 && progressMs < 1000 ? "holds" : "MISSED");
    if (silences.isEmpty() || *std::min_element(silences.cbegin(), silences.cend()) < 0)
    {
        std::printf("window answering while composing: not measured (run under xvfb-run for an X display)\n");
        return 0;
    }
    std::printf("window first answered %.1f ms after it showed (median; its first painting and the hand-off "
                "file opened, before composing starts)\n",
                FreshProcess::Median(firstAnswers));
    const double worst = *std::max_element(silences.cbegin(), silences.cend());
    const double median = FreshProcess::Median(silences);
    std::printf(
        "longest the window then did not answer while composing: %.1f ms median, %.1f ms worst of %d runs "
        "(bound 100 ms) %s\n",
        median, worst, int(silences.size()), median <= 100.0 ? "holds" : "MISSED");
    return 0;
}

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

struct PointerProbe::Private
{
    Display* display = nullptr;
    std::thread thread;
    std::atomic<bool> stop = false;
};

PointerProbe::PointerProbe() : d(std::make_unique<Private>()) {}

PointerProbe::~PointerProbe()
{
    Stop();
}

bool PointerProbe::Start(QPoint at)
{
    d->display = XOpenDisplay(nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    if (!d->display || !XTestQueryExtension(d->display, &event, &error, &major, &minor))
        return false;
    d->thread = std::thread(
        [p = d.get(), at]
        {
            for (int i = 0; !p->stop; ++i)
            {
                XTestFakeMotionEvent(p->display, -1, at.x() + i % 2, at.y(), CurrentTime);
                XFlush(p->display);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    return true;
}

void PointerProbe::Stop()
{
    d->stop = true;
    if (d->thread.joinable())
        d->thread.join();
    if (d->display)
        XCloseDisplay(d->display);
    d->display = nullptr;
}
