#pragma once

#include "notesdb/NoteCardTypes.h"
#include "platform/Rect.h"

#include <QDeadlineTimer>
#include <QList>
#include <QPoint>

class CNote;
class CNoteList;
class QPainter;

// The cards of a note list stacked one below the other: layout, placing
// (scrolling), drawing, the total height and the hit tests that select or
// hover the card under a point.
//
// The list keeps running totals of its card heights (CCardStackHeights), so
// placing and drawing cost what the view shows, not what the list holds. A
// short list is laid out whole and measured exactly at once; in a longer one
// only the cards in view are laid out, the others count with an estimate
// that Refine replaces by the exact height a little at a time.
class CNoteCardStack
{
public:
    // Lists of up to this many cards are laid out whole, every height exact.
    static constexpr int kLayOutWholeUpTo = 64;

    // The first card's top is minus the scroll position (a position of 0 or
    // less is used as it is); each further card starts where the previous
    // one's height ends. Full layout measures the cards placed again (from
    // the height cache where it knows them); placing only moves them.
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

    // The card rectangle of the note at index in view coordinates: where it
    // was placed, or where the running totals put it.
    static CRect CardRect(const CNoteList& list, int index, int scrollPos, const CardContext& context);
    // Measures the cards [from, to) exactly now (the totals follow).
    static void MakeExact(CNoteList& list, int from, int to, const CRect& visible,
                          const CardContext& context);

    // True when every card height of the list is exact for the last layout.
    static bool AllExact(const CNoteList& list);
    struct Refined
    {
        int cards = 0;         // heights made exact
        int shiftAbove = 0;    // how much the cards above the view grew
        QList<int> unmeasured; // positions of cards whose text height is not known yet
    };
    // Replaces estimates by exact heights until the deadline, for cards whose
    // text height the height cache knows; up to maxUnmeasured positions of
    // cards whose text still has to be measured are handed back.
    static Refined Refine(CNoteList& list, const CRect& visible, const CardContext& context,
                          const QDeadlineTimer& deadline, int maxUnmeasured);
    // A card's height before it is measured: from its last layout, scaled to
    // the new width, or from the length of its text.
    static int EstimateCardHeight(const CNote& note, const CRect& visible, const CardContext& context);

private:
    static int Offset(int scrollPos) { return scrollPos > 0 ? scrollPos : -scrollPos; }
    static void Place(CNoteList& list, const CRect& visible, int scrollPos, const CardContext& context,
                      bool positionOnly);
    // Brings the running totals up to date with the list and the layout.
    static void Sync(CNoteList& list, const CRect& visible, const CardContext& context);
    static bool InSync(const CNoteList& list);
    static void LayOutExactly(CNoteList& list, int index, const CRect& visible, int top,
                              const CardContext& context);
    static void MeasureMissing(CNoteList& list, int from, int to, const CRect& visible,
                               const CardContext& context);
    static void Release(CNote& note);
};
