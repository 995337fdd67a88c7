/*
 * Edits list numbering by rewriting paragraph formats in place. Commands that can decline test the
 * paragraph at the selection start, then change the selected paragraphs through
 * ForEachSelectedBlock. Those that compute with start numbers call PinNumbers before reading them,
 * and where later items must shift they finish with RenumberFollowingItems, which compares against
 * the pinned values. Edit blocks nest per document, so the blocks the helpers open join the
 * caller's undo step.
 */
#include "mainwnd/NoteLists.h"

#include "platform/richtext/RtfBlockProps.h"

#include <QList>
#include <QPair>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cmath>

namespace NoteLists
{
namespace
{
using namespace RtfBlockProps;

bool IsNumbered(const QTextBlockFormat& format)
{
    // Relies on the numbered styles all having values above ListBullet, and ListNone not.
    return Style(format) > ListBullet;
}

bool IsList(const QTextBlockFormat& format)
{
    return Style(format) != ListNone;
}

// Also drops the margin and first-line indent, so a paragraph that was no list but was indented
// loses its indent too when a caller passes it in.
void RemoveList(QTextBlockFormat& format)
{
    ClearList(format);
    format.clearProperty(QTextFormat::BlockLeftMargin);
    format.clearProperty(QTextFormat::TextIndent);
}

QTextBlock FirstBlock(const QTextCursor& cursor)
{
    return cursor.document()->findBlock(cursor.selectionStart());
}

// Calls change on the format of every paragraph of the selection and stores
// the formats it reports as changed.
template <typename Change> void ForEachSelectedBlock(QTextCursor& cursor, Change change)
{
    // The block holding the selection end is included, even when the selection stops right at its
    // start. Without a selection both ends are the cursor position, so just its paragraph is
    // visited.
    QTextDocument* document = cursor.document();
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    for (QTextBlock block = FirstBlock(cursor); block.isValid(); block = block.next())
    {
        // setBlockFormat replaces the whole format, so change works on a full copy and whatever it
        // leaves alone, such as alignment, survives.
        QTextBlockFormat format = block.blockFormat();
        if (change(format))
            QTextCursor(block).setBlockFormat(format);
        if (block == last)
            break;
    }
}

// One undo step around an operation.
class EditBlock
{
public:
    // Closing in the destructor keeps begin and end paired on early returns too, as in
    // EndItemNumbering.
    explicit EditBlock(QTextCursor& cursor) : m_cursor(cursor) { m_cursor.beginEditBlock(); }
    ~EditBlock() { m_cursor.endEditBlock(); }

private:
    QTextCursor& m_cursor;
};

void OffsetIndent(QTextCursor& cursor, int twips)
{
    ForEachSelectedBlock(cursor,
                         [twips](QTextBlockFormat& f)
                         {
                             // Plain paragraphs inside a mixed selection keep their indent.
                             if (!IsList(f))
                                 return false;
                             ApplyList(f, Style(f), Start(f), Indent(f) + twips, Tab(f));
                             return true;
                         });
}
} // namespace

int StartIndent(const QTextBlockFormat& format)
{
    if (IsList(format))
        return Indent(format);
    // A first line can hang left of the margin: margin 40 and text indent -20 begin it at 20
    // pixels. A sum below zero counts as 0.
    return qMax(0, int(std::lround((format.leftMargin() + format.textIndent()) * kTwipsPerPixel)));
}

int NextStyle(int style)
{
    // Stepping by one needs the styles to have consecutive values. No list or a bullet starts at
    // ListArabic, the same place the last style wraps to.
    return style >= ListUpperRoman || style < ListArabic ? ListArabic : style + 1;
}

int PreviousStyle(int style)
{
    // Mirrors NextStyle, but a style outside the numbered range goes to ListUpperRoman.
    return style <= ListArabic || style > ListUpperRoman ? ListUpperRoman : style - 1;
}

void SetNumbering(QTextCursor& cursor, bool on, int style, int indent, int start)
{
    EditBlock edit(cursor);
    if (!on)
    {
        ForEachSelectedBlock(cursor,
                             [](QTextBlockFormat& f)
                             {
                                 RemoveList(f);
                                 return true;
                             });
        return;
    }
    // Read once, before any format changes, so every selected paragraph gets the current one's
    // indent rather than its own.
    if (indent < 0)
        indent = StartIndent(FirstBlock(cursor).blockFormat());
    if (indent < 1)
        indent = 0;
    ForEachSelectedBlock(cursor,
                         [&](QTextBlockFormat& f)
                         {
                             ApplyList(f, style, start, indent, kNumberingTab);
                             return true;
                         });
}

void SetBullets(QTextCursor& cursor, bool on, int indent)
{
    EditBlock edit(cursor);
    ForEachSelectedBlock(cursor,
                         [&](QTextBlockFormat& f)
                         {
                             // The start number is carried along unchanged while the paragraph is
                             // a bullet.
                             if (on)
                                 ApplyList(f, ListBullet, Start(f), qMax(indent, 0), kNumberingTab);
                             else
                                 RemoveList(f);
                             return true;
                         });
}

bool IndentListParagraph(QTextCursor& cursor, int twips)
{
    const QTextBlockFormat current = FirstBlock(cursor).blockFormat();
    // Only the current paragraph decides; OffsetIndent then moves every list paragraph of the
    // selection, whatever its own indent.
    if (!IsList(current) || Indent(current) >= kMaxIndent)
        return false;
    EditBlock edit(cursor);
    OffsetIndent(cursor, twips);
    return true;
}

bool OutdentListParagraph(QTextCursor& cursor, int twips)
{
    const QTextBlockFormat current = FirstBlock(cursor).blockFormat();
    if (!IsList(current) || Indent(current) < 1)
        return false;
    EditBlock edit(cursor);
    OffsetIndent(cursor, -twips);
    return true;
}

bool ClearListIndent(QTextCursor& cursor)
{
    const QTextBlockFormat current = FirstBlock(cursor).blockFormat();
    if (!IsList(current) || Indent(current) < 1)
        return false;
    EditBlock edit(cursor);
    ForEachSelectedBlock(cursor,
                         [](QTextBlockFormat& f)
                         {
                             if (!IsList(f))
                                 return false;
                             ApplyList(f, Style(f), Start(f), 0, Tab(f));
                             return true;
                         });
    return true;
}

bool StepListStart(QTextCursor& cursor, bool up)
{
    if (!IsNumbered(FirstBlock(cursor).blockFormat()))
        return false;
    EditBlock edit(cursor);
    PinNumbers(*cursor.document());
    // Read again after pinning, which may have changed the start: an item stored as 1 but shown as
    // 3 must step to 4, not 2.
    const QTextBlockFormat current = FirstBlock(cursor).blockFormat();
    const int floor = Style(current) == ListArabic ? 0 : 1;
    const int start = up ? Start(current) + 1 : qMax(floor, Start(current) - 1);
    ForEachSelectedBlock(cursor,
                         [start](QTextBlockFormat& f)
                         {
                             if (!IsNumbered(f))
                                 return false;
                             // Sets the one property instead of calling ApplyList, so style,
                             // indent and tab stay as they are.
                             f.setProperty(ListStart, start);
                             return true;
                         });
    return true;
}

bool EndNumbering(QTextCursor& cursor)
{
    if (!IsNumbered(FirstBlock(cursor).blockFormat()))
        return false;
    EditBlock edit(cursor);
    // Once the current paragraph qualifies, the whole selection is stripped, bullets and plain
    // indents included.
    ForEachSelectedBlock(cursor,
                         [](QTextBlockFormat& f)
                         {
                             RemoveList(f);
                             return true;
                         });
    return true;
}

bool ContinueNumbering(QTextCursor& cursor)
{
    const QTextBlock current = FirstBlock(cursor);
    const int indent = StartIndent(current.blockFormat());
    QTextBlock found;
    // Bullets, plain paragraphs and items at other indents are passed over, however many lie
    // between.
    for (QTextBlock b = current.previous(); b.isValid(); b = b.previous())
    {
        const QTextBlockFormat f = b.blockFormat();
        if (IsNumbered(f) && Indent(f) == indent)
        {
            found = b;
            break;
        }
    }
    if (!found.isValid())
        return false;
    EditBlock edit(cursor);
    PinNumbers(*cursor.document());
    // Must follow PinNumbers, so that the start read here is the number the earlier item shows.
    const QTextBlockFormat earlier = found.blockFormat();
    const int start = Start(earlier) + 1;
    ForEachSelectedBlock(cursor,
                         [&](QTextBlockFormat& f)
                         {
                             ApplyList(f, Style(earlier), start, indent, kNumberingTab);
                             return true;
                         });
    // If the item above shows 3, the current one becomes 4, and following items pinned at 4 and 5
    // become 5 and 6.
    RenumberFollowingItems(*cursor.document(), true, current.blockNumber(), start, indent);
    return true;
}

void SplitNumberedItem(QTextCursor& cursor)
{
    EditBlock edit(cursor);
    PinNumbers(*cursor.document());
    cursor.removeSelectedText();
    // Taken after the selection is gone and before insertBlock, so it describes the paragraph
    // being split, with its pinned number.
    const QTextBlockFormat item = cursor.blockFormat();
    const int start = Start(item) + 1;
    cursor.insertBlock();
    SetNumbering(cursor, true, Style(item), Indent(item), start);
    // The walk begins after the new paragraph. Splitting item 2 of 1, 2, 3 makes the new one 3,
    // and the old 3 becomes 4.
    RenumberFollowingItems(*cursor.document(), true, cursor.blockNumber(), start, Indent(item));
}

void EndItemNumbering(QTextCursor& cursor)
{
    EditBlock edit(cursor);
    PinNumbers(*cursor.document());
    const QTextBlock block = FirstBlock(cursor);
    // Copied before EndNumbering clears the number and indent that the renumbering below still
    // needs.
    const QTextBlockFormat item = block.blockFormat();
    if (!IsNumbered(item))
        return;
    EndNumbering(cursor);
    // Removing item 2 passes 3 as the first expected number, so items 3 and 4 become 2 and 3.
    RenumberFollowingItems(*cursor.document(), false, block.blockNumber(), Start(item) + 1, Indent(item));
}

void RenumberFollowingItems(QTextDocument& document, bool stepUp, int paragraph, int value, int indent)
{
    QTextCursor cursor(&document);
    EditBlock edit(cursor);
    int expected = value;
    for (QTextBlock b = document.findBlockByNumber(paragraph).next(); b.isValid(); b = b.next())
    {
        QTextBlockFormat f = b.blockFormat();
        if (!IsNumbered(f) || Indent(f) != indent)
            continue;
        // A different start means another list or a deliberate restart, which must keep its
        // numbers.
        if (Start(f) != expected)
            break;
        ++expected;
        // expected has already moved on: for an item at 3 it is now 4, so stepping up stores 4 and
        // stepping down stores 4 - 2 = 2.
        ApplyList(f, Style(f), stepUp ? expected : expected - 2, indent, kNumberingTab);
        QTextCursor(b).setBlockFormat(f);
    }
}

void PinNumbers(QTextDocument& document)
{
    // Every number is worked out before any start changes, since a change
    // would end the runs that the later numbers are counted in.
    QList<QPair<QTextBlock, int>> changes;
    QTextBlockFormat previous;
    int number = 0;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
    {
        const QTextBlockFormat f = b.blockFormat();
        if (IsNumbered(f))
        {
            // Three items that share start 1 and continue one another count as 1, 2, 3, so the
            // second and third are queued. An item that does not continue the paragraph before it
            // restarts at its own start.
            number = ContinuesList(previous, f) ? number + 1 : Start(f);
            if (number != Start(f))
                changes.append({b, number});
        }
        previous = f;
    }
    // Leaves without opening an edit when every start already matches, as on a second call in a
    // row.
    if (changes.isEmpty())
        return;
    QTextCursor cursor(&document);
    EditBlock edit(cursor);
    for (const auto& [block, start] : changes)
    {
        QTextBlockFormat f = block.blockFormat();
        f.setProperty(ListStart, start);
        QTextCursor(block).setBlockFormat(f);
    }
}
} // namespace NoteLists
