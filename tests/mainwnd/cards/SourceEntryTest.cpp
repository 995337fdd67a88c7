// The source box of a card: wrapping the citation and laying the box out.
#include "CardTestSupport.h"

#include "notesdb/CardHeightCache.h"
#include "notesdb/NoteCard.h"
#include "notesdb/NoteList.h"
#include "notesdb/Source.h"
#include "notesdb/SourceEntry.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace
{
TEST(SourceEntryTest, WrapsAtSpacesAndIndentsContinuationLines)
{
    struct Case
    {
        const char* text;
        int charsPerLine;
        int indent;
        const char* wrapped;
        int lines;
    };
    const Case cases[] = {
        {"aaa bbb ccc", 8, 3, "aaa bbb\n   ccc", 2},
        // The limit shrinks by the indent after the first cut at a space.
        {"aaa   bbb ccc", 8, 2, "aaa\n  bbb\n  ccc", 3},
        // A word longer than the line is cut hard; continuation lines hold
        // their indent and what fits after it.
        {"abcdefghij", 4, 1, "abcd\n efg\n hij", 3},
        {"abcdefghijklmnop qr", 8, 3, "abcdefgh\n   ijklm\n   nop\n   qr", 4},
        {"http://a.example/b/c/d/e/f Title of it", 12, 3,
         "http://a.exa\n   mple/b/c/\n   d/e/f\n   Title of\n   it", 5},
        // An indent as wide as the line leaves one character of room.
        {"abcd ef", 2, 3, "ab\n c\n d\n e\n f", 5},
        {"abc", 1, 0, "a\nb\nc", 3},
        {"  short  ", 10, 3, "short", 1},
        {"exactly eight", 13, 3, "exactly eight", 1},
        // A line break of the text ends its line, spaces around it dropped;
        // what follows is a continuation line. Empty lines show as none.
        {"Cafe culture\non the web", 40, 3, "Cafe culture\n   on the web", 2},
        {"aaa  \n  bbb ccc dd", 8, 2, "aaa\n  bbb\n  ccc dd", 3},
        {"abcdefghij\nk", 4, 1, "abcd\n efg\n hij\n k", 4},
        {"\na\n \n\nb\n", 10, 1, "a\n b", 2},
    };
    for (const Case& c : cases)
    {
        CSource source;
        source.m_nIndent = c.indent;
        QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(CSourceEntry::WrapCitation(source, text, c.charsPerLine), c.lines) << c.text;
        EXPECT_EQ(text, QString::fromLatin1(c.wrapped)) << c.text;
        for (const QString& line : text.split(u'\n'))
            EXPECT_LE(line.size(), c.charsPerLine) << c.text << ": " << line.toStdString();
    }
}

class SourceBoxTest : public ::testing::Test
{
protected:
    SourceBoxTest()
    {
        source.m_nId = 12;
        source.m_nType = SourceBook;
        source.m_nStyle = StyleGenericByTitle;
        source.m_Fields.SetAt(FieldTitle,
                              QStringLiteral("A History of the River Trade in the Early Modern Empire"));
        source.m_Fields.SetAt(FieldPublication, QStringLiteral("Riverside Press"));
        const QFontMetrics metrics(CSourceEntry::EntryFont(fontHeight, 400));
        cw = metrics.horizontalAdvance(QLatin1Char('X'));
        ch = metrics.height();
    }

    const int fontHeight = 15;
    CSource source;
    CAuthorList authors;
    int cw = 0;
    int ch = 0;
};

TEST_F(SourceBoxTest, BoxHoldsTheWrappedLinesOnTheCharacterGrid)
{
    ASSERT_GT(cw, 0);
    // Room for 20 characters a line: 17 pixels of margins plus 20 cells.
    const int right = 100 + 17 + 20 * cw + cw / 2;
    CSourceEntry::LayoutPreview(source, 40, 100, right, fontHeight, false, &authors);
    const QStringList lines = source.m_strCitation.split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 1);
    for (const QString& line : lines)
        EXPECT_LE(line.size(), 20) << line.toStdString();
    EXPECT_EQ(source.m_nCharWidth, cw);
    EXPECT_EQ(source.m_rcItem, CRect(100, 40, right, 40 + ch * int(lines.size()) + 14));
    EXPECT_EQ(source.m_rcText, CRect(110, 46, right - 7, source.m_rcItem.bottom - 8));

    CSourceEntry::MoveToTop(source, 300);
    EXPECT_EQ(source.m_rcItem, CRect(100, 300, right, 300 + ch * int(lines.size()) + 14));
    EXPECT_EQ(source.m_rcText.top, 306);
    EXPECT_EQ(source.m_rcText.bottom, source.m_rcItem.bottom - 8);

    // A citation that fits is one line: ch + 14 high.
    CSourceEntry::LayoutPreview(source, 0, 0, 2000, fontHeight, false, &authors);
    EXPECT_FALSE(source.m_strCitation.contains(QLatin1Char('\n')));
    EXPECT_EQ(source.m_rcItem.Height(), ch + 14);
}

TEST_F(SourceBoxTest, NothingToShowTakesNoRoom)
{
    CSource fresh = source;
    fresh.m_nId = -1;
    CSourceEntry::LayoutPreview(fresh, 40, 0, 600, fontHeight, false, &authors);
    EXPECT_TRUE(fresh.m_rcItem.IsRectEmpty());
    EXPECT_TRUE(fresh.m_strCitation.isEmpty());

    // No room for a single character.
    CSource narrow = source;
    CSourceEntry::LayoutPreview(narrow, 40, 0, 17, fontHeight, false, &authors);
    EXPECT_TRUE(narrow.m_rcItem.IsRectEmpty());
    CSourceEntry::MoveToTop(narrow, 10);
    EXPECT_TRUE(narrow.m_rcItem.IsRectEmpty());
}

TEST_F(SourceBoxTest, CardPlacesTheSourceBoxAboveOrBelowTheText)
{
    FakeCardBodies bodies;
    CardContext context;
    context.bodies = &bodies;
    context.authors = &authors;
    context.settings.sourceSize = fontHeight;
    CNoteList list;
    CNote note = TextNote(3);
    note.m_Source = source;
    list.AddNote(note);
    CNote& card = *list.GetAt(0);
    const CRect visible(0, 0, 2000, 800);

    context.settings.sourceTop = 1;
    CNoteCard::LayoutCard(card, visible, 0, context);
    const int box = ch + 14;
    EXPECT_EQ(card.m_Source.m_rcItem, CRect(15, 12, 1985, 12 + box));
    EXPECT_EQ(card.m_rcTextFrame.top, 12 + box + 8);
    EXPECT_EQ(card.m_rcCard.Height(), 12 + box + 8 + 120 + 12);

    context.settings.sourceTop = 0;
    CNoteCard::LayoutCard(card, visible, 0, context);
    EXPECT_EQ(card.m_rcTextFrame, CRect(15, 12, 1985, 132));
    EXPECT_EQ(card.m_Source.m_rcItem, CRect(15, 150, 1985, 150 + box));
    EXPECT_EQ(card.m_rcCard.Height(), 144 + box + 6);

    // Hidden by the setting, or without the author table to format with.
    context.settings.showSources = 0;
    CNoteCard::LayoutCard(card, visible, 0, context);
    EXPECT_TRUE(card.m_Source.m_rcItem.IsRectEmpty());
    EXPECT_EQ(card.m_rcCard.Height(), 144);
    context.settings.showSources = 1;
    context.authors = nullptr;
    CNoteCard::LayoutCard(card, visible, 0, context);
    EXPECT_TRUE(card.m_Source.m_rcItem.IsRectEmpty());
    EXPECT_EQ(card.m_rcCard.Height(), 144);
}
} // namespace
