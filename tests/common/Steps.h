#pragma once

#include <QEventLoop>
#include <QString>
#include <QTimer>
#include <functional>
#include <utility>
#include <vector>

namespace TestSupport
{
// Steps that go on while modal dialogs run: each is retried on a timer until it
// returns true, then the next one starts.
class Steps
{
public:
    void Add(const char* name, std::function<bool()> step) { m_Steps.push_back({name, std::move(step)}); }

    // The name of the step that did not finish in time; empty when all did.
    // On time-out, abort closes what a step left open, so that the run returns.
    QString Run(int limitMs, const std::function<void()>& abort)
    {
        size_t next = 0;
        QEventLoop loop;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout,
                         [&]
                         {
                             if (next < m_Steps.size() && m_Steps[next].second())
                                 ++next;
                             if (next == m_Steps.size())
                                 loop.quit();
                         });
        QTimer::singleShot(limitMs, &loop,
                           [&]
                           {
                               tick.stop();
                               abort();
                               loop.quit();
                           });
        tick.start(25);
        loop.exec();
        tick.stop();
        return next < m_Steps.size() ? QString::fromLatin1(m_Steps[next].first) : QString();
    }

private:
    std::vector<std::pair<const char*, std::function<bool()>>> m_Steps;
};
} // namespace TestSupport
