#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextCharFormat>

class QPainter;
class QRectF;
class QTextBlock;
class QTextDocument;

// The "-->" arrow of note text: one character 0xE0 of the "Wingdings" face,
// kept as the RTF codec keeps symbol-font characters (U+F000 + the byte). The
// document always holds that character and face; where no installed font
// draws it, it is shown as an arrow of the text's own font instead.
namespace SymbolArrow
{
constexpr char16_t kStoredChar = 0xF0E0;
constexpr char16_t kShownChar = 0x2192;
QString Face(); // "Wingdings"

// Whether a character of that format is the arrow's face.
bool IsArrowFace(const QTextCharFormat& format);
// True while no installed font draws the stored character.
bool NeedsStandIn();

// Offsets in the block's text of the stored arrows (in the arrow's face).
QList<int> ArrowsInBlock(const QTextBlock& block);

// The font an arrow is shown in: the character's font in a face that has it.
QFont StandInFont(const QFont& characterFont, const QFont& documentFont);
// The overlay that hides a stored arrow and makes room for the shown one.
QTextCharFormat HiddenFormat(const QFont& characterFont, const QFont& documentFont);

// For a document that is only shown: every stored arrow becomes the shown
// character in the stand-in font (when a stand-in is needed).
void ReplaceForDisplay(QTextDocument& document);
// For what other programs read (a printout, a saved RTF file), where no font
// of theirs may draw the stored character: every stored arrow in [from, to)
// becomes the shown character, in the face of the text before it.
void ReplaceForOutput(QTextDocument& document, int from, int to);

struct PaintOptions
{
    QColor text = Qt::black; // for text without a colour of its own
    int selectionStart = 0;  // document positions of the selection, if any
    int selectionEnd = 0;
    QColor highlight;
    QColor highlightedText;
};

// Draws the shown arrow over every hidden one that meets clip (document coordinates).
void PaintStandIns(QPainter& painter, const QTextDocument& document, const QRectF& clip,
                   const PaintOptions& options);
} // namespace SymbolArrow
