/*
 * Lays out source entries on a grid of equal character cells and paints them. A layout goes
 * through PrepareEntry, which measures the cell, formats the citation, wraps it and moves its
 * formatting runs along; the rectangles are then built from the number of lines. The results are
 * kept in the source itself, whose citation becomes the wrapped text. Drawing computes no layout
 * and relies on those stored values, so an entry has to be laid out first, with the same font
 * height.
 */
#include "notesdb/SourceEntry.h"

#include "notesdb/GdiRectangle.h"
#include "notesdb/Source.h"
#include "platform/Colorref.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <algorithm>

namespace
{
const QColor kBoxColor = ColorFromColorref(RGB(230, 230, 230));
const QColor kSelectedColor = ColorFromColorref(RGB(0, 255, 255));
// Not owned: the object must live until another one or null is installed.
const ISourceCellMeasurer* g_cellMeasurer = nullptr;

// The citation goes too, so drawing finds no text and MoveToTop recognises the entry as empty.
void EmptyEntry(CSource& source)
{
    source.m_strCitation.clear();
    source.m_rcText.SetRectEmpty();
    source.m_rcItem.SetRectEmpty();
    source.m_rcIcon.SetRectEmpty();
}

// Wraps text at spaces, cutting a word longer than a line; a line break of
// the text (a stored title may hold one) ends its line too. Continuation
// lines begin with indent spaces, and no line, indent included, is longer
// than charsPerLine. placeOf gets, for every character of the text, its place
// in the result, or -1 for a space or break the wrap dropped. Returns the lines.
int WrapText(QString& text, int charsPerLine, int indent, QList<qsizetype>* placeOf)
{
    // Characters start as dropped; copying one into the result gives it its place.
    QList<qsizetype> place(text.size(), -1);
    qsizetype at = 0;
    qsizetype end = text.size();
    while (at < end && text[at] == u' ')
        ++at;
    while (end > at && text[end - 1] == u' ')
        --end;
    // Lines therefore start on a character other than a space, which DrawText needs to tell the
    // inserted indent from the citation.
    const auto skipSpaces = [&](qsizetype from)
    {
        while (from < end && text[from] == u' ')
            ++from;
        return from;
    };
    QString out;
    int lines = 0;
    while (at < end)
    {
        qsizetype stop = text.indexOf(u'\n', at);
        if (stop < 0 || stop > end)
            stop = end;
        qsizetype lineEnd = stop;
        while (lineEnd > at && text[lineEnd - 1] == u' ')
            --lineEnd;
        if (lineEnd == at)
        {
            // An empty line of the text shows as none.
            at = skipSpaces(stop + 1);
            continue;
        }
        // The indent is inserted text without an entry in place, but it counts in out.size(), so
        // the places after it are right.
        if (lines > 0)
            out += QLatin1Char('\n') + QString(indent, u' ');
        // Continuation lines begin with the indent, which takes from their room.
        const int limit = lines == 0 ? charsPerLine : charsPerLine - indent;
        qsizetype take = lineEnd - at;
        qsizetype next = stop < end ? skipSpaces(stop + 1) : end;
        // A limit of zero or less cuts nothing, since a cut of no characters would never advance;
        // the text then breaks at its own line breaks alone.
        if (limit > 0 && take > limit)
        {
            // The search begins one past the last character that fits, because a space there ends
            // a full line. With a limit of 10, "aaaa bbbbb cc" finds the space at 10 and keeps
            // "aaaa bbbbb" whole.
            const qsizetype space = text.lastIndexOf(u' ', at + limit);
            if (space > at)
            {
                take = space - at;
                // Drops the rest of a group of spaces before the break; it stops at the latest at
                // the line's first character, which is no space.
                while (text[at + take - 1] == u' ')
                    --take;
                next = skipSpaces(space + 1);
            }
            else
            {
                // No space within reach, so the word is cut. With 10 characters a line and an
                // indent of 3, a word of 25 letters is split into 10, 7, 7 and 1.
                take = limit;
                next = at + limit;
            }
        }
        for (qsizetype k = at; k < at + take; ++k)
        {
            place[k] = out.size();
            out += text[k];
        }
        ++lines;
        at = next;
    }
    // Replaced only now, because the scan and the places refer to positions in the old text.
    text = out;
    if (placeOf)
        *placeOf = place;
    return lines;
}

// Moves the formatting runs with their characters into the wrapped citation:
// a run starts at the first character it kept and ends at the last.
void MoveRunsWithWrap(CSource& source, const QList<qsizetype>& placeOf, qsizetype wrappedSize)
{
    if (!source.HasFormattingRuns())
        return;
    const qsizetype size = placeOf.size();
    for (int k = 0; k < source.m_RunStarts.GetCount(); ++k)
    {
        // With an indent of 3, "ab cd" broken at its space has the places 0, 1, -1, 6, 7. A run
        // from 1 to 3 becomes 1 to 6 and spans the break and the indent. A run on the space alone
        // gets start 6 and end 1, and so covers nothing.
        qsizetype start = std::max(int(source.m_RunStarts.GetAt(k)), 0);
        while (start < size && placeOf[start] < 0)
            ++start;
        // Ends are inclusive, so the search for a kept character goes backwards and may reach -1.
        qsizetype end = std::min<qsizetype>(int(source.m_RunEnds.GetAt(k)), size - 1);
        while (end >= 0 && placeOf[end] < 0)
            --end;
        source.m_RunStarts.SetAt(k, CIdList::Id(start < size ? placeOf[start] : wrappedSize));
        source.m_RunEnds.SetAt(k, CIdList::Id(end >= 0 ? placeOf[end] : -1));
    }
}
} // namespace

QFont CSourceEntry::EntryFont(int fontHeight, int weight, bool italic, bool underline)
{
    // Every card asks for the same few fonts: fitting one is worth keeping.
    static QHash<quint64, QFont> made;
    // The height takes the upper 32 bits, the weight bits 2 to 17 and the two styles bits 1 and 0,
    // so the parts do not overlap.
    const quint64 key = (quint64(quint32(fontHeight)) << 32) | (quint64(quint16(weight)) << 2) |
                        (italic ? 2u : 0u) | (underline ? 1u : 0u);
    const auto found = made.constFind(key);
    if (found != made.constEnd())
        return found.value();
    QFont font(QStringLiteral("Liberation Mono"));
    // Asks for a typewriter face where Liberation Mono is not installed, as the grid needs
    // characters of equal width.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
    font.setItalic(italic);
    font.setUnderline(underline);
    // A positive Windows height is the cell, not the em: fit the pixel size to it.
    const int cell = std::max(1, fontHeight);
    // First tries the cell height as the pixel size, then scales by what that measures: for a cell
    // of 20 that measures 23, 20 * 20 / 23 rounds to 17.
    font.setPixelSize(cell);
    const int measured = QFontMetrics(font).height();
    if (measured > 0 && measured != cell)
        font.setPixelSize(std::max(1, qRound(double(cell) * cell / measured)));
    made.insert(key, font);
    return font;
}

// Takes effect at the next measurement; entries already laid out keep the cell stored in them.
void CSourceEntry::SetCellMeasurer(const ISourceCellMeasurer* measurer)
{
    g_cellMeasurer = measurer;
}

void CSourceEntry::MeasureCharCell(CSource& source, int fontHeight)
{
    // An installed measurer comes before the cache and its cells are not stored there, so removing
    // it brings back the font's own sizes.
    if (g_cellMeasurer)
    {
        const QSize cell = g_cellMeasurer->CharCell(fontHeight);
        source.m_nCharWidth = cell.width();
        source.m_nCharHeight = cell.height();
        return;
    }
    static QHash<int, QSize> cells;
    auto it = cells.find(fontHeight);
    if (it == cells.end())
    {
        const QFontMetrics metrics(EntryFont(fontHeight, 400));
        it = cells.insert(fontHeight, QSize(metrics.horizontalAdvance(QLatin1Char('X')), metrics.height()));
    }
    source.m_nCharWidth = it->width();
    source.m_nCharHeight = it->height();
}

// With 3 characters a line, an indent of 10 shrinks to 2; with none, it is 0.
int CSourceEntry::ContinuationIndent(const CSource& source, int charsPerLine)
{
    // A continuation line keeps room for at least one character of its own.
    return std::min(source.GetUsedIndent(), std::max(0, charsPerLine - 1));
}

int CSourceEntry::WrapCitation(const CSource& source, QString& text, int charsPerLine)
{
    // Passes no list of places, so a caller with formatting runs has to place them itself.
    return WrapText(text, charsPerLine, ContinuationIndent(source, charsPerLine), nullptr);
}

int CSourceEntry::PrepareEntry(CSource& source, int left, int right, int fontHeight, int reserve,
                               const CAuthorList* authors, bool format)
{
    MeasureCharCell(source, fontHeight);
    const int cw = source.m_nCharWidth;
    // A width of 300 with 17 reserved and cells of 8 gives 283 / 8 = 35 characters. A cell without
    // width gives 0, which empties the entry below.
    const int charsPerLine = cw > 0 ? (right - left - reserve) / cw : 0;

    if (!authors)
    {
        // Without the author table the citation cannot be formatted; the one
        // the record holds stays for its other users.
        source.m_rcText.SetRectEmpty();
        source.m_rcItem.SetRectEmpty();
        source.m_rcIcon.SetRectEmpty();
        return 0;
    }
    // Without formatting, the citation may still be wrapped from an earlier layout. WrapText keeps
    // those breaks and replaces their indent, so the same width gives the same lines, but a wider
    // one does not join them again.
    if (format)
        source.FormatCitation(*authors);
    int lines = 1;
    if (charsPerLine > 0 &&
        (source.m_strCitation.size() > charsPerLine || source.m_strCitation.contains(u'\n')))
    {
        if (source.m_nIndent < 0)
            source.m_nIndent = 0;
        QString wrapped = source.m_strCitation;
        QList<qsizetype> placeOf;
        lines = WrapText(wrapped, charsPerLine, ContinuationIndent(source, charsPerLine), &placeOf);
        // Hard cuts and dropped spaces move the characters after them too,
        // which a shift by the indent alone does not follow.
        MoveRunsWithWrap(source, placeOf, wrapped.size());
        source.m_strCitation = wrapped;
    }
    // A source without a positive id shows nothing, even if its citation was just formatted.
    // Callers take the 0 as an entry already emptied and set no rectangles.
    if (source.m_strCitation.isEmpty() || source.m_nId <= 0 || charsPerLine <= 0)
    {
        EmptyEntry(source);
        return 0;
    }
    return lines;
}

void CSourceEntry::LayoutPreview(CSource& source, int top, int left, int right, int fontHeight,
                                 bool wideMargins, const CAuthorList* authors)
{
    // The reserve is the sum of the side margins used below: 15 + 8 = 23 or 10 + 7 = 17. Changing
    // one without the other makes lines overrun the box or end too early.
    const int lines = PrepareEntry(source, left, right, fontHeight, wideMargins ? 23 : 17, authors);
    if (lines == 0)
        return;
    const int textHeight = source.m_nCharHeight * lines;
    // The added height is likewise the margin above plus the one below, 11 + 15 or 6 + 8. Two
    // lines of 16 pixels make a plain box 46 high with exactly 32 for the text.
    source.m_rcItem = CRect(left, top, right, top + textHeight + (wideMargins ? 26 : 14));
    if (wideMargins)
        source.m_rcText = CRect(left + 15, top + 11, right - 8, source.m_rcItem.bottom - 15);
    else
        source.m_rcText = CRect(left + 10, top + 6, right - 7, source.m_rcItem.bottom - 8);
}

void CSourceEntry::LayoutRow(CSource& source, int top, int left, int right, int fontHeight,
                             const CAuthorList* authors, const RowMetrics& row, bool format)
{
    const int lines = PrepareEntry(source, left, right, fontHeight, row.reserve, authors, format);
    if (lines == 0)
        return;
    const int textHeight = source.m_nCharHeight * lines;
    // A short citation gets the minimum height, and icon and text are centred in it. In the
    // browser's list, one line of 16 pixels needs 38 but gets 70: the icon starts 10 below the top
    // and the text 27.
    source.m_rcItem = CRect(left, top, right - 1, top + std::max(textHeight + row.padding, row.minHeight));
    const int height = source.m_rcItem.Height();
    const int iconTop = top + (height - row.icon) / 2;
    source.m_rcIcon = CRect(left + row.iconLeft, iconTop, left + row.iconLeft + row.icon, iconTop + row.icon);
    const int gap = (height - textHeight) / 2;
    // The extra pixel at the bottom gives the text a little more than its own height.
    source.m_rcText =
        CRect(left + row.textLeft, top + gap, source.m_rcItem.right - 8, source.m_rcItem.bottom - gap + 1);
}

void CSourceEntry::LayoutListEntry(CSource& source, int top, int left, int right, int fontHeight,
                                   const CAuthorList* authors, bool format)
{
    // Reserve, padding, minimum height, icon side, icon left and text left. The row grows beyond
    // 70 once the text is higher than 48.
    LayoutRow(source, top, left, right, fontHeight, authors, RowMetrics{98, 22, 70, 50, 15, 90}, format);
}

void CSourceEntry::LayoutPaneEntry(CSource& source, int top, int left, int right, int fontHeight,
                                   const CAuthorList* authors)
{
    // Same order as for the list entry; here the row grows once the text is higher than 32.
    LayoutRow(source, top, left, right, fontHeight, authors, RowMetrics{53, 12, 44, 28, 6, 45});
}

void CSourceEntry::MoveToTop(CSource& source, int y)
{
    if (source.m_strCitation.isEmpty() || source.m_nId <= 0)
    {
        source.m_rcText.SetRectEmpty();
        source.m_rcItem.SetRectEmpty();
        return;
    }
    // Taken before top changes, since the height follows from top and bottom.
    const int height = source.m_rcItem.Height();
    source.m_rcItem.top = y;
    source.m_rcItem.bottom = y + height;
    // The same 6 and 8 as LayoutPreview uses without wide margins. The text is not wrapped again,
    // and the sides stay as laid out.
    source.m_rcText.top = y + 6;
    source.m_rcText.bottom = source.m_rcItem.bottom - 8;
}

void CSourceEntry::DrawPreview(QPainter& painter, const CSource& source, int fontHeight, bool rounded,
                               bool boxed, const QImage (&corners)[4])
{
    painter.save();
    // The rounded box's grey takes precedence, so a selected rounded entry does not turn cyan.
    // With neither, the caller's brush fills the box.
    if (rounded)
        painter.setBrush(kBoxColor);
    else if (source.m_bSelected)
        painter.setBrush(kSelectedColor);
    const CRect& item = source.m_rcItem;
    if (boxed)
        DrawGdiRectangle(painter, item, painter.pen(), painter.brush());
    if (rounded)
    {
        const QImage& tl = corners[0];
        const QImage& tr = corners[1];
        const QImage& bl = corners[2];
        const QImage& br = corners[3];
        // Painted over the finished box, each image placed by its own size against its corner; the
        // text follows last.
        if (!tl.isNull())
            painter.drawImage(QPoint(item.left, item.top), tl);
        if (!tr.isNull())
            painter.drawImage(QPoint(item.right - tr.width(), item.top), tr);
        if (!bl.isNull())
            painter.drawImage(QPoint(item.left, item.bottom - bl.height()), bl);
        if (!br.isNull())
            painter.drawImage(QPoint(item.right - br.width(), item.bottom - br.height()), br);
    }
    DrawText(painter, source, fontHeight);
    painter.restore();
}

void CSourceEntry::DrawListEntry(QPainter& painter, const CSource& source, int fontHeight,
                                 const SourceTypeIcons& icons)
{
    painter.save();
    if (source.m_bSelected)
        painter.setBrush(kSelectedColor);
    const CRect& item = source.m_rcItem;
    // An outline one pixel wide covers one more pixel than the size given to drawRect, hence the -
    // 1.
    painter.drawRect(item.left, item.top, item.Width() - 1, item.Height() - 1);
    // Slot 0 of the icon arrays is unused, and a type outside 1 to 7 is drawn without an icon.
    if (source.m_nType >= 1 && source.m_nType < int(icons.normal.size()))
    {
        const QImage& icon =
            source.m_bSelected ? icons.selected[source.m_nType] : icons.normal[source.m_nType];
        if (!icon.isNull() && !source.m_rcIcon.IsRectEmpty())
            painter.drawImage(source.m_rcIcon.ToQRect(), icon);
    }
    DrawText(painter, source, fontHeight);
    painter.restore();
}

void CSourceEntry::DrawText(QPainter& painter, const CSource& source, int fontHeight)
{
    // Pen and font are changed without being put back here; the callers' save and restore take
    // care of that.
    painter.setPen(Qt::black);
    const QFont normal = EntryFont(fontHeight, 480);
    const CRect& text = source.m_rcText;
    const QString& citation = source.m_strCitation;
    // Without runs one call draws the whole block, as the wrapped text already holds its line
    // breaks and indents.
    if (!source.HasFormattingRuns())
    {
        painter.setFont(normal);
        painter.drawText(text.ToQRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextExpandTabs, citation);
        return;
    }

    // Indexed by kind - 1: italic, bold, underlined. Other kinds are drawn in the normal font.
    const QFont styled[3] = {EntryFont(fontHeight, 540, true), EntryFont(fontHeight, 800),
                             EntryFont(fontHeight, 460, false, true)};
    const int cw = source.m_nCharWidth;
    const int ch = source.m_nCharHeight;
    int line = 0;
    int column = 0;
    // A continuation line's indent, which a narrow entry may have shortened:
    // wrapped lines never begin with a space of the citation itself.
    bool inIndent = false;
    for (qsizetype i = 0; i < citation.size(); ++i)
    {
        const QChar c = citation[i];
        if (c == u'\n')
        {
            ++line;
            column = 0;
            inIndent = true;
            continue;
        }
        // Stays true just through the spaces straight after a break; the first other character
        // ends it for that line.
        inIndent = inIndent && c == u' ';
        // A run that crosses a break also covers the indent, and this keeps an underline from
        // being drawn beneath it.
        const int kind = inIndent ? -1 : source.GetRunKindAt(int(i));
        // The position comes from line and column, not from the width of the character before, so
        // differing fonts cannot push the text off the grid.
        QRect cell(text.left + column * cw, text.top + line * ch, cw + 1, ch);
        if (kind >= 1 && kind <= 3)
        {
            painter.setFont(styled[kind - 1]);
            cell.translate(1, 0);
            if (kind == 3)
                cell.setWidth(cell.width() + 1);
        }
        else
            painter.setFont(normal);
        painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString(c));
        ++column;
    }
}
