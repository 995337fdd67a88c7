#pragma once

#include "platform/richtext/RtfTypes.h"

#include <QImage>
#include <QSizeF>
#include <QString>

// What the parser hands on while it reads: runs of text in one character state,
// pictures and paragraph ends. The tables are complete before the first text.
class RtfSink
{
public:
    virtual ~RtfSink() = default;
    virtual void AddText(const QString& text, const RtfCharState& state) = 0;
    // image is null when the parser was told not to decode pictures; key names the
    // picture's data, so equal pictures share one name.
    virtual void AddImage(const QImage& image, const QSizeF& sizePixels, const QString& key,
                          const RtfCharState& state) = 0;
    // A \par (or \row, \page, \sect): para holds the paragraph's properties, mark the
    // character state at its paragraph mark.
    virtual void EndParagraph(const RtfParaState& para, const RtfCharState& mark) = 0;
    // The end of the input; para and mark describe the unterminated last paragraph.
    virtual void Finish(const RtfParaState& para, const RtfCharState& mark) = 0;
};
