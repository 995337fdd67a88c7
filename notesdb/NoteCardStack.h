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
// only the cards in view are laid out, and RefineNear measures those a screen
// above and below; every other card counts with an estimate until it comes
// near the view. A correction never moves the cards in view: when cards
// above them change, the scroll position follows.
class CNoteCardStack
{
public:
    // Lists of up to this many cards are laid out whole, every height exact.
    static constexpr int kLayOutWholeUpTo = 64;

    // The first card's top is minus the scroll position (a position of 0 or
    // less is used as it is); each further card starts where the previous
    // one's height ends. Full layout measures the cards placed again (from
    // the height cache where it knows them); placing only moves them.
    // Estimated cards above the first card in view with an exact height are
    // measured first and the position moves by what they changed; the
    // position the cards were placed at is returned.
    static int LayoutCards(CNoteList& list, const CRect& visible, int scrollPos, const CardContext& context);
    static int PositionCards(CNoteList& list, const CRect& visible, int scrollPos, const CardContext& context);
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

    struct Refined
    {
        int cards = 0;      // heights made exact
        int shiftAbove = 0; // how much the cards above the view grew
        bool done = true;   // every card near the view is exact
    };
    // Replaces the estimates of the cards within a screen above and below
    // the view by exact heights (the screen below first), until the
    // deadline; the scroll position has to move by shiftAbove.
    static Refined RefineNear(CNoteList& list, const CRect& visible, int scrollPos, const CardContext& context,
                              const QDeadlineTimer& deadline);
    // A card's height before it is measured: from its last layout, scaled to
    // the new width, or from the length of its text.
    static int EstimateCardHeight(const CNote& note, const CRect& visible, const CardContext& context);

private:
    static int Offset(int scrollPos) { return scrollPos > 0 ? scrollPos : -scrollPos; }
    static int Place(CNoteList& list, const CRect& visible, int scrollPos, const CardContext& context,
                     bool positionOnly);
    // Measures the estimated cards that show above the anchor (the first
    // card in view whose height is exact, else the card at the top row);
    // returns how much they changed, by which the offset moves.
    static int MeasureAboveAnchor(CNoteList& list, const CRect& visible, int offset, const CardContext& context);
    // Lays the card out exactly out of sight; returns how much its height changed.
    static int MeasureOutOfSight(CNoteList& list, int index, const CRect& visible, const CardContext& context);
    // Brings the running totals up to date with the list and the layout.
    static void Sync(CNoteList& list, const CRect& visible, const CardContext& context);
    static bool InSync(const CNoteList& list);
    static void LayOutExactly(CNoteList& list, int index, const CRect& visible, int top,
                              const CardContext& context);
    static void MeasureMissing(CNoteList& list, int from, int to, const CRect& visible,
                               const CardContext& context);
    static void Release(CNote& note);
};
