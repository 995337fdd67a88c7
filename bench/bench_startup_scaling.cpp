// Start-up of the main program until its window is idle with an empty last
// viewed list, beside reading every file of the same data root in this
// process (what `cat` does, without starting a program: this machine's cat is
// several times slower than that), at growing sizes; start-up with many
// distinct key words beside the same data without key words; and what the
// progress dialog costs of it. Each figure is the best of a few runs.
//
//   bench_startup_scaling [--sizes 1000,10000,30000,100000] [--keywords 30000] [--runs 2]
#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "platform/AppPaths.h"
#include "platform/Profile.h"
#include "support/BenchArgs.h"
#include "support/BenchTimer.h"
#include "support/Generator.h"
#include "support/StartToIdle.h"
#include "tools/SkinProgressDlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

namespace
{

// Reads every file of the data root in 1 MB pieces in this process.
double ReadMs()
{
    static QByteArray buffer(1 << 20, Qt::Uninitialized);
    QElapsedTimer t;
    t.start();
    for (const QString& path : BenchGenerator::DataFiles())
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        while (f.read(buffer.data(), buffer.size()) > 0)
        {
        }
    }
    return Ms(t);
}

// Paints of the progress dialog, bursts within a millisecond counted as one update.
class UpdateCounter : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
        {
            QWidget* window = static_cast<QWidget*>(watched)->window();
            if (qobject_cast<CSkinProgressDlg*>(window))
            {
                const double now = Ms(m_clock);
                if (m_times.empty() || now - m_times.back() > 1.0)
                    m_times.push_back(now);
            }
        }
        return false;
    }
    void Start()
    {
        m_times.clear();
        m_clock.start();
    }
    int Updates() const { return int(m_times.size()); }
    // The shortest time between two updates, the first (the dialog appearing) left out.
    double ShortestGap() const
    {
        double gap = -1;
        for (size_t i = 2; i < m_times.size(); ++i)
            gap = gap < 0 ? m_times[i] - m_times[i - 1] : std::min(gap, m_times[i] - m_times[i - 1]);
        return gap;
    }

private:
    QElapsedTimer m_clock;
    std::vector<double> m_times;
};

struct Startup
{
    double ms = 0;
    int notes = 0;
    int updates = 0;
    double shortestGap = -1;
};

// InitInstance, then events until the recalculation timer has run and the
// view has painted.
Startup StartUp(UpdateCounter& counter)
{
    // Not a first run: a first run would register and start the capture agent.
    Profile::Open()->clear();
    Profile::WriteProfileString(QStringLiteral("Options"), QStringLiteral("ProgVersion"),
                                QStringLiteral("1.34"));
    Profile::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("CheckForUpdates"), 0);
    Profile::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("GetEmail"), 0);

    Startup result;
    counter.Start();
    QElapsedTimer t;
    t.start();
    {
        CNotesApp app;
        if (!StartToIdle(app))
            return result;
        if (CNotesView* view = app.MainFrame()->GetActiveView())
            view->repaint();
        result.ms = Ms(t);
        result.notes = app.m_nTotalNotes;
        app.ExitInstance();
    }
    result.updates = counter.Updates();
    result.shortestGap = counter.ShortestGap();
    return result;
}

// The progress calls of loading the database, alone, on a visible dialog: the
// opening steps, then per file a range, a message and a step, and a step per note.
double ProgressAloneMs(int notes, int notesPerFile)
{
    QElapsedTimer t;
    t.start();
    CSkinProgressDlg dlg;
    dlg.CreateDlg(nullptr);
    dlg.SetRange(0, 20);
    dlg.ShowProgress(true);
    dlg.SetMessage(QStringLiteral("Loading Notes Information..."));
    for (int i = 0; i < 4; ++i)
        dlg.StepIt();
    dlg.SetMessage(QStringLiteral("Setting Global Info..."));
    for (int start = 0; start < notes; start += notesPerFile)
    {
        const int count = std::min(notesPerFile, notes - start);
        dlg.SetRange(0, count + 1);
        dlg.ShowProgress(true);
        dlg.SetMessage(QStringLiteral("Loading info:  *SRC%1.dat*")
                           .arg(1001 + start / notesPerFile, 10, 10, QChar(u'0')));
        dlg.StepIt();
        for (int i = 0; i < count; ++i)
            dlg.StepIt();
    }
    dlg.ShowProgress(false);
    return Ms(t);
}

struct Root
{
    QTemporaryDir dir;
    int notes = 0;
};

void MakeRoot(Root& root, BenchGenerator::Options options)
{
    BenchGenerator::UsePrivateFolders(root.dir.path());
    BenchGenerator::WriteNotes(options);
    BenchGenerator::WriteSources(options);
    BenchGenerator::WriteLastViewList(options, 0);
    root.notes = options.notes;
}

// The best of runs start-ups, by time.
Startup BestStartUp(UpdateCounter& counter, int runs)
{
    Startup best;
    for (int i = 0; i < runs; ++i)
    {
        const Startup s = StartUp(counter);
        if (i == 0 || s.ms < best.ms)
            best = s;
    }
    return best;
}

double BestReadMs()
{
    return std::min({ReadMs(), ReadMs(), ReadMs()});
}
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallowin"));
    std::setlocale(LC_NUMERIC, "C");
    const QStringList arguments = QCoreApplication::arguments();
    const std::vector<int> sizes =
        BenchArgs::Counts(arguments, QStringLiteral("sizes"), {1000, 10000, 30000});
    const int keyWordNotes = BenchArgs::Count(arguments, QStringLiteral("keywords"), 30000);
    const int runs =
        std::max(1, BenchArgs::Value(arguments, QStringLiteral("runs"), QStringLiteral("2")).toInt());
    UpdateCounter counter;
    qapp.installEventFilter(&counter);

    std::printf("Start-up to idle, empty last viewed list, against reading the same files\n");
    std::printf("%8s %10s %8s %8s %12s   %7s %12s %11s %6s\n", "notes", "start ms", "read ms", "ratio",
                "growth", "updates", "shortest gap", "progress ms", "share");
    double previous = 0;
    int previousNotes = 0;
    for (int size : sizes)
    {
        Root root;
        BenchGenerator::Options options;
        options.notes = size;
        MakeRoot(root, options);
        const double read = BestReadMs();
        const Startup s = BestStartUp(counter, runs);
        const double progress = std::min(ProgressAloneMs(size, options.notesPerFile),
                                         ProgressAloneMs(size, options.notesPerFile));
        char growth[32] = "";
        if (previous > 0)
            std::snprintf(growth, sizeof growth, "%.2fx/%.1fx", s.ms / previous,
                          double(size) / previousNotes);
        std::printf("%8d %10.1f %8.1f %7.2fx %12s   %7d %9.1f ms %11.1f %5.1f%%\n", s.notes, s.ms, read,
                    s.ms / std::max(read, 0.001), growth, s.updates, s.shortestGap, progress,
                    100.0 * progress / std::max(s.ms, 0.001));
        std::fflush(stdout);
        previous = s.ms;
        previousNotes = size;
    }
    std::printf("  read: every file of the data root read in this process\n"
                "  growth: start-up time over the previous row's / notes over the previous row's\n"
                "  updates, shortest gap: paints of the progress dialog during start-up\n"
                "  progress ms: the same progress calls alone on a visible dialog; share: of start-up\n\n");

    std::printf("Start-up of %d notes by their key words, against the same notes without key words\n",
                keyWordNotes);
    std::printf("%-30s %10s %8s %8s\n", "key words", "start ms", "read ms", "ratio");
    struct Variant
    {
        const char* name;
        int pool;
        int huge;
    } variants[] = {
        {"none", 0, 0}, {"50,000 distinct (3 a note)", 50000, 0}, {"12 notes of 99,999 bytes", 0, 12}};
    double none = 0;
    for (const Variant& v : variants)
    {
        Root root;
        BenchGenerator::Options options;
        options.notes = keyWordNotes;
        options.keyWordPool = v.pool;
        options.hugeKeyWordNotes = v.huge;
        MakeRoot(root, options);
        const double read = BestReadMs();
        const Startup s = BestStartUp(counter, runs);
        if (none == 0)
            none = s.ms;
        std::printf("%-30s %10.1f %8.1f %7.2fx\n", v.name, s.ms, read, s.ms / std::max(none, 0.001));
        std::fflush(stdout);
    }
    std::printf("  ratio: start-up over start-up without key words\n");
    return 0;
}
