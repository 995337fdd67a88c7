#pragma once

#include "notesdb/NoteCardTypes.h"
#include "notesdb/NoteText.h"
#include "platform/Rect.h"

#include <QString>

class CNote;
class QPainter;

// One note's card: measuring its text, laying it out, moving it and drawing
// it, in view coordinates. The note keeps the results in its card rectangles,
// card height, visible flag and card control.
class CNoteCard
{
public:
    // The RTF the card shows: the search-highlighted copy when there is one.
    static CNoteText ShownRtf(const CNote& note);
    // The width the card text is measured and laid out at.
    static int TextWidth(const CRect& visible) { return visible.Width() - 85; }
    // The height of the note's shown text at the width: from the height cache
    // when it knows it, else measured (and stored).
    static int MeasureTextHeight(const CNote& note, int width, const CardContext& context);

    // The same, parsing the text into the note's card control (which the
    // card shows next) instead of a scratch document; -1 when the card bodies
    // cannot tell the height of what they loaded.
    static int MeasureInCardControl(CNote& note, int width, const CardContext& context);

    static void LayoutCard(CNote& note, const CRect& visible, int top, const CardContext& context);
    // The same placement at a new top, keeping every measured height.
    static void PositionCard(CNote& note, const CRect& visible, int top, const CardContext& context);
    static void DrawCard(QPainter& painter, CNote& note, const CardContext& context);

    // Colours of the card, 0x00BBGGRR.
    static constexpr unsigned kCardBackground = 0x999966;
    static constexpr unsigned kStateNormal = 0xFFFFFF;
    static constexpr unsigned kStateHover = 0xC0C0C0;
    static constexpr unsigned kStateSelected = 0xFFECD6;
    static constexpr unsigned kNewFrame = 0x32FFFF;

    // The card's state (CardSkin::State): selected wins over hovered.
    static int StateOf(const CNote& note);

private:
    // Divider, card height, visible flag and the card control, once the card is placed.
    static void FinishPlacing(CNote& note, const CRect& visible, const CardContext& context);
    static void PlaceCorners(CNote& note, const CardSkin& skin);
    static void DrawDivider(QPainter& painter, const CNote& note, const CardSkin& skin);
    static void DrawNewMarker(QPainter& painter, const CNote& note, const CardSkin& skin);
};
