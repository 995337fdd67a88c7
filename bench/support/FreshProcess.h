#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

// Benchmarks that measure a program's start-up run it as a fresh child process
// of their own binary, in a home of its own, and read its "RESULT ..." line.
namespace FreshProcess
{
// Makes home's data, config and runtime folders this process's own (as the
// children's); with BENCH_KEEP_HOME set, home stays after the run and its path
// is printed, for profiling by hand.
void PrepareHome(QTemporaryDir& home);

struct Outcome
{
    double ms = -1;           // from the start of the child until it ended
    QList<QByteArray> result; // the fields of its RESULT line
};

// Runs this program again with the one argument, its home's folders as the
// XDG folders and offscreen unless a platform is set.
Outcome Run(const QString& argument, const QString& home);

// The middle value, -1 for none.
double Median(QList<double> values);
} // namespace FreshProcess
