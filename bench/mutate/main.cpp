// Feeds mutated inputs to the readers of RTF and of the data files, looking
// for inputs that crash them, trip a sanitizer, take too long, or make two
// readings disagree. Not a test and not run by CI: run it by hand, best in a
// build of its own with the sanitizers (the one scripts/test --sanitize uses):
//
//   BUILD_DIR=build-sanitize SANITIZE=ON scripts/build mutate_readers
//   export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ASAN_OPTIONS=detect_leaks=1
//   export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
//   build-sanitize/bench/mutate_readers --seed 1 --rtf 200000 --data 50000 2>mutate.err
//
// Every input is written to a file before it runs, and a crash, a sanitizer's
// report or a hang ends with the input's seed and index and the command that
// runs it again.
#include "mutate/Corpus.h"
#include "mutate/Mutator.h"
#include "mutate/Targets.h"
#include "support/Generator.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <pthread.h>
#include <thread>
#include <unistd.h>

extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace
{
const char kUsage[] =
    "usage: mutate_readers [--seed N] [--rtf N] [--data N] [--first I] [--target NAME]\n"
    "                      [--timeout SECONDS] [--work DIR] [--replay FILE]\n"
    "  --seed N        seed of every mutation (default 2112)\n"
    "  --rtf N         RTF inputs to run (default 1000)\n"
    "  --data N        data-file inputs to run, taken in turn by the seven data files (default 1000)\n"
    "  --first I       index of the first input of each kind (default 0)\n"
    "  --target NAME   only this target: rtf, note-file, sources, authors, last-view, export,\n"
    "                  print-preview, bib (an index makes the same input as in a run of all targets)\n"
    "  --timeout S     seconds of processor time an input may take before it counts as a hang\n"
    "                  (default 5)\n"
    "  --work DIR      folder for the data root and the inputs (default: a new temporary folder)\n"
    "  --replay FILE   run FILE once as an input of --target and stop\n";

// What runs now, for the reports of a crash or a hang: kept ready beforehand,
// so that a signal handler only has to write it out.
char g_current[1024] = "nothing yet\n";
std::atomic<bool> g_running{false};
// The input's start on the wall clock and on the clock of the processor time
// the reading thread takes: on a busy machine the first runs on while the
// reader waits its turn, so a hang is measured on the second.
std::atomic<qint64> g_startedMs{0};
std::atomic<qint64> g_startedCpuMs{0};
clockid_t g_readerClock = CLOCK_THREAD_CPUTIME_ID;

qint64 NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 CpuMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return qint64(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

void WriteCurrent()
{
    const char head[] = "\n==== mutate_readers: the input that was running: ";
    [[maybe_unused]] ssize_t n = write(STDERR_FILENO, head, sizeof head - 1);
    n = write(STDERR_FILENO, g_current, strlen(g_current));
}

void OnSignal(int signal)
{
    WriteCurrent();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A sanitizer's report names the input through its death callback; without a
// sanitizer, the fatal signals do.
void ReportFindingsWithTheInput()
{
    if (__sanitizer_set_death_callback)
        __sanitizer_set_death_callback(WriteCurrent);
    else
        for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
            std::signal(s, OnSignal);
    std::signal(SIGABRT, OnSignal);
}

// An input that takes more than the timeout of processor time, or ten times
// that on the wall clock (a reader waiting for nothing), is a finding: its
// report is written and the process aborted, so that the run stops there.
void StartWatchdog(int timeoutSeconds)
{
    pthread_getcpuclockid(pthread_self(), &g_readerClock);
    std::thread(
        [timeoutSeconds]
        {
            const qint64 limit = qint64(timeoutSeconds) * 1000;
            for (;;)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                if (!g_running)
                    continue;
                const qint64 cpu = CpuMs(g_readerClock) - g_startedCpuMs;
                const qint64 wall = NowMs() - g_startedMs;
                if (g_running && (cpu > limit || wall > 10 * limit))
                {
                    std::fprintf(stderr,
                                 "\n==== mutate_readers: HANG: %lld ms of processor time, %lld ms in all\n",
                                 qlonglong(cpu), qlonglong(wall));
                    std::abort();
                }
            }
        })
        .detach();
}

// Decoding warnings of broken pictures would drown what matters.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
    {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::abort();
    }
}

quint64 SplitMix(quint64 x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Each input's generator depends only on the seed, the target and the index,
// so any input can be made again on its own.
std::mt19937_64 InputGenerator(quint64 seed, Target target, qint64 index)
{
    return std::mt19937_64(SplitMix(SplitMix(seed) ^ SplitMix(quint64(target) << 40) ^ quint64(index)));
}

struct Options
{
    quint64 seed = 2112;
    qint64 rtf = 1000;
    qint64 data = 1000;
    qint64 first = 0;
    int timeout = 5;
    std::optional<Target> only;
    QString work;
    QString replay;
};

bool Parse(const QStringList& args, Options& o)
{
    for (qsizetype i = 1; i < args.size(); ++i)
    {
        const QString& a = args[i];
        const QString value = i + 1 < args.size() ? args[i + 1] : QString();
        bool ok = true;
        if (a == "--seed")
            o.seed = value.toULongLong(&ok);
        else if (a == "--rtf")
            o.rtf = value.toLongLong(&ok);
        else if (a == "--data")
            o.data = value.toLongLong(&ok);
        else if (a == "--first")
            o.first = value.toLongLong(&ok);
        else if (a == "--timeout")
            o.timeout = value.toInt(&ok);
        else if (a == "--work")
            o.work = value;
        else if (a == "--replay")
            o.replay = value;
        else if (a == "--target")
        {
            o.only = TargetNamed(value);
            ok = o.only.has_value();
        }
        else
            return false;
        if (!ok || value.isEmpty())
            return false;
        ++i;
    }
    return o.rtf >= 0 && o.data >= 0 && o.first >= 0 && o.timeout > 0 && (o.replay.isEmpty() || o.only);
}

struct Tally
{
    qint64 inputs = 0;
    qint64 disagreements = 0;
    qint64 slowestMs = -1;
    qint64 slowestIndex = -1;
};

class Run
{
public:
    Run(const Options& options, const Corpus& corpus, const QString& inputs)
        : m_options(options), m_corpus(corpus), m_inputs(inputs),
          m_rtfMutator(Mutator::Kind::Rtf, corpus.seeds.at(Target::Rtf)),
          m_dataMutator(Mutator::Kind::DataFile, corpus.dataFiles)
    {
    }

    // The input of that target and index, as every run with the seed makes it.
    QByteArray Make(Target target, qint64 index) const
    {
        std::mt19937_64 rng = InputGenerator(m_options.seed, target, index);
        const std::vector<QByteArray>& seeds = m_corpus.seeds.at(target);
        const QByteArray& seed = seeds[size_t(rng() % seeds.size())];
        return (target == Target::Rtf ? m_rtfMutator : m_dataMutator).Mutate(seed, rng);
    }

    // Writes the input where the target reads it and where a finding keeps it,
    // then runs it.
    void Feed(Target target, qint64 index, const QByteArray& input)
    {
        const QString kept = m_inputs + u'/' + QLatin1String(TargetName(target)) + QStringLiteral(".input");
        WriteInput(kept, input);
        if (target != Target::Rtf)
            WriteInput(TargetPath(target), input);
        std::snprintf(g_current, sizeof g_current,
                      "%s input %lld of seed %llu (%lld bytes), kept in %s\n"
                      "  again: mutate_readers --seed %llu --target %s --first %lld --%s 1\n"
                      "  or:    mutate_readers --target %s --replay %s\n",
                      TargetName(target), qlonglong(index), qulonglong(m_options.seed),
                      qlonglong(input.size()), qPrintable(kept), qulonglong(m_options.seed),
                      TargetName(target), qlonglong(index), target == Target::Rtf ? "rtf" : "data",
                      TargetName(target), qPrintable(kept));
        g_startedMs = NowMs();
        g_startedCpuMs = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        g_running = true;
        const QStringList disagreements = RunInput(target, input);
        g_running = false;
        const qint64 ms = CpuMs(CLOCK_THREAD_CPUTIME_ID) - g_startedCpuMs;
        Tally& tally = m_tallies[target];
        ++tally.inputs;
        if (ms > tally.slowestMs)
        {
            tally.slowestMs = ms;
            tally.slowestIndex = index;
        }
        if (disagreements.isEmpty())
            return;
        ++tally.disagreements;
        const QString finding =
            m_inputs + QStringLiteral("/%1-%2.finding").arg(TargetName(target)).arg(index);
        WriteInput(finding, input);
        std::printf("DISAGREEMENT: %s input %lld (kept in %s): %s\n", TargetName(target), qlonglong(index),
                    qPrintable(finding), qPrintable(disagreements.join(QStringLiteral("; "))));
        std::fflush(stdout);
    }

    const std::map<Target, Tally>& Tallies() const { return m_tallies; }

private:
    static void WriteInput(const QString& path, const QByteArray& input)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
        {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            std::exit(2);
        }
    }

    const Options& m_options;
    const Corpus& m_corpus;
    const QString m_inputs;
    const Mutator m_rtfMutator;
    const Mutator m_dataMutator;
    std::map<Target, Tally> m_tallies;
};

int Summarise(const Run& run, qint64 elapsedMs)
{
    qint64 disagreements = 0;
    std::printf("\n%-14s %10s %14s %24s\n", "target", "inputs", "disagreements", "slowest (cpu ms, index)");
    for (const auto& [target, tally] : run.Tallies())
    {
        std::printf("%-14s %10lld %14lld %16lld %7lld\n", TargetName(target), qlonglong(tally.inputs),
                    qlonglong(tally.disagreements), qlonglong(tally.slowestMs),
                    qlonglong(tally.slowestIndex));
        disagreements += tally.disagreements;
    }
    std::printf("%.1f s; %s\n", elapsedMs / 1000.0,
                disagreements ? "readings disagreed (see above)" : "nothing found");
    return disagreements ? 1 : 0;
}
} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    Options options;
    if (!Parse(arguments, options))
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The program's folders, the data root among them, lie in the work folder.
    QTemporaryDir temporary;
    const QString work = options.work.isEmpty() ? temporary.path() : QDir(options.work).absolutePath();
    const QString inputs = work + QStringLiteral("/inputs");
    QDir().mkpath(inputs);
    BenchGenerator::UsePrivateFolders(work);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    qInstallMessageHandler(QuietMessages);
    ReportFindingsWithTheInput();

    Corpus corpus;
    QString why;
    if (!corpus.Build(QStringLiteral(TW_SOURCE_DIR), why))
    {
        std::fprintf(stderr, "mutate_readers: %s\n", qPrintable(why));
        return 2;
    }
    Run run(options, corpus, inputs);
    StartWatchdog(options.timeout);

    if (!options.replay.isEmpty())
    {
        QFile file(options.replay);
        if (!file.open(QIODevice::ReadOnly))
        {
            std::fprintf(stderr, "mutate_readers: cannot read %s\n", qPrintable(options.replay));
            return 2;
        }
        run.Feed(*options.only, -1, file.readAll());
        return Summarise(run, 0);
    }

    std::printf("mutate_readers: seed %llu, corpus %s (%zu RTF and %zu data-file seeds), work folder %s\n",
                qulonglong(options.seed), corpus.Checksum().constData(), corpus.seeds.at(Target::Rtf).size(),
                corpus.dataFiles.size(), qPrintable(work));
    const bool rtf = !options.only || *options.only == Target::Rtf;
    const bool data = !options.only || *options.only != Target::Rtf;
    std::printf("running %lld RTF and %lld data-file inputs from index %lld%s%s, timeout %d s\n",
                qlonglong(rtf ? options.rtf : 0), qlonglong(data ? options.data : 0),
                qlonglong(options.first), options.only ? ", target " : "",
                options.only ? TargetName(*options.only) : "", options.timeout);
    std::fflush(stdout);
    QElapsedTimer clock;
    clock.start();
    const qint64 total = (rtf ? options.rtf : 0) + (data ? options.data : 0);
    qint64 done = 0;
    auto progress = [&]
    {
        if (++done % 10000 == 0)
        {
            std::printf("  %lld of %lld inputs, %.0f s\n", qlonglong(done), qlonglong(total),
                        clock.elapsed() / 1000.0);
            std::fflush(stdout);
        }
    };
    for (qint64 i = options.first; rtf && i < options.first + options.rtf; ++i, progress())
        run.Feed(Target::Rtf, i, run.Make(Target::Rtf, i));
    for (qint64 i = options.first; data && i < options.first + options.data; ++i, progress())
    {
        const Target target = options.only ? *options.only : kDataTargets[size_t(i) % kDataTargets.size()];
        run.Feed(target, i, run.Make(target, i));
    }
    return Summarise(run, clock.elapsed());
}
