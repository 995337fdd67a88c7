#pragma once

#include "notesdb/NoteText.h"
#include "platform/Rect.h"

#include <QColor>
#include <QList>
#include <QString>

class CNote;
class QPainter;

// The text of the cards: measuring a note body for the layout and keeping,
// laying out and painting each visible card's parsed document (the note's
// card control). The card view installs the rich-text implementation; tests
// install fixed metrics.
class ICardBodies
{
public:
    virtual ~ICardBodies() = default;

    // Height in pixels of the RTF, its font sizes times the zoom, laid out at
    // the width, plus one blank line of the small measuring font.
    virtual int MeasureTextHeight(int width, const QString& rtf, double zoom) = 0;
    // The same for many texts; heights gets one value per text.
    virtual void MeasureTextHeights(int width, double zoom, const QList<QString>& rtfs, QList<int>& heights)
    {
        heights.clear();
        heights.reserve(rtfs.size());
        for (const QString& rtf : rtfs)
            heights.append(MeasureTextHeight(width, rtf, zoom));
    }

    // The note's card control holds the RTF at the zoom laid out at the width;
    // it is created when missing and parsed again only when text or zoom changed.
    virtual void StreamIn(CNote& note, const CNoteText& rtf, double zoom, int width) = 0;
    // The height (as MeasureTextHeight gives it) of the note's card control
    // as last streamed in; -1 when it has none. Only where MeasuresCardControls.
    virtual bool MeasuresCardControls() const { return false; }
    virtual int LoadedHeight(const CNote&) const { return -1; }
    // Paints the card control into the text rectangle over the background.
    virtual void Paint(QPainter& painter, const CNote& note, const CRect& textRect,
                       const QColor& background) = 0;
};
