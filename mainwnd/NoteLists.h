#pragma once

class QTextBlockFormat;
class QTextCursor;
class QTextDocument;

// The paragraph numbering of the note editor, on the paragraphs of a cursor's
// selection (the "current" paragraph is the one holding the selection start).
// Indents are twips from the margin to the marker; the numbering lives in the
// RtfBlockProps properties of each paragraph. Every operation is one undo step.
//
// A paragraph's start number is the number it shows: the operations that read
// start numbers first give every numbered paragraph its shown number as its
// start (the paragraphs look the same), so that changing one item never
// renumbers the rest of a list that shared one start.
namespace NoteLists
{
constexpr int kMaxIndent = 6900;   // list paragraphs indent no further than this
constexpr int kNumberingTab = 300; // marker to text, for every list the editor makes

// The start indent of a paragraph: its marker's indent when it is a list
// paragraph, else where its first line begins (twips).
int StartIndent(const QTextBlockFormat& format);

// The numbering styles in the order Tab steps through them (arabic, letters,
// upper-case letters, roman, upper-case roman, then arabic again).
int NextStyle(int style);
int PreviousStyle(int style);

// On: the paragraphs become numbered in the style from start, at indent (the
// current paragraph's start indent when negative; below 1 means 0). Off: no
// numbering and no indent.
void SetNumbering(QTextCursor& cursor, bool on, int style, int indent, int start);
// On: bulleted at max(indent, 0). Off as above.
void SetBullets(QTextCursor& cursor, bool on, int indent);

// Each returns whether the current paragraph qualified and anything was done.
// Only for list paragraphs indented less than kMaxIndent: indent + twips.
bool IndentListParagraph(QTextCursor& cursor, int twips);
// Only for list paragraphs indented at least 1: indent - twips (not below 0).
bool OutdentListParagraph(QTextCursor& cursor, int twips);
// Only for list paragraphs indented at least 1: indent back to 0.
bool ClearListIndent(QTextCursor& cursor);
// Only for numbered paragraphs: the start number one up, or one down to no
// less than 0 for arabic numbers and 1 for the others.
bool StepListStart(QTextCursor& cursor, bool up);
// Only for numbered paragraphs (bullets excluded): numbering and indent removed.
bool EndNumbering(QTextCursor& cursor);
// The current paragraph continues the nearest numbered paragraph above it at
// the same indent, and the items after it follow; false when there is none.
bool ContinueNumbering(QTextCursor& cursor);

// The Enter key inside a numbered paragraph: the selection is replaced by a
// paragraph end, the new paragraph is the next item and the later items at
// its indent move one up. The cursor ends at the start of the new item.
void SplitNumberedItem(QTextCursor& cursor);
// The Backspace key at the start of a numbered paragraph at indent 0: its
// number goes and the later items at that indent move one down.
void EndItemNumbering(QTextCursor& cursor);

// Walks the paragraphs after the one numbered `paragraph`: numbered ones at
// `indent` whose start is the expected number (first `value`) move one up
// (stepUp) or one down, and the walk stops at the first one that differs.
// Paragraphs without numbering or at another indent are passed over. Reads the
// starts as they stand: callers pin the numbers before changing any of them.
void RenumberFollowingItems(QTextDocument& document, bool stepUp, int paragraph, int value, int indent);

// Gives every numbered paragraph the number it shows as its start.
void PinNumbers(QTextDocument& document);
} // namespace NoteLists
