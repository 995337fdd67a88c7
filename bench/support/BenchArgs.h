#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

// Options of the benchmarks, given as "--name value" pairs.
namespace BenchArgs
{
// The value after --name, or fallback when it is not given.
inline QString Value(const QStringList& arguments, const QString& name, const QString& fallback)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--") + name);
    return at >= 0 && at + 1 < arguments.size() ? arguments[at + 1] : fallback;
}

// A count of at least 10.
inline int Count(const QStringList& arguments, const QString& name, int fallback)
{
    return std::max(10, Value(arguments, name, QString::number(fallback)).toInt());
}

// Counts separated by commas, each at least 10.
inline std::vector<int> Counts(const QStringList& arguments, const QString& name,
                               const std::vector<int>& fallback)
{
    const QString value = Value(arguments, name, QString());
    if (value.isEmpty())
        return fallback;
    std::vector<int> counts;
    for (const QString& count : value.split(u','))
        counts.push_back(std::max(10, count.toInt()));
    return counts;
}
} // namespace BenchArgs
