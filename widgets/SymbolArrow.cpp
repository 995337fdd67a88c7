/*
 * Finds stored arrow characters in a text document and makes them visible where their own face
 * cannot draw them. ArrowsOf does the search for both ways of doing so. Replace rewrites the
 * characters in the document itself, while HiddenFormat and PaintStandIns leave them in place, one
 * hiding them and the other drawing on top. These two agree on the arrow's width only when both
 * use the same document font, from which StandInFont takes the family. NeedsStandIn gates display
 * and painting, but not ReplaceForOutput.
 */
#include "widgets/SymbolArrow.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace SymbolArrow
{
namespace
{
// A format can carry a list of families or the single family property; the list wins and only its
// first entry counts.
QString FamilyOf(const QTextCharFormat& format)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty())
        return families.first();
    return format.stringProperty(QTextFormat::FontFamily);
}

// Attributes the format leaves unset, such as the size, are filled in from the document's font.
QFont FontOf(const QTextCharFormat& format, const QFont& documentFont)
{
    return format.font().resolve(documentFont);
}

struct Arrow
{
    int offset; // in the block's text
    QTextCharFormat format;
};

QList<Arrow> ArrowsOf(const QTextBlock& block)
{
    QList<Arrow> arrows;
    // A fragment is a run of one format, so the face is tested once per run. Its position counts
    // from the start of the document: in a block at 100, a fragment at 104 with the arrow at i = 2
    // gives offset 6.
    for (auto it = block.begin(); !it.atEnd(); ++it)
    {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        if (!IsArrowFace(format))
            continue;
        const QString text = fragment.text();
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] == QChar(kStoredChar))
                arrows.append({fragment.position() - block.position() + int(i), format});
    }
    return arrows;
}
} // namespace

QString Face()
{
    return QStringLiteral("Wingdings");
}

bool IsArrowFace(const QTextCharFormat& format)
{
    return FamilyOf(format).compare(Face(), Qt::CaseInsensitive) == 0;
}

bool NeedsStandIn()
{
    // Worked out on the first call and kept, so a font installed later is not noticed until the
    // next start. The first call needs a running QGuiApplication because it asks for fonts.
    static const bool needed = []
    {
        if (!QFontDatabase::families().contains(Face(), Qt::CaseInsensitive))
            return true;
        QFont face(Face());
        // Without merging the face itself must hold the glyph; a fallback font does not count.
        face.setStyleStrategy(QFont::NoFontMerging);
        return !QFontMetricsF(face).inFont(QChar(kStoredChar));
    }();
    return needed;
}

QList<int> ArrowsInBlock(const QTextBlock& block)
{
    QList<int> offsets;
    for (const Arrow& arrow : ArrowsOf(block))
        offsets.append(arrow.offset);
    return offsets;
}

QFont StandInFont(const QFont& characterFont, const QFont& documentFont)
{
    QFont font = characterFont;
    font.setFamilies({documentFont.family()});
    return font;
}

QTextCharFormat HiddenFormat(const QFont& characterFont, const QFont& documentFont)
{
    const QString stored(QChar{kStoredChar});
    const QString shown(QChar{kShownChar});
    // Letter spacing is added to the stored character's own width, so the difference gives it
    // exactly the shown arrow's width. If the shown one is 14 wide and the stored one 10, room is
    // 4; a narrower arrow gives a negative value.
    const qreal room = QFontMetricsF(StandInFont(characterFont, documentFont)).horizontalAdvance(shown) -
                       QFontMetricsF(characterFont).horizontalAdvance(stored);
    QTextCharFormat format;
    format.setForeground(Qt::transparent);
    format.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    format.setFontLetterSpacing(room);
    return format;
}

namespace
{
// Every stored arrow in [from, to) becomes the shown character in the face
// its neighbour decides: the document's, or the text's before the arrow.
void Replace(QTextDocument& document, int from, int to, bool faceOfTextBefore)
{
    const QFont documentFont = document.defaultFont();
    for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
         block = block.next())
    {
        // ArrowsOf returns a finished list, so editing the block inside the loop is harmless to
        // it. One character replaces one character, which keeps the later offsets and the limit to
        // valid.
        for (const Arrow& arrow : ArrowsOf(block))
        {
            const int position = block.position() + arrow.offset;
            if (position < from || position >= to)
                continue;
            QTextCursor cursor(&document);
            cursor.setPosition(position);
            // An arrow at the start of a block has no text before it and keeps the document's
            // face. The second of two adjacent arrows takes its face from the first, which has
            // been replaced by then and no longer has the arrow's face.
            QFont face = documentFont;
            // A cursor's format is that of the character before it.
            if (faceOfTextBefore && position > block.position() && !IsArrowFace(cursor.charFormat()))
                face = FontOf(cursor.charFormat(), documentFont);
            cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
            QTextCharFormat format = arrow.format;
            // Only the family comes from face; size, weight and colour remain those of the arrow.
            format.setFont(StandInFont(FontOf(format, documentFont), face));
            cursor.insertText(QString(QChar{kShownChar}), format);
        }
    }
}
} // namespace

void ReplaceForDisplay(QTextDocument& document)
{
    if (NeedsStandIn())
        Replace(document, 0, document.characterCount(), false);
}

void ReplaceForOutput(QTextDocument& document, int from, int to)
{
    Replace(document, from, to, true);
}

void PaintStandIns(QPainter& painter, const QTextDocument& document, const QRectF& clip,
                   const PaintOptions& options)
{
    if (!NeedsStandIn())
        return;
    const QString shown(QChar{kShownChar});
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    {
        const QTextLayout* layout = block.layout();
        if (!layout || !block.isVisible())
            continue;
        const QRectF bounds = layout->boundingRect().translated(layout->position());
        if (bounds.bottom() < clip.top())
            continue;
        // Blocks run from top to bottom, so the first one below the clip ends the search.
        if (bounds.top() > clip.bottom())
            break;
        for (const auto& [offset, format] : ArrowsOf(block))
        {
            const QTextLine line = layout->lineForTextPosition(offset);
            if (!line.isValid())
                continue;
            // In right-to-left text the position after the arrow lies to its left, so the box is
            // built from the smaller x and the absolute width. Line coordinates are relative to
            // the layout, whose position moves them into the document.
            const qreal left = line.cursorToX(offset);
            const qreal right = line.cursorToX(offset + 1);
            const QPointF origin = layout->position();
            const QRectF box(origin.x() + qMin(left, right), origin.y() + line.y(), qAbs(right - left),
                             line.height());
            const int position = block.position() + offset;
            // The end is exclusive, so equal start and end, as in the defaults, select nothing.
            const bool selected = position >= options.selectionStart && position < options.selectionEnd;
            QColor colour =
                format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush
                    ? format.foreground().color()
                    : options.text;
            if (selected)
            {
                painter.fillRect(box, options.highlight);
                colour = options.highlightedText;
            }
            const QFont font = StandInFont(FontOf(format, document.defaultFont()), document.defaultFont());
            const QFontMetricsF metrics(font);
            painter.setFont(font);
            painter.setPen(colour);
            // Centred across the box and set on the line's baseline: a 12 wide arrow in a 14 wide
            // box starts 1 in from the left.
            painter.drawText(QPointF(box.center().x() - metrics.horizontalAdvance(shown) / 2,
                                     origin.y() + line.y() + line.ascent()),
                             shown);
        }
    }
}
} // namespace SymbolArrow
