#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Writes an endlessly looping GIF89a. Every frame is an 8-bit indexed image of
// the same size whose colour table is the global one (the first frame's).
bool WriteAnimatedGif(const QString& path, const QList<QImage>& frames, int delayCentiseconds);
