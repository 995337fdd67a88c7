#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

class CAuthorList;
class CSource;
class QPainter;

// Measures the character cell of the entry font. Windows measure with the
// font; tests install fixed cells so that layouts can be worked out by hand.
class ISourceCellMeasurer
{
public:
    virtual ~ISourceCellMeasurer() = default;
    virtual QSize CharCell(int fontHeight) const = 0;
};

// The boxed source entry of a note card: the citation word-wrapped in a
// fixed-pitch font on a character grid, its formatting runs drawn italic,
// bold or underlined. Writes the record's text and item rectangles,
// character cell and wrapped citation.
class CSourceEntry
{
public:
    // The cell of "X" in the entry font of that height.
    static void MeasureCharCell(CSource& source, int fontHeight);
    // Null restores measuring with the font.
    static void SetCellMeasurer(const ISourceCellMeasurer* measurer);
    // Wraps the text in place at spaces (a word longer than a line is cut);
    // continuation lines begin with the record's indent. Returns the lines.
    static int WrapCitation(const CSource& source, QString& text, int charsPerLine);
    // Formats the citation with the author table and lays the entry out from
    // top between left and right.
    static void LayoutPreview(CSource& source, int top, int left, int right, int fontHeight, bool wideMargins,
                              const CAuthorList* authors);
    // Moves an entry laid out without wide margins so that it starts at y.
    static void MoveToTop(CSource& source, int y);
    // corners: the rounded box's top-left, top-right, bottom-left and
    // bottom-right bitmaps (null when not loaded).
    static void DrawPreview(QPainter& painter, const CSource& source, int fontHeight, bool rounded,
                            bool boxed, const QImage (&corners)[4]);

    // The fixed-pitch entry font (Liberation Mono) whose cell is fontHeight pixels high, of a Windows weight.
    static QFont EntryFont(int fontHeight, int weight, bool italic = false, bool underline = false);

private:
    static void DrawText(QPainter& painter, const CSource& source, int fontHeight);
};
