// Source lists as rows: the browser's list and the bibliography panes, laid
// out on fixed 8 x 16 character cells and stacked under a scroll position.
#include "SourceFixtures.h"
#include "common/FakeSourceCells.h"

#include "notesdb/AuthorList.h"
#include "notesdb/Source.h"
#include "notesdb/SourceEntry.h"
#include "notesdb/SourceList.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace
{
// Sixty-six characters, so at 20 characters a line the title alone needs at least four lines.
const QString kLong = QStringLiteral("A History of the River Trade in the Early Modern Empire and Beyond");

TEST(SourceRows, ListAndPaneRowsCentreIconAndTextAndKeepTheirMinimumHeight)
{
    FakeSourceCells cells;
    const CAuthorList authors;
    struct Case
    {
        bool pane;
        int right;
        CRect item, icon, text;
    };
    // The expected tops come from centring. In the 70 pixel list row starting at 10, the 50 pixel
    // icon starts at 10 + (70 - 50) / 2 = 20 and the 16 pixel line at 10 + (70 - 16) / 2 = 37. In
    // the 44 pixel pane row the 28 pixel icon starts at 18 and the line at 24. A text rectangle
    // ends one pixel past its lines: 37 + 16 + 1 = 54.
    const Case cases[] = {
        // One line is 38 (list) or 28 (pane) pixels of text and margins: the minimum wins.
        {false, 600, CRect(0, 10, 599, 80), CRect(15, 20, 65, 70), CRect(90, 37, 591, 54)},
        {true, 400, CRect(0, 10, 399, 54), CRect(6, 18, 34, 46), CRect(45, 24, 391, 41)},
    };
    for (const Case& c : cases)
    {
        CSource source = TitledBook(4, QStringLiteral("Ethics"));
        if (c.pane)
            CSourceEntry::LayoutPaneEntry(source, 10, 0, c.right, 18, &authors);
        else
            CSourceEntry::LayoutListEntry(source, 10, 0, c.right, 18, &authors);
        EXPECT_FALSE(source.m_strCitation.contains(u'\n'));
        EXPECT_EQ(source.m_nCharWidth, 8);
        EXPECT_EQ(source.m_rcItem, c.item) << c.pane;
        EXPECT_EQ(source.m_rcIcon, c.icon) << c.pane;
        EXPECT_EQ(source.m_rcText, c.text) << c.pane;
    }

    // 20 characters a line: the text grows the row past its minimum.
    CSource source = TitledBook(4, kLong);
    // The 7 spare pixels are one short of another 8 pixel cell, so the line length has to round
    // down to 20.
    CSourceEntry::LayoutListEntry(source, 0, 0, 98 + 20 * 8 + 7, 18, &authors);
    const qsizetype lines = source.m_strCitation.count(u'\n') + 1;
    // Three lines would give 3 * 16 + 22 = 70, which equals the minimum and could not show the row
    // growing. Four give 86.
    ASSERT_GE(lines, 4);
    for (const QString& line : source.m_strCitation.split(u'\n'))
        EXPECT_LE(line.size(), 20);
    // The 22 is a margin of 11 above and 11 below. With four lines the row is 86 high and the text
    // runs from 11 to 76, which is 4 * 16 pixels plus the extra one.
    EXPECT_EQ(source.m_rcItem.Height(), 16 * lines + 22);
    EXPECT_EQ(source.m_rcText.top, 11);
    EXPECT_EQ(source.m_rcText.bottom, source.m_rcItem.bottom - 11 + 1);
}

// Each entry is laid out for a known number of characters a line, then checked twice: no line,
// counted with its indent, may exceed that number or the text rectangle, and no character other
// than a space may go missing against an unwrapped copy.
TEST(SourceRows, EveryWrappedLineFitsItsEntryIndentIncluded)
{
    FakeSourceCells cells;
    const CAuthorList authors;
    enum Kind
    {
        Preview,
        WidePreview,
        List,
        Pane
    };
    struct Case
    {
        Kind kind;
        int chars; // characters a line
        const char* title;
        int indent;
    };
    // The address is 52 characters without a space, so at 20 a line it can only fit by being cut
    // inside the word.
    const char* const url = "http://www.example.org/archive/2006/river-trade.html The River Trade";
    const Case cases[] = {
        {Preview, 8, "abcdefghijklmnop qr", 3},
        {WidePreview, 20, url, 3},
        {List, 20, url, 10},
        {Pane, 12, "Ethics of the Early Modern River Trade", 3},
        // A 40 pixel preview: two characters a line, less than the indent.
        {WidePreview, 2, "A History of the River Trade", 3},
        {Pane, 10, "abcdefghijklmnopqrstuvwxyz", 10},
    };
    for (const Case& c : cases)
    {
        // Indexed by Kind, so the order must follow the enum. These are the pixels of width that
        // each kind does not use for characters.
        const int reserve[] = {17, 23, 98, 53};
        // The 1 makes the text rectangle of a list or pane entry exactly as wide as its
        // characters. For a list entry of 20, right is 98 + 160 + 1 = 259 and the text runs from
        // 90 to 259 - 9 = 250, which is 160 pixels.
        const int right = reserve[c.kind] + c.chars * 8 + 1;
        CSource source = TitledBook(5, QString::fromLatin1(c.title));
        source.m_nIndent = c.indent;
        // Copied before the layout, which writes line breaks and indents into the citation.
        CSource plain = source;
        plain.FormatCitation(authors);
        if (c.kind == List)
            CSourceEntry::LayoutListEntry(source, 0, 0, right, 18, &authors);
        else if (c.kind == Pane)
            CSourceEntry::LayoutPaneEntry(source, 0, 0, right, 18, &authors);
        else
            CSourceEntry::LayoutPreview(source, 0, 0, right, 18, c.kind == WidePreview, &authors);
        const QStringList lines = source.m_strCitation.split(u'\n');
        // An entry that stayed on one line would pass the checks below without testing the wrap.
        ASSERT_GT(lines.size(), 1) << c.title;
        for (const QString& line : lines)
        {
            EXPECT_LE(line.size(), c.chars) << c.title << ": " << line.toStdString();
            EXPECT_LE(line.size() * source.m_nCharWidth, source.m_rcText.Width()) << c.title;
        }
        // Nothing of the citation is lost to the wrap.
        EXPECT_EQ(QString(source.m_strCitation).remove(u'\n').remove(u' '),
                  QString(plain.m_strCitation).remove(u' '))
            << c.title;
    }
}

// Compares each pixel with pure white, the area's last row and column included. The area must lie
// inside the image, because a pixel outside it reads as an invalid colour and counts as not blank.
bool IsBlank(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white))
                return false;
    return true;
}

TEST(SourceRows, ATitlesLineBreakGivesItsEntryALineOfItsOwn)
{
    FakeSourceCells cells;
    const CAuthorList authors;
    enum Kind
    {
        Preview,
        List,
        Pane
    };
    // Four short lines: every entry is taller than its minimum.
    const QString title = QStringLiteral("Caf\u00e9 culture\non the web\nand off it\naccessed Jan. 2011");
    for (Kind kind : {Preview, List, Pane})
    {
        for (bool italic : {false, true})
        {
            CSource source = TitledBook(5, title);
            source.m_nIndent = 3;
            if (kind == Preview)
                CSourceEntry::LayoutPreview(source, 0, 0, 600, 18, false, &authors);
            else if (kind == List)
            {
                // Laid out on its citation as it stands, so a run can cover it all.
                source.FormatCitation(authors);
                // The three run lists are filled in step: one kind, one start and one end for each
                // run. The end is the last character covered, not the one after it, hence size -
                // 1.
                source.m_RunKinds.AddTail(italic ? RunItalic : 0);
                source.m_RunStarts.AddTail(0);
                source.m_RunEnds.AddTail(CIdList::Id(source.m_strCitation.size() - 1));
                CSourceEntry::LayoutListEntry(source, 0, 0, 600, 18, &authors, false);
            }
            else
                CSourceEntry::LayoutPaneEntry(source, 0, 0, 600, 18, &authors);
            const QStringList lines = source.m_strCitation.split(u'\n');
            ASSERT_EQ(lines.size(), 4) << kind;
            // The three spaces are the entry's indent and the closing full stop comes from
            // formatting; neither is in the title.
            EXPECT_EQ(lines[3], QStringLiteral("   accessed Jan. 2011.")) << kind;
            // Indexed by Kind. The four lines take 64 pixels, so the heights are 78, 86 and 76.
            const int padding[] = {14, 22, 12};
            EXPECT_EQ(source.m_rcItem.Height(), 4 * 16 + padding[kind]) << kind;
            EXPECT_EQ(source.m_rcText.Height(), 4 * 16 + (kind == Preview ? 0 : 1)) << kind;

            // The last line is drawn, inside the entry.
            QImage image(600, source.m_rcItem.bottom + 40, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setBrush(Qt::white);
            const QImage noCorners[4];
            if (kind == Preview)
                CSourceEntry::DrawPreview(painter, source, 18, false, false, noCorners);
            else
                CSourceEntry::DrawListEntry(painter, source, 18, SourceTypeIcons());
            painter.end();
            const CRect& text = source.m_rcText;
            EXPECT_FALSE(IsBlank(image, QRect(text.left, text.top + 3 * 16, 20 * 8, 15))) << kind;
            EXPECT_TRUE(IsBlank(image, QRect(0, source.m_rcItem.bottom, 600, 40))) << kind;
            // Only the list entry carries a run, so a second pass would repeat the first for the
            // other kinds.
            if (kind != List)
                break;
        }
    }
}

// Runs are stored as character positions, so each break or indent the wrap inserts, and each space
// it drops, has to shift them. The test reads back the italic characters and compares them with
// the words that were marked.
TEST(SourceRows, StyledRunsKeepTheirWordsAcrossHardCutsAndDroppedSpaces)
{
    FakeSourceCells cells;
    const CAuthorList authors;
    struct Case
    {
        const char* citation;
        const char* italic;
        int chars;
        int indent;
    };
    const Case cases[] = {
        {"http://www.example.org/archive/2006/trade.html The River Trade. Riverside Press.",
         "The River Trade", 20, 3},
        {"Smith,   J.   The   River Trade.", "The   River", 8, 2},
        {"abcdefghijklmnopqrstuvwxyz Trade.", "Trade", 4, 3},
    };
    for (const Case& c : cases)
    {
        CSource source = TitledBook(5, QStringLiteral("unused"));
        source.m_nIndent = c.indent;
        // Replaces whatever the title would give. The false passed to the layout below keeps this
        // text from being formatted again, which would lose the positions of the run.
        source.m_strCitation = QString::fromLatin1(c.citation);
        const qsizetype at = source.m_strCitation.indexOf(QLatin1String(c.italic));
        source.m_RunKinds.AddTail(RunItalic);
        source.m_RunStarts.AddTail(CIdList::Id(at));
        // The end is inclusive. In the last case "Trade" starts at 27, so the run ends at 27 + 5 -
        // 1 = 31.
        source.m_RunEnds.AddTail(CIdList::Id(at + qsizetype(qstrlen(c.italic)) - 1));
        CSourceEntry::LayoutListEntry(source, 0, 0, 98 + c.chars * 8 + 1, 18, &authors, false);
        ASSERT_TRUE(source.m_strCitation.contains(u'\n')) << c.citation;

        // The italic characters, line breaks and their indents aside.
        QString italic;
        bool inIndent = false;
        for (qsizetype i = 0; i < source.m_strCitation.size(); ++i)
        {
            const QChar ch = source.m_strCitation[i];
            // A break switches this on, the spaces after it keep it on, and the first other
            // character switches it off. The break itself is skipped too.
            inIndent = ch == u'\n' || (inIndent && ch == u' ');
            if (!inIndent && source.GetRunKindAt(int(i)) == RunItalic)
                italic += ch;
        }
        // Spaces are removed from both sides because the wrap may drop some at a line end.
        EXPECT_EQ(italic.remove(u' ').toStdString(), QString::fromLatin1(c.italic).remove(u' ').toStdString())
            << c.citation;
    }
}

TEST(SourceRows, StackingSkipsEmptyEntriesAndFollowsTheScrollPosition)
{
    FakeSourceCells cells;
    const CAuthorList authors;
    CSourceList list;
    list.AddSource(TitledBook(1001, QStringLiteral("Ethics")));
    list.AddSource(TitledBook(-1, QStringLiteral("Not saved yet")));
    list.AddSource(TitledBook(1002, kLong));
    list.AddSource(TitledBook(1003, QString())); // a book without title formats to nothing

    list.LayoutList(0, 0, 98 + 20 * 8, 500, 120, 18, &authors);
    // These refer to the sources inside the list, so they show the result of every later layout
    // without being fetched again.
    const CSource& first = *list.GetSource(0, true);
    const CSource& unsaved = *list.GetSource(1, true);
    const CSource& third = *list.GetSource(2, true);
    // A positive scroll position is subtracted from the top: 0 - 120 = -120.
    EXPECT_EQ(first.m_rcItem.top, -120);
    EXPECT_TRUE(unsaved.m_rcItem.IsRectEmpty());
    EXPECT_TRUE(unsaved.m_strCitation.isEmpty());
    EXPECT_EQ(third.m_rcItem.top, first.m_rcItem.bottom);
    // Only the two visible rows count; the unsaved source and the one without a title add no
    // height.
    EXPECT_EQ(list.GetTotalHeight(), 70 + third.m_rcItem.Height());
    EXPECT_GT(third.m_rcItem.Height(), 70);

    // A position of 0 or below is taken as it stands.
    list.LayoutPane(0, 0, 400, 500, -5, 18, &authors);
    // Subtracting it like a positive position would give 0 + 5 = 5 instead.
    EXPECT_EQ(first.m_rcItem.top, -5);
    EXPECT_EQ(first.m_rcItem.Height(), 44);

    // Scrolling moves the layout without formatting it again.
    list.LayoutList(0, 0, 98 + 20 * 8, 500, 0, 18, &authors);
    // A real copy, unlike the references above, so the positions before the scroll stay available.
    const CSource before = third;
    list.OffsetLayout(-47);
    EXPECT_EQ(third.m_rcItem.top, before.m_rcItem.top - 47);
    EXPECT_EQ(third.m_rcText.top, before.m_rcText.top - 47);
    EXPECT_EQ(third.m_rcIcon.top, before.m_rcIcon.top - 47);
    EXPECT_TRUE(unsaved.m_rcItem.IsRectEmpty());
    // The first row's bottom moves from 70 to 70 - 47 = 23. One pixel below it, at 24, is the
    // third source, since the empty one between them takes no space; one pixel above, at 22, is
    // the first.
    EXPECT_EQ(list.SelectAt(5, 70 - 47 + 1), 1002);
    EXPECT_EQ(list.SelectAt(5, 70 - 47 - 1), 1001);
}

TEST(SourceRows, ASelectedRowIsCyanWithItsSelectedIconAndIndentsAreNeverUnderlined)
{
    SourceTypeIcons icons;
    icons.normal[SourceBook] = QImage(4, 4, QImage::Format_RGB32);
    icons.normal[SourceBook].fill(Qt::red);
    icons.selected[SourceBook] = QImage(4, 4, QImage::Format_RGB32);
    icons.selected[SourceBook].fill(Qt::blue);

    // An underlined run across the line break of "aaa bbb" / "   ccc".
    CSource source;
    source.m_nId = 5;
    source.m_nIndent = 3;
    source.m_strCitation = QStringLiteral("aaa bbb\n   ccc");
    // The run goes from the first "b" at 4 to the last "c" at 13, and so covers the break at 7 and
    // the indent at 8 to 10.
    source.m_RunKinds.AddTail(CIdList::Id(RunUnderline));
    source.m_RunStarts.AddTail(CIdList::Id(4));
    source.m_RunEnds.AddTail(CIdList::Id(13));
    // No fake cells are in force here, so the cell is measured and the geometry below is written
    // in terms of it.
    CSourceEntry::MeasureCharCell(source, 18);
    const int cw = source.m_nCharWidth;
    const int ch = source.m_nCharHeight;
    ASSERT_GT(cw, 0);
    source.m_rcItem = CRect(0, 0, 300, 2 * ch + 22 < 70 ? 70 : 2 * ch + 22);
    source.m_rcIcon = CRect(15, 10, 65, 60);
    source.m_rcText = CRect(90, 10, 292, 10 + 2 * ch);

    for (bool selected : {false, true})
    {
        source.m_bSelected = selected;
        QImage image(300, source.m_rcItem.bottom, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setBrush(Qt::white);
        CSourceEntry::DrawListEntry(painter, source, 18, icons);
        painter.end();
        // The centre of the icon rectangle, (15 + 65) / 2 and (10 + 60) / 2, which shows the plain
        // colour of whichever icon was drawn.
        EXPECT_EQ(image.pixelColor(40, 35), selected ? QColor(Qt::blue) : QColor(Qt::red));
        // Between the icon, which ends at 65, and the text, which starts at 90, so only the row's
        // background is seen.
        EXPECT_EQ(image.pixelColor(80, 5), selected ? QColor(0, 255, 255) : QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(0, 5), QColor(Qt::black)); // the row's frame
        // The blank checks look for white, and a selected row is cyan.
        if (selected)
            continue;
        // The indent cells of the second line stay blank; "ccc" is drawn.
        const int lineTop = 10 + ch;
        EXPECT_TRUE(IsBlank(image, QRect(90, lineTop, 3 * cw - 1, ch)));
        EXPECT_FALSE(IsBlank(image, QRect(90 + 3 * cw, lineTop, 3 * cw, ch)));
    }
}
} // namespace
