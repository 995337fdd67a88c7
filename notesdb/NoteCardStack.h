#pragma once

#include "notesdb/NoteCardTypes.h"
#include "platform/Rect.h"

#include <QPoint>

class CNoteList;
class QPainter;

// The cards of a note list stacked one below the other: layout, placing
// (scrolling), drawing, the total height and the hit tests that select or
// hover the card under a point.
class CNoteCardStack
{
public:
    // The first card's top is minus the scroll position (a position of 0 or
    // less is used as it is); each further card starts where the previous
    // one's height ends. Texts not yet measured at this width and zoom are
    // measured together first.
    static void LayoutCards(CNoteList& list, const CRect& visible, int scrollPos, const CardContext& context);
    static void PositionCards(CNoteList& list, const CRect& visible, int scrollPos,
                              const CardContext& context);
    static void DrawCards(QPainter& painter, CNoteList& list, const CardContext& context);
    // The sum of the card heights; a card never laid out counts nothing.
    static int GetTotalHeight(const CNoteList& list);

    // Every card containing the point becomes selected and loses its new flag;
    // every other card is unselected. The id of the last card hit, -1 for none.
    static int SelectNoteAt(CNoteList& list, const QPoint& point);
    // The same for the hover flag.
    static int HoverNoteAt(CNoteList& list, const QPoint& point);
    static void ClearSelection(CNoteList& list);
    static void ClearHover(CNoteList& list);

private:
    static int FirstTop(int scrollPos) { return scrollPos > 0 ? -scrollPos : scrollPos; }
    static void MeasureMissing(CNoteList& list, const CRect& visible, const CardContext& context);
};
