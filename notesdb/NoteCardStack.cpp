/*
 * Shows a list of notes as a column of cards, laying out the cards in or next to the view while a
 * height table holds measured or estimated heights for the whole list. Sync comes first and
 * refills the table when the layout or the list's structure has changed. Place then finds the
 * cards in view, lays them out, records their index range and releases those that left it;
 * drawing, hit testing and CardRect rely on that range. Place and RefineNear report height changes
 * above the view as a scroll shift, so the cards on screen stay put.
 */
#include "notesdb/NoteCardStack.h"

#include "notesdb/CardBodies.h"
#include "notesdb/CardHeightCache.h"
#include "notesdb/NoteCard.h"
#include "notesdb/NoteList.h"

#include <QAtomicInteger>
#include <QPainter>
#include <QTextDocument>

#include <cmath>

namespace
{
// Each layout whose heights differ from the last one's gets a stamp of its
// own, so a height measured under another layout never passes for exact.
quint32 NewGeneration()
{
    // Shared by all lists, so two lists never hold the same stamp short of a wrap. Relaxed order
    // is enough, since only the uniqueness of the number matters.
    static QAtomicInteger<quint32> counter;
    quint32 next = counter.fetchAndAddRelaxed(1) + 1;
    // Zero is skipped on wrap-around because Sync reads generation 0 as a table that was never
    // laid out: after 0xFFFFFFFF the next stamp is 1.
    return next == 0 ? counter.fetchAndAddRelaxed(1) + 1 : next;
}

// Card heights in the table include this divider: the estimate adds it and CardRect takes it off
// again, so both have to use the same value.
int DividerHeight(const CardContext& context)
{
    return context.skin.HasDividerBitmaps() ? context.skin.dividerMiddle.height() : 8;
}

// Gathers what the table's heights depend on. Sync notices a change only through this basis, so a
// new setting that alters card heights has to be added here too.
CCardStackHeights::Basis BasisOf(const CNoteList& list, const CRect& visible, const CardContext& context)
{
    const CardSettings& s = context.settings;
    CCardStackHeights::Basis basis;
    basis.structure = list.StructureRevision();
    basis.content = list.ContentRevision();
    basis.width = visible.Width();
    basis.zoom = s.zoom;
    basis.settings[0] = s.showCats;
    basis.settings[1] = s.catsTop;
    basis.settings[2] = s.showSources;
    basis.settings[3] = s.sourceTop;
    basis.settings[4] = s.sourceSize;
    basis.divider = DividerHeight(context);
    basis.authors = context.authors;
    return basis;
}

// The estimate of a text never laid out: the body's 10-point Arial, about
// 5.6 pixels a character and 16 a line at zoom 1, plus the blank line under it.
int EstimateTextHeight(const CNoteText& plain, int width, double zoom)
{
    // Example at zoom 1 and width 560: a line holds about 100 characters, so 250 characters and a
    // newline make 3 lines, the empty line after the newline makes 1, and the result is 4 * 16 +
    // 14 = 78.
    const double charWidth = 5.6 * zoom;
    const double lineHeight = 16.0 * zoom;
    // The inner limit avoids dividing by a tiny character width, the outer one keeps at least one
    // character a line when the width is zero or negative.
    const double perLine = std::max(1.0, width / std::max(1.0, charWidth));
    double lines = 0;
    qsizetype start = 0;
    // The comparison includes the size itself, so an empty text still counts one line and a
    // trailing newline counts the empty line after it.
    while (start <= plain.size())
    {
        qsizetype end = plain.IndexOfAscii('\n', start);
        if (end < 0)
            end = plain.size();
        lines += std::max(1.0, std::ceil((end - start) / perLine));
        start = end + 1;
    }
    return int(lines * lineHeight) + 14;
}
} // namespace

bool CNoteCardStack::InSync(const CNoteList& list)
{
    // Tells only that the table's indices still match the list's positions. The width, zoom and
    // settings are not compared, so callers that depend on those check SameLayout as well.
    const CCardStackHeights& heights = list.CardHeights();
    return heights.m_basis.structure == list.StructureRevision() && heights.Count() == list.GetCount();
}

int CNoteCardStack::EstimateCardHeight(const CNote& note, const CRect& visible, const CardContext& context)
{
    const int textWidth = CNoteCard::TextWidth(visible);
    if (note.m_nCardHeight >= 0 && !note.m_rcCard.IsRectEmpty())
    {
        // Laid out before under another layout: the text keeps its area.
        const int text = note.m_rcText.Height();
        const int oldWidth = note.m_rcText.Width();
        const int newWidth = visible.Width() - 80;
        // Only the text part is rescaled, the rest of the card keeps its height. A card 420 high
        // with text 300 high at width 400 becomes 120 + 300 * 400 / 600 = 320 at width 600. The
        // product is taken in 64 bits so that a long text cannot overflow it.
        if (text > 0 && oldWidth > 0 && newWidth > 0)
            return note.m_nCardHeight - text + int(qint64(text) * oldWidth / newWidth);
        return note.m_nCardHeight;
    }
    // A card with no earlier layout is summed up from its parts. At zoom 1 a category row adds 24
    // + 14 = 38, and a source line of size 10 adds 25 + 14 = 39.
    const CardSettings& s = context.settings;
    int h = 0;
    if (s.showCats == 1 && note.m_Categories.GetAssignedLevelCount() > 0)
        h += int(24 * s.zoom) + 14;
    if (s.showSources == 1 && note.GetSourceId() >= 1 && context.authors)
        h += int(s.sourceSize * s.zoom * 2.5) + 14;
    const bool attachments = context.attachments && note.m_Attachments.GetCount() > 0;
    // A card with nothing else to show shows one empty line of text.
    if (!note.m_strPlainText.isEmpty() || (h == 0 && !attachments))
        h += 12 + 15 + EstimateTextHeight(note.m_strPlainText, textWidth, s.zoom) + 5 + 12;
    else
        h += 12;
    if (attachments)
    {
        // Laid out aside: the block's height is known from the pictures' sizes.
        CAttachmentList block = note.m_Attachments;
        h += block.Layout(0, visible.left + 19, visible.right - 19, s.zoom, *context.attachments);
    }
    return h + DividerHeight(context);
}

void CNoteCardStack::Sync(CNoteList& list, const CRect& visible, const CardContext& context)
{
    CCardStackHeights& heights = list.CardHeights();
    const CCardStackHeights::Basis basis = BasisOf(list, visible, context);
    const bool layoutChanged = !heights.m_basis.SameLayout(basis) || heights.m_nGeneration == 0;
    // A new generation matches no note's stamp, so every height measured before drops back to an
    // estimate at once, without visiting the notes.
    if (layoutChanged)
        heights.m_nGeneration = NewGeneration();
    // When only the structure changed, the generation stays: the table is rebuilt below, and notes
    // already stamped with it bring their exact heights along to their new positions.
    if (!layoutChanged && InSync(list))
        return;

    const int count = list.GetCount();
    std::vector<int> values(size_t(count), 0);
    std::vector<bool> exact(size_t(count), false);
    const quint32 generation = heights.m_nGeneration;
    for (int i = 0; i < count; ++i)
    {
        const CNote& note = *list.GetAt(i);
        exact[size_t(i)] = note.m_nCardStamp == generation;
        values[size_t(i)] =
            exact[size_t(i)] ? note.m_nCardHeight : EstimateCardHeight(note, visible, context);
    }
    heights.Reset(values, exact);
    heights.m_basis = basis;
    // The old range held indices into the former list, which may now name other cards. It is
    // emptied, and the flag makes the next Place search the whole list for cards to release.
    heights.m_nPlacedFirst = heights.m_nPlacedEnd = 0;
    heights.m_bSweepOutside = true;
}

void CNoteCardStack::MeasureMissing(CNoteList& list, int from, int to, const CRect& visible,
                                    const CardContext& context)
{
    // The batch only fills the cache ahead of layout. Without a cache or card bodies it is
    // skipped, and each text is measured when its own card is laid out.
    if (!context.heights || !context.bodies)
        return;
    const int width = CNoteCard::TextWidth(visible);
    const double zoom = context.settings.zoom;
    QList<const CNote*> notes;
    QList<CNoteText> shownTexts;
    QList<QString> texts;
    for (int i = std::max(0, from); i < std::min(to, list.GetCount()); ++i)
    {
        const CNote* note = list.GetAt(i);
        if (note->m_strPlainText.isEmpty())
            continue;
        const CNoteText shown = CNoteCard::ShownRtf(*note);
        if (context.heights->Find(note->m_nId, shown, zoom, width) >= 0)
            continue;
        // The three lists grow together, so one index stands for the same note in all of them and
        // in the heights that come back.
        notes.append(note);
        shownTexts.append(shown);
        texts.append(shown.ToString());
    }
    if (notes.isEmpty())
        return;
    QList<int> heights;
    context.bodies->MeasureTextHeights(width, zoom, texts, heights);
    // Stops at the shorter list, so if fewer heights come back, the remaining notes simply stay
    // unknown to the cache.
    for (qsizetype i = 0; i < notes.size() && i < heights.size(); ++i)
        context.heights->Store(notes[i]->m_nId, shownTexts[i], zoom, width, heights[i]);
}

// Frees the card's control but keeps the note's height and stamp, so the height stays exact and
// the card can be placed again later.
void CNoteCardStack::Release(CNote& note)
{
    note.m_bVisible = false;
    delete note.m_pCardCtrl;
    note.m_pCardCtrl = nullptr;
}

// The stamp and the table entry are set together: Sync trusts the stamp when it rebuilds the
// table, everything else asks the table. Sync must have run before, so that the generation is the
// current one.
void CNoteCardStack::LayOutExactly(CNoteList& list, int index, const CRect& visible, int top,
                                   const CardContext& context)
{
    CCardStackHeights& heights = list.CardHeights();
    CNote& note = *list.GetAt(index);
    CNoteCard::LayoutCard(note, visible, top, context);
    note.m_nCardStamp = heights.m_nGeneration;
    heights.SetHeight(index, note.m_nCardHeight, true);
}

// Returns how far the real height is from the one in the table, which is also how far all later
// cards move: 200 estimated and 260 measured gives 60.
int CNoteCardStack::MeasureOutOfSight(CNoteList& list, int index, const CRect& visible,
                                      const CardContext& context)
{
    CCardStackHeights& heights = list.CardHeights();
    const int before = heights.HeightAt(index);
    // Below the view, so that it stays out of sight until placed.
    LayOutExactly(list, index, visible, visible.bottom + 1, context);
    return heights.HeightAt(index) - before;
}

int CNoteCardStack::MeasureAboveAnchor(CNoteList& list, const CRect& visible, int offset,
                                       const CardContext& context)
{
    const CCardStackHeights& heights = list.CardHeights();
    const int count = list.GetCount();
    const int first = heights.IndexAt(qint64(visible.top) + offset);
    int anchor = first;
    // The anchor is the first card in view whose height is already exact; if there is none, the
    // card at the first row stays the anchor.
    for (int i = first; i < count && heights.TopOf(i) - offset <= visible.bottom; ++i)
        if (heights.IsExact(i))
        {
            anchor = i;
            break;
        }
    // Cards measured above the anchor may bring others into view: until none is left.
    int shift = 0;
    // Say the first row is in card 10 and card 12 is the anchor. If measuring cards 9 to 11
    // changes their heights by 30 in total, the shift is 30 and card 12 keeps its place on screen.
    // If they shrink instead, cards further up come into view and need another pass. The loop ends
    // because each further pass needs a card that is not yet exact.
    for (bool measured = true; measured;)
    {
        measured = false;
        // From the card just above the first row: a card whose bottom touches the view is placed.
        for (int i = std::max(0, heights.IndexAt(qint64(visible.top) + offset + shift) - 1); i < anchor; ++i)
            if (!heights.IsExact(i))
            {
                shift += MeasureOutOfSight(list, i, visible, context);
                measured = true;
            }
    }
    return shift;
}

// Cards are placed for the shifted position, not for the one passed in, so the caller has to go on
// with the returned position. With a shift of 20, 500 becomes 520 and -500 becomes -520.
int CNoteCardStack::Place(CNoteList& list, const CRect& visible, int scrollPos, const CardContext& context,
                          bool positionOnly)
{
    Sync(list, visible, context);
    CCardStackHeights& heights = list.CardHeights();
    const int count = list.GetCount();
    // A short list is laid out completely, so no estimates remain in it and no shift is needed.
    const bool whole = count <= kLayOutWholeUpTo;
    int offset = Offset(scrollPos);
    if (whole)
        MeasureMissing(list, 0, count, visible, context);
    const int shift = whole ? 0 : MeasureAboveAnchor(list, visible, offset, context);
    offset += shift;

    // From the card just above the first row in view: the overlap test counts
    // a card whose bottom touches the view.
    const int from = whole ? 0 : std::max(0, heights.IndexAt(qint64(visible.top) + offset) - 1);
    qint64 top = heights.TopOf(from) - offset;
    int end = from;
    for (; end < count; ++end)
    {
        if (!whole && top > visible.bottom)
            break;
        CNote& note = *list.GetAt(end);
        // Even when only positioning, a card whose stamp is out of date has no exact height yet
        // and must be laid out in full.
        if (!positionOnly || note.m_nCardStamp != heights.m_nGeneration)
            LayOutExactly(list, end, visible, int(top), context);
        else
            CNoteCard::PositionCard(note, visible, int(top), context);
        // Advances by the height just laid out, so the next card starts right below this one even
        // where the table held an estimate before.
        top += note.m_nCardHeight;
    }

    // Cards that were in view before and are not now let go of their text.
    if (heights.m_bSweepOutside)
    {
        for (int i = 0; i < count; ++i)
            if (i < from || i >= end)
            {
                CNote& note = *list.GetAt(i);
                // Looks at the control as well as the flag, since a card measured out of sight may
                // hold a control without being visible.
                if (note.m_bVisible || note.m_pCardCtrl)
                    Release(note);
            }
        heights.m_bSweepOutside = false;
    }
    else
    {
        // With the range still valid, only the cards placed last time need checking, not the whole
        // list.
        for (int i = heights.m_nPlacedFirst; i < std::min(heights.m_nPlacedEnd, count); ++i)
            if (i < from || i >= end)
                Release(*list.GetAt(i));
    }
    heights.m_nPlacedFirst = from;
    heights.m_nPlacedEnd = end;
    // A position of 0 or less counts the other way.
    return scrollPos > 0 ? scrollPos + shift : scrollPos - shift;
}

int CNoteCardStack::LayoutCards(CNoteList& list, const CRect& visible, int scrollPos,
                                const CardContext& context)
{
    // Lays out every card in the range again, even those whose height is already exact.
    return Place(list, visible, scrollPos, context, false);
}

int CNoteCardStack::PositionCards(CNoteList& list, const CRect& visible, int scrollPos,
                                  const CardContext& context)
{
    // Cards already exact under the current layout are only moved, which keeps their measured
    // heights.
    return Place(list, visible, scrollPos, context, true);
}

void CNoteCardStack::DrawCards(QPainter& painter, CNoteList& list, const CardContext& context)
{
    const CCardStackHeights& heights = list.CardHeights();
    // After a structural change the recorded range may name the wrong cards, so the whole list is
    // gone through until the next placement.
    const bool placed = InSync(list);
    const int from = placed ? heights.m_nPlacedFirst : 0;
    const int to = placed ? heights.m_nPlacedEnd : list.GetCount();
    for (int i = from; i < to; ++i)
        CNoteCard::DrawCard(painter, *list.GetAt(i), context);
}

int CNoteCardStack::GetTotalHeight(const CNoteList& list)
{
    if (InSync(list))
        return int(std::min<qint64>(list.CardHeights().Total(), std::numeric_limits<int>::max()));
    qint64 total = 0;
    // Out of step with the table, the notes' own last heights are added up. A negative height
    // marks a card not laid out yet and counts as zero.
    for (int i = 0; i < list.GetCount(); ++i)
        total += std::max(0, list.GetAt(i)->m_nCardHeight);
    return int(std::min<qint64>(total, std::numeric_limits<int>::max()));
}

namespace
{
// Sets the flag of the placed cards that contain the point and clears it
// everywhere else: where the flagged positions are known, only there and in
// the placed range; otherwise over the whole list. Returns the id of the last
// card hit.
int FlagCardsAt(CNoteList& list, const QPoint& point, bool CNote::*flag, CCardStackHeights::Flagged& flagged,
                int from, int to, bool clearNew)
{
    const int count = list.GetCount();
    // The short way clears only the recorded positions. It works as long as the flag is set
    // nowhere else without recording it, as such a flag would survive this call.
    if (flagged.known && flagged.structure == list.StructureRevision())
    {
        for (int i : flagged.positions)
            if (i < count)
                list.GetAt(i)->*flag = false;
    }
    else
    {
        for (int i = 0; i < count; ++i)
            list.GetAt(i)->*flag = false;
    }
    flagged.positions.clear();
    // Stays -1 when no card contains the point; the old flags are cleared by then, so a hit on
    // empty space deselects.
    int hit = -1;
    for (int i = from; i < to; ++i)
    {
        CNote* note = list.GetAt(i);
        if (!note->m_rcCard.PtInRect(point))
            continue;
        note->*flag = true;
        if (clearNew)
            note->m_bNew = false;
        hit = note->m_nId;
        flagged.positions.push_back(i);
    }
    flagged.known = true;
    flagged.structure = list.StructureRevision();
    return hit;
}

void ClearFlags(CNoteList& list, bool CNote::*flag, CCardStackHeights::Flagged& flagged)
{
    // Visits every note whatever the record says, so afterwards an empty record is true and the
    // next FlagCardsAt can take its short way.
    for (int i = 0; i < list.GetCount(); ++i)
        list.GetAt(i)->*flag = false;
    flagged.positions.clear();
    flagged.known = true;
    flagged.structure = list.StructureRevision();
}
} // namespace

int CNoteCardStack::SelectNoteAt(CNoteList& list, const QPoint& point)
{
    // Only the cards placed have their rectangles where the view shows them.
    CCardStackHeights& heights = list.CardHeights();
    const bool placed = InSync(list);
    return FlagCardsAt(list, point, &CNote::m_bSelected, heights.m_selected,
                       placed ? heights.m_nPlacedFirst : 0, placed ? heights.m_nPlacedEnd : list.GetCount(),
                       true);
}

int CNoteCardStack::HoverNoteAt(CNoteList& list, const QPoint& point)
{
    CCardStackHeights& heights = list.CardHeights();
    const bool placed = InSync(list);
    // A card hovered loses its new-card marker, as one selected does.
    return FlagCardsAt(list, point, &CNote::m_bHover, heights.m_hovered, placed ? heights.m_nPlacedFirst : 0,
                       placed ? heights.m_nPlacedEnd : list.GetCount(), true);
}

void CNoteCardStack::ClearSelection(CNoteList& list)
{
    ClearFlags(list, &CNote::m_bSelected, list.CardHeights().m_selected);
    ClearFlags(list, &CNote::m_bHover, list.CardHeights().m_hovered);
}

void CNoteCardStack::ClearHover(CNoteList& list)
{
    ClearFlags(list, &CNote::m_bHover, list.CardHeights().m_hovered);
}

CRect CNoteCardStack::CardRect(const CNoteList& list, int index, int scrollPos, const CardContext& context)
{
    const CNote* note = list.GetAt(index);
    if (!note)
        return CRect();
    const CCardStackHeights& heights = list.CardHeights();
    // Placed cards have their true rectangles. One measured out of sight was laid out below the
    // view, so its position is worked out from the table instead.
    if (!InSync(list) || (index >= heights.m_nPlacedFirst && index < heights.m_nPlacedEnd))
        return note->m_rcCard;
    const int top = int(heights.TopOf(index) - Offset(scrollPos));
    // The divider belongs to the table's height but not to the rectangle: an entry of 208 with a
    // divider of 8 gives a rectangle 200 high.
    const int height = std::max(0, heights.HeightAt(index) - DividerHeight(context));
    return CRect(note->m_rcCard.left, top, note->m_rcCard.right, top + height);
}

void CNoteCardStack::MakeExact(CNoteList& list, int from, int to, const CRect& visible,
                               const CardContext& context)
{
    Sync(list, visible, context);
    CCardStackHeights& heights = list.CardHeights();
    from = std::max(0, from);
    to = std::min(to, list.GetCount());
    MeasureMissing(list, from, to, visible, context);
    // Placed cards are passed over, because measuring out of sight would move them away from where
    // the view shows them.
    for (int i = from; i < to; ++i)
        if (!heights.IsExact(i) && (i < heights.m_nPlacedFirst || i >= heights.m_nPlacedEnd))
            MeasureOutOfSight(list, i, visible, context);
}

CNoteCardStack::Refined CNoteCardStack::RefineNear(CNoteList& list, const CRect& visible, int scrollPos,
                                                   const CardContext& context, const QDeadlineTimer& deadline)
{
    Refined result;
    // Leaves a stale table alone rather than calling Sync, which would empty the placed range
    // while those cards are still on screen.
    if (!InSync(list) || !BasisOf(list, visible, context).SameLayout(list.CardHeights().m_basis))
        return result; // the next layout starts over
    CCardStackHeights& heights = list.CardHeights();
    const int count = list.GetCount();
    const int screen = visible.Height();
    qint64 offset = Offset(scrollPos);
    // The cards in view are placed, and exact: what lies below them first.
    for (int i = heights.m_nPlacedEnd; i < count && heights.TopOf(i) - offset <= visible.bottom + screen; ++i)
    {
        if (heights.IsExact(i))
            continue;
        // The deadline counts only after one card has been measured, so each call gets ahead even
        // if its time is already up.
        if (result.cards > 0 && deadline.hasExpired())
        {
            result.done = false;
            return result;
        }
        MeasureOutOfSight(list, i, visible, context);
        ++result.cards;
    }
    // Above them, each change moves the position so that the view stays.
    const int first = std::min<int>(heights.m_nPlacedFirst, heights.IndexAt(qint64(visible.top) + offset));
    // The top of the next card is this card's bottom edge, so the walk upwards ends once a card
    // lies wholly more than one screen above the view.
    for (int i = first - 1; i >= 0 && heights.TopOf(i + 1) - offset >= visible.top - screen; --i)
    {
        if (heights.IsExact(i))
            continue;
        if (result.cards > 0 && deadline.hasExpired())
        {
            result.done = false;
            break;
        }
        const int change = MeasureOutOfSight(list, i, visible, context);
        result.shiftAbove += change;
        // The tops of all cards below move by the same change, so raising the offset with them
        // keeps the distance to the view the same for the loop's test. The caller gets the sum in
        // shiftAbove to move its scroll position.
        offset += change;
        ++result.cards;
    }
    return result;
}
