/*
 * Starts the running binary again as a child with one argument, times it from outside and picks
 * its answer out of its standard output. PrepareHome creates the folders that Run only names in
 * the child's environment, so it belongs before the first Run. Median condenses the times of
 * several such runs.
 */
#include "support/FreshProcess.h"

#include "support/BenchTimer.h"
#include "support/Generator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>

namespace FreshProcess
{
void PrepareHome(QTemporaryDir& home)
{
    if (qEnvironmentVariableIsSet("BENCH_KEEP_HOME"))
    {
        home.setAutoRemove(false);
        std::printf("home: %s\n", qPrintable(home.path()));
    }
    BenchGenerator::UsePrivateFolders(home.path());
}

Outcome Run(const QString& argument, const QString& home)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
    env.insert(QStringLiteral("HOME"), home);
    if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {argument});
    // No time limit: a child that never ends blocks the caller.
    child.waitForFinished(-1);
    Outcome outcome;
    outcome.ms = Ms(clock);
    // Seven characters are the length of the prefix, so "RESULT 12 34" gives the fields 12 and 34.
    // A later RESULT line replaces an earlier one.
    for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
        if (line.startsWith("RESULT "))
            outcome.result = line.mid(7).split(' ');
    return outcome;
}

double Median(QList<double> values)
{
    // An even count gives the upper of the two middle values: 1, 2, 3, 4 gives 3.
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values[values.size() / 2];
}
} // namespace FreshProcess
