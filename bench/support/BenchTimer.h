#pragma once

#include <QElapsedTimer>

// Milliseconds since the timer started, with sub-millisecond resolution.
inline double Ms(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}
