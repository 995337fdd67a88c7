#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>
#include <array>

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

// The type icons of the source lists, by source type (1-7), as drawn
// normally and when the entry is selected. Null images are left out.
struct SourceTypeIcons
{
    std::array<QImage, 8> normal;
    std::array<QImage, 8> selected;
};

// A source entry: the boxed entry of a note card and the source preview, or a
// row of the source lists with its type icon. The citation is word-wrapped in
// a fixed-pitch font on a character grid, its formatting runs drawn italic,
// bold or underlined. Layouts write the record's text, item and icon
// rectangles, character cell and wrapped citation.
class CSourceEntry
{
public:
    // The cell of "X" in the entry font of that height.
    static void MeasureCharCell(CSource& source, int fontHeight);
    // Null restores measuring with the font.
    static void SetCellMeasurer(const ISourceCellMeasurer* measurer);
    // Wraps the text in place at spaces (a word longer than a line is cut);
    // continuation lines begin with the indent of ContinuationIndent, and
    // every line, indent included, holds at most charsPerLine characters.
    // Returns the lines. The layouts move the formatting runs with it.
    static int WrapCitation(const CSource& source, QString& text, int charsPerLine);
    // The record's indent, shortened so that a continuation line holds at
    // least one character of the citation.
    static int ContinuationIndent(const CSource& source, int charsPerLine);
    // Formats the citation with the author table and lays the entry out from
    // top between left and right.
    static void LayoutPreview(CSource& source, int top, int left, int right, int fontHeight, bool wideMargins,
                              const CAuthorList* authors);
    // A row of the source browser's list (50-pixel icon, at least 70 high)
    // or of the bibliography panes (28-pixel icon, at least 44 high).
    static void LayoutListEntry(CSource& source, int top, int left, int right, int fontHeight,
                                const CAuthorList* authors, bool format = true);
    static void LayoutPaneEntry(CSource& source, int top, int left, int right, int fontHeight,
                                const CAuthorList* authors);
    // Moves an entry laid out without wide margins so that it starts at y.
    static void MoveToTop(CSource& source, int y);
    // corners: the rounded box's top-left, top-right, bottom-left and
    // bottom-right bitmaps (null when not loaded).
    static void DrawPreview(QPainter& painter, const CSource& source, int fontHeight, bool rounded,
                            bool boxed, const QImage (&corners)[4]);

    // A list row in the painter's brush, or cyan when selected, with its icon.
    static void DrawListEntry(QPainter& painter, const CSource& source, int fontHeight,
                              const SourceTypeIcons& icons);

    // The fixed-pitch entry font (Liberation Mono) whose cell is fontHeight pixels high, of a Windows weight.
    static QFont EntryFont(int fontHeight, int weight, bool italic = false, bool underline = false);

private:
    struct RowMetrics
    {
        int reserve; // pixels of a row that hold no text
        int padding; // added to the text's height
        int minHeight;
        int icon; // the icon's side
        int iconLeft;
        int textLeft;
    };
    // Measures, formats (unless format is false) and wraps; 0 when there is
    // nothing to show (the entry is then emptied), else the number of lines.
    static int PrepareEntry(CSource& source, int left, int right, int fontHeight, int reserve,
                            const CAuthorList* authors, bool format = true);
    static void LayoutRow(CSource& source, int top, int left, int right, int fontHeight,
                          const CAuthorList* authors, const RowMetrics& row, bool format = true);
    static void DrawText(QPainter& painter, const CSource& source, int fontHeight);
};
