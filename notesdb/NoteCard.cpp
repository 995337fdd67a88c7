/*
 * Lays out, measures and paints the card of a note. LayoutCard works out every rectangle from a
 * top and the width of the visible area, while PositionCard only moves a card already laid out;
 * both end in FinishPlacing, which sets the divider, the full height and the visible flag and
 * loads or frees the parsed text. DrawCard then paints from the rectangles stored in the note, so
 * a card must be placed before it is drawn. An empty rectangle marks a part that is not shown.
 * Text heights go through a cache, if there is one, because measuring means parsing the text.
 */
#include "notesdb/NoteCard.h"

#include "notesdb/AttachmentBlockStyle.h"
#include "notesdb/CardBodies.h"
#include "notesdb/CardHeightCache.h"
#include "notesdb/GdiRectangle.h"
#include "notesdb/Note.h"
#include "notesdb/SourceEntry.h"
#include "platform/Colorref.h"

#include <QPainter>
#include <QTextDocument>

namespace
{
// Converted once: the painting of every card uses them.
const QColor kCardBackgroundColor = ColorFromColorref(CNoteCard::kCardBackground);
const QColor kNewFrameColor = ColorFromColorref(CNoteCard::kNewFrame);
// By CardSkin::State: normal, hover, selected.
const QColor kStateColors[3] = {ColorFromColorref(CNoteCard::kStateNormal),
                                ColorFromColorref(CNoteCard::kStateHover),
                                ColorFromColorref(CNoteCard::kStateSelected)};

// Touching edges count as overlap: a card from 0 to 100 is in view when the visible area starts at
// 100.
bool OverlapsVertically(const CRect& r, const CRect& visible)
{
    return r.top <= visible.bottom && r.bottom >= visible.top;
}

// Switched on is not enough: a note without an assigned category level gets no panel, and so takes
// no room for one.
bool CategoriesShown(const CNote& note, const CardSettings& s)
{
    return s.showCats == 1 && note.m_Categories.GetAssignedLevelCount() > 0;
}

bool SourceShown(const CNote& note, const CardSettings& s)
{
    return s.showSources == 1 && note.GetSourceId() >= 1;
}
} // namespace

// Measuring and loading both take their text from here, so the height in the cache belongs to the
// text that is painted.
CNoteText CNoteCard::ShownRtf(const CNote& note)
{
    // Pending hits change colours only: the card is measured on its body.
    return note.m_strHighlightRtf.Given().isEmpty() ? note.m_strRtf
                                                    : CNoteText(note.m_strHighlightRtf.Given());
}

namespace
{
// The height from the cache when it knows it, else measured (and stored);
// a measure that cannot tell (-1) stores nothing.
template <typename Measure>
int CachedHeight(const CNote& note, int width, const CardContext& context, Measure measure)
{
    const CNoteText shown = CNoteCard::ShownRtf(note);
    const double zoom = context.settings.zoom;
    if (context.heights)
    {
        // Id, text, zoom and width together make the key, so a change of one of them leads to a
        // new measurement. A stored height of 0 is an answer too; only a negative one is a miss.
        const int known = context.heights->Find(note.m_nId, shown, zoom, width);
        if (known >= 0)
            return known;
    }
    const int height = measure(shown, zoom);
    if (height >= 0 && context.heights)
        context.heights->Store(note.m_nId, shown, zoom, width, height);
    return height;
}
} // namespace

int CNoteCard::MeasureTextHeight(const CNote& note, int width, const CardContext& context)
{
    // Without card bodies nothing is measured, and nothing stored.
    const auto measure = [&](const CNoteText& shown, double zoom)
    { return context.bodies ? context.bodies->MeasureTextHeight(width, shown.ToString(), zoom) : -1; };
    // An unknown height (-1) becomes 0 here, after the cache was passed by, so the cache never
    // holds the substitute.
    return std::max(0, CachedHeight(note, width, context, measure));
}

// The caller must make sure that context.bodies is set. Only a cache miss loads the text into the
// note; after a hit FinishPlacing does it. The result can be negative when the control cannot tell
// its height, and LayoutCard then measures the other way.
int CNoteCard::MeasureInCardControl(CNote& note, int width, const CardContext& context)
{
    return CachedHeight(note, width, context,
                        [&](const CNoteText& shown, double zoom)
                        {
                            context.bodies->StreamIn(note, shown, zoom, width);
                            return context.bodies->LoadedHeight(note);
                        });
}

// Selection wins over hover. The result is used as an index into kStateColors and the skin's
// corner bitmaps, so the order of the states must match both.
int CNoteCard::StateOf(const CNote& note)
{
    if (note.m_bSelected)
        return CardSkin::Selected;
    return note.m_bHover ? CardSkin::Hover : CardSkin::Normal;
}

void CNoteCard::LayoutCard(CNote& note, const CRect& visible, int top, const CardContext& context)
{
    const CardSettings& s = context.settings;
    const int left = visible.left;
    const int right = visible.right;
    const int sourceFont = int(s.sourceSize * s.zoom);
    CNoteCategories& cats = note.m_Categories;
    CSource& source = note.m_Source;
    // y is where the next part starts and h the height used so far. Parts are placed from top to
    // bottom: categories and source if set to the top, text, attachments, then source and
    // categories if set to the bottom.
    int y = top;
    int h = 0;
    int attachmentsBottom = top;

    // Each returns false when the panel or entry takes no room.
    const auto placePanel = [&](int panelTop)
    {
        cats.CalcLayout(panelTop, left + 15, right - 15);
        return !cats.m_rcPanel.IsRectEmpty();
    };
    const auto placeSource = [&](int entryTop)
    {
        CSourceEntry::LayoutPreview(source, entryTop, left + 15, right - 15, sourceFont, false,
                                    context.authors);
        return !source.m_rcItem.IsRectEmpty();
    };
    // Clears what an earlier layout left, since DrawCard and PositionCard take a filled rectangle
    // for a shown source.
    const auto emptySource = [&]
    {
        source.m_rcItem.SetRectEmpty();
        source.m_rcText.SetRectEmpty();
    };
    const bool catsShown = CategoriesShown(note, s);
    const bool sourceShown = SourceShown(note, s);

    if (s.catsTop == 1)
    {
        // With top 100 and a panel 30 high, the panel covers 112 to 142, y becomes 150 and h 50,
        // which is 12 above, 30 and 8 below.
        if (catsShown && placePanel(y + 12))
        {
            y = cats.m_rcPanel.bottom + 8;
            h = cats.m_rcPanel.Height() + 20;
        }
        else
            cats.m_rcPanel.SetRectEmpty();
    }

    if (s.sourceTop == 1)
    {
        // Only the first part on the card needs the margin of 12; after a category panel, y
        // already includes the gap of 8.
        const int pad = h == 0 ? 12 : 0;
        if (sourceShown && placeSource(y + pad))
        {
            h += pad + source.m_rcItem.Height() + 8;
            y = source.m_rcItem.bottom + 8;
        }
        else
            emptySource();
    }

    const auto placeText = [&]
    {
        if (h == 0)
        {
            y += 12;
            h += 12;
        }
        // Stays negative until one of the two ways below has measured the text; both use the same
        // cache.
        int height = -1;
        // A text that starts in view is parsed into its card control now,
        // and measured there, rather than parsed twice.
        if (y + 15 >= visible.top && y + 15 <= visible.bottom && context.bodies &&
            context.bodies->MeasuresCardControls())
            height = MeasureInCardControl(note, TextWidth(visible), context);
        if (height < 0)
            height = MeasureTextHeight(note, TextWidth(visible), context);
        // On a card from 0 to 400 with top 0, nothing above and a text 50 high, y is 12: the text
        // covers 40 to 360 across and 27 to 77 down, its frame 15 to 385 and 12 to 82. h and y
        // then both come to 94.
        note.m_rcText = CRect(left + 40, y + 15, right - 40, y + 15 + height);
        note.m_rcTextFrame = note.m_rcText;
        note.m_rcTextFrame.left -= 25;
        note.m_rcTextFrame.right += 25;
        note.m_rcTextFrame.top -= 15;
        note.m_rcTextFrame.bottom += 5;
        h += note.m_rcTextFrame.Height() + 12;
        PlaceCorners(note, context.skin);
        // Below the frame, so that what follows does not draw over the text.
        y = note.m_rcTextFrame.bottom + 12;
    };

    if (!note.m_strPlainText.isEmpty())
        placeText();
    else
    {
        // The plain text decides whether there is a text part, although the rich text is what gets
        // measured and shown.
        note.m_rcText.SetRectEmpty();
        note.m_rcTextFrame.SetRectEmpty();
        y += 12;
    }

    if (context.attachments)
    {
        const int block = note.m_Attachments.Layout(y, left + 19, right - 19, s.zoom, *context.attachments);
        y += block;
        // Stays at the card's top when there are no attachments, so that it cannot stretch the
        // card further down.
        if (block > 0)
            attachmentsBottom = y;
        h += block;
    }

    if (s.sourceTop == 0)
    {
        // After a text that ends with h at 94 and top 0, a source 40 high covers 100 to 140 and h
        // becomes 140. A category panel 30 high would follow from 146 to 176.
        const int pad = h > 0 ? 6 : 0;
        if (sourceShown && placeSource(y + pad))
        {
            y = source.m_rcItem.bottom;
            h += source.m_rcItem.Height() + 6;
        }
        else
            emptySource();
    }

    if (s.catsTop == 0)
    {
        const int pad = h > 0 ? 6 : 0;
        if (catsShown && placePanel(y + pad))
            h += cats.m_rcPanel.Height() + 6;
        else
            cats.m_rcPanel.SetRectEmpty();
    }

    // A note without text leaves the room of its text above what follows and
    // not in the height: the card reaches down to all it draws.
    int bottom = top + h;
    // For a source 40 high on a card without text at top 100, y has moved to 112 and no gap is
    // added, so the entry ends at 152. h is only 46, which would end the card at 146 and cut the
    // entry off; the entry's own bottom wins.
    for (const CRect* r : {&cats.m_rcPanel, &source.m_rcItem})
        if (!r->IsRectEmpty())
            bottom = std::max(bottom, r->bottom);
    bottom = std::max(bottom, attachmentsBottom);
    if (bottom == top)
    {
        // Nothing to show at all (stored data can hold such a note): the card
        // shows one empty line of text, so that it can be clicked, opened
        // and deleted like any other.
        y = top;
        // The branch for a missing text has already moved y by 12. Both values start again so that
        // placeText adds its margin once.
        h = 0;
        placeText();
        bottom = top + h;
    }
    note.m_rcCard = CRect(left, top, right, bottom);
    FinishPlacing(note, visible, context);
}

// Needs a card laid out by LayoutCard for the same width, as only vertical positions change. A
// card moved from 300 to 250 has dy -50.
void CNoteCard::PositionCard(CNote& note, const CRect& visible, int top, const CardContext& context)
{
    // Everything on the card keeps its size and its distance from the card's
    // top: placing moves all of it by the same amount.
    const int dy = top - note.m_rcCard.top;
    if (dy != 0)
    {
        // A card without text or panels is empty but still has its place.
        note.m_rcCard.OffsetRect(0, dy);
        for (CRect* r : {&note.m_rcText, &note.m_rcTextFrame, &note.m_rcCornerTopLeft,
                         &note.m_rcCornerTopRight, &note.m_rcCornerBottomLeft, &note.m_rcCornerBottomRight,
                         &note.m_Source.m_rcItem, &note.m_Source.m_rcText, &note.m_Categories.m_rcPanel})
            if (!r->IsRectEmpty())
                r->OffsetRect(0, dy);
        for (CRect& label : note.m_Categories.m_rcLabels)
            if (!label.IsRectNull())
                label.OffsetRect(0, dy);
        note.m_Attachments.OffsetLayout(dy);
    }
    // Needed even when the card did not move: the visible area may have, and with it what is in
    // view. The divider is not moved above because it is set anew here.
    FinishPlacing(note, visible, context);
}

void CNoteCard::FinishPlacing(CNote& note, const CRect& visible, const CardContext& context)
{
    const int dividerHeight = context.skin.HasDividerBitmaps() ? context.skin.dividerMiddle.height() : 8;
    note.m_rcDivider = CRect(note.m_rcCard.left, note.m_rcCard.bottom, note.m_rcCard.right,
                             note.m_rcCard.bottom + dividerHeight);
    // The divider lies below the card's rectangle but counts in the height: a card 94 high with
    // the plain divider of 8 takes 102.
    note.m_nCardHeight = note.m_rcCard.Height() + dividerHeight;

    // Only the cards in view hold a parsed text; a card leaving the view lets
    // go of it and parses it again when it returns.
    const CNoteText shown = ShownRtf(note);
    // The test is on the text and not on the card, so a card of which only the attachments are in
    // view does not load its text. The text lies inside the card, so what is loaded here is not
    // freed again below.
    if (context.bodies && !shown.isEmpty() && !note.m_rcText.IsRectEmpty() &&
        OverlapsVertically(note.m_rcText, visible))
        context.bodies->StreamIn(note, shown, context.settings.zoom, TextWidth(visible));
    note.m_bVisible = OverlapsVertically(note.m_rcCard, visible);
    if (!note.m_bVisible)
    {
        // The pointer must be cleared with the delete: DrawCard tests it, and the next placing out
        // of view deletes through it again.
        delete note.m_pCardCtrl;
        note.m_pCardCtrl = nullptr;
    }
}

void CNoteCard::PlaceCorners(CNote& note, const CardSkin& skin)
{
    const CRect& f = note.m_rcTextFrame;
    CRect* rects[4] = {&note.m_rcCornerTopLeft, &note.m_rcCornerTopRight, &note.m_rcCornerBottomLeft,
                       &note.m_rcCornerBottomRight};
    for (int corner = 0; corner < 4; ++corner)
    {
        CRect& r = *rects[corner];
        if (!skin.HasCorner(corner))
        {
            r.SetRectEmpty();
            continue;
        }
        // The normal bitmap sets the size for all states; one of another size is scaled to it when
        // drawn. A 10 by 10 bitmap at the bottom right of a frame ending at 385 and 82 covers 375
        // to 385 and 72 to 82.
        const QSize size = skin.corners[corner][CardSkin::Normal].size();
        const bool atRight = corner == CardSkin::TopRight || corner == CardSkin::BottomRight;
        const bool atBottom = corner == CardSkin::BottomLeft || corner == CardSkin::BottomRight;
        const int x = atRight ? f.right - size.width() : f.left;
        const int y = atBottom ? f.bottom - size.height() : f.top;
        r = CRect(x, y, x + size.width(), y + size.height());
    }
}

void CNoteCard::DrawCard(QPainter& painter, CNote& note, const CardContext& context)
{
    // FinishPlacing sets this flag. Painting goes from back to front: card, marker of a new note,
    // text frame, corners, text, and then the parts around it, so a change of order can hide one
    // under another.
    if (!note.m_bVisible)
        return;
    const CardSkin& skin = context.skin;
    const int stateIndex = StateOf(note);
    const QColor& state = kStateColors[stateIndex];
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);

    const QPen frame(Qt::black, 1);
    DrawGdiRectangle(painter, note.m_rcCard, frame, kCardBackgroundColor);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);

    // A selected card shows no marker, even when the note is new.
    if (note.m_bNew && !note.m_bSelected)
        DrawNewMarker(painter, note, skin);

    DrawGdiRectangle(painter, note.m_rcTextFrame, frame, state);

    const CRect* corners[4] = {&note.m_rcCornerTopLeft, &note.m_rcCornerTopRight, &note.m_rcCornerBottomLeft,
                               &note.m_rcCornerBottomRight};
    for (int corner = 0; corner < 4; ++corner)
    {
        // The rectangle depends on the normal bitmap alone, so the one for this state can still be
        // missing and is tested by itself.
        const QImage& bitmap = skin.corners[corner][stateIndex];
        if (!corners[corner]->IsRectEmpty() && !bitmap.isNull())
            painter.drawImage(corners[corner]->ToQRect(), bitmap);
    }

    // The control is null while the text has not been loaded, for instance when only another part
    // of the card is in view; the frame is then painted without text.
    if (context.bodies && note.m_pCardCtrl && !note.m_rcText.IsRectEmpty())
        context.bodies->Paint(painter, note, note.m_rcText, state);

    if (context.attachments)
        note.m_Attachments.Draw(painter, context.settings.zoom, *context.attachments);

    if (!note.m_Source.m_rcItem.IsRectEmpty())
        CSourceEntry::DrawPreview(painter, note.m_Source,
                                  int(context.settings.sourceSize * context.settings.zoom), true, true,
                                  skin.sourceCorners);
    if (!note.m_Categories.m_rcPanel.IsRectEmpty())
    {
        painter.setPen(frame);
        note.m_Categories.Draw(painter);
    }

    DrawDivider(painter, note, skin);
    painter.restore();
}

void CNoteCard::DrawNewMarker(QPainter& painter, const CNote& note, const CardSkin& skin)
{
    const CRect& c = note.m_rcCard;
    DrawGdiRectangle(painter, CRect(c.left + 7, c.top + 6, c.right - 6, c.bottom - 6),
                     QPen(kNewFrameColor, 3));

    // The corner bitmaps are drawn after the frame and reach one pixel further out than its
    // rectangle, at 6 and 5 from the card's left and top instead of 7 and 6, so they cover its
    // corners.
    const QImage& tl = skin.newMarker[CardSkin::TopLeft];
    const QImage& tr = skin.newMarker[CardSkin::TopRight];
    const QImage& bl = skin.newMarker[CardSkin::BottomLeft];
    const QImage& br = skin.newMarker[CardSkin::BottomRight];
    if (!tl.isNull())
        painter.drawImage(QPoint(c.left + 6, c.top + 5), tl);
    if (!bl.isNull())
        painter.drawImage(QPoint(c.left + 6, c.bottom - 5 - bl.height()), bl);
    if (!tr.isNull())
        painter.drawImage(QPoint(c.right - 5 - tr.width(), c.top + 5), tr);
    if (!br.isNull())
        painter.drawImage(QPoint(c.right - 5 - br.width(), c.bottom - 5 - br.height()), br);
}

void CNoteCard::DrawDivider(QPainter& painter, const CNote& note, const CardSkin& skin)
{
    const CRect& d = note.m_rcDivider;
    // The black band is the whole divider when the skin has no bitmaps, and otherwise the ground
    // that shows around them.
    painter.fillRect(d.ToQRect(), Qt::black);
    if (!skin.HasDividerBitmaps())
        return;
    const CRect inner(d.left + 2, d.top, d.right - 2, d.bottom);
    // Centres each bitmap by its own height. FinishPlacing took the divider's height from the
    // middle one, so an end piece of another height sits evenly about it.
    const auto centredTop = [&](const QImage& image)
    { return inner.top + (inner.Height() - image.height()) / 2; };
    const QImage& l = skin.dividerLeft;
    const QImage& m = skin.dividerMiddle;
    const QImage& r = skin.dividerRight;
    painter.drawImage(QPoint(inner.left, centredTop(l)), l);
    painter.drawImage(QPoint(inner.right - r.width(), centredTop(r)), r);
    const int middleLeft = inner.left + l.width();
    const int middleRight = inner.right - r.width();
    // The middle piece is stretched between the ends: on a divider from 0 to 400 with ends 20 wide
    // it runs from 22 to 378. On a card too narrow to leave a gap it is left out.
    if (middleRight > middleLeft)
        painter.drawImage(QRect(middleLeft, centredTop(m), middleRight - middleLeft, m.height()), m);
}
