// Start-up and exit of the main program over a settings file swollen by keys
// that no program reads, beside one read of that file: reading its bytes, and
// reading and parsing them as the programs' settings reader does. An empty
// data root, so that the settings are all the work there is.
//
//   bench_settings_file [--megabytes 5,50] [--runs 2]
#include "mainwnd/NotesApp.h"
#include "platform/Profile.h"
#include "platform/SettingsFile.h"
#include "support/BenchArgs.h"
#include "support/BenchTimer.h"
#include "support/Generator.h"
#include "support/StartToIdle.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>

namespace
{
QString SettingsPath()
{
    return Profile::Open()->fileName();
}

// The settings of a program that ran before, then junk keys up to the size.
void WriteSettings(qint64 megabytes)
{
    Profile::Open()->clear();
    Profile::WriteProfileString(QStringLiteral("Options"), QStringLiteral("ProgVersion"),
                                QStringLiteral("1.34"));
    Profile::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("CheckForUpdates"), 0);
    Profile::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("GetEmail"), 0);
    Profile::WriteProfileInt(QStringLiteral("Options"), QStringLiteral("szRunOnce"), 0);
    QFile file(SettingsPath());
    if (!file.open(QIODevice::Append))
        return;
    QByteArray junk = "\n[Junk]\n";
    for (int i = 0; junk.size() < megabytes * 1024 * 1024; ++i)
        junk += "Key" + QByteArray::number(i) + "=a value nobody reads " + QByteArray::number(i * 7) + '\n';
    file.write(junk);
}

double ReadMs()
{
    QElapsedTimer t;
    t.start();
    QFile file(SettingsPath());
    if (file.open(QIODevice::ReadOnly))
        file.readAll();
    return Ms(t);
}

double ParseMs()
{
    QElapsedTimer t;
    t.start();
    QFile file(SettingsPath());
    QSettings::SettingsMap map;
    if (file.open(QIODevice::ReadOnly))
        SettingsFile::Read(file, map);
    return Ms(t);
}

struct Run
{
    double startMs = 0;
    double exitMs = 0;
};

Run StartAndExit()
{
    Run run;
    QElapsedTimer t;
    t.start();
    CNotesApp app;
    if (!StartToIdle(app))
        return run;
    run.startMs = Ms(t);
    t.restart();
    app.ExitInstance();
    run.exitMs = Ms(t);
    return run;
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
    const int runs =
        std::max(1, BenchArgs::Value(arguments, QStringLiteral("runs"), QStringLiteral("2")).toInt());
    QList<int> sizes;
    for (const QString& size :
         BenchArgs::Value(arguments, QStringLiteral("megabytes"), QStringLiteral("5,50")).split(u','))
        sizes.append(std::max(1, size.toInt()));

    std::printf("Start-up and exit over a settings file of junk keys, against one read of that file\n");
    std::printf("%6s %10s %10s %10s %10s %8s\n", "MB", "read ms", "parse ms", "start ms", "exit ms", "ratio");
    // One set of folders: Qt keeps the settings path it found first.
    QTemporaryDir dir;
    BenchGenerator::UsePrivateFolders(dir.path());
    for (int megabytes : sizes)
    {
        Run best;
        for (int i = 0; i < runs; ++i)
        {
            // Every start raises the id counters: the file is made again, as it was.
            WriteSettings(megabytes);
            const Run run = StartAndExit();
            if (i == 0 || run.startMs < best.startMs)
                best = run;
        }
        const double read = std::min(ReadMs(), ReadMs());
        const double parse = std::min(ParseMs(), ParseMs());
        std::printf("%6d %10.1f %10.1f %10.1f %10.1f %7.2fx\n", megabytes, read, parse, best.startMs,
                    best.exitMs, best.startMs / std::max(parse, 0.001));
        std::fflush(stdout);
    }
    std::printf("  read: the file's bytes; parse: read and parsed once by the settings reader\n"
                "  start: start-up to idle with an empty data root; exit: the settings saved at exit\n"
                "  ratio: start over parse\n");
    return 0;
}
