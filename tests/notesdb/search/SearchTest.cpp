/*
 * Tests the note search from the typed text to the coloured hits. ParseSearchString splits the
 * text into terms and a mode, MatchNote tests one note and prepares its highlighted rich text, and
 * FilterBySearch and SearchAllNoteFiles apply this to the current list and to the files on disk,
 * so parsing has to come first. Much of the rest is about stored plain text that differs from the
 * rich text because of code pages, where a match must still follow what the note really says.
 */
#include "common/TestSupport.h"
#include "notesdb/NoteList.h"
#include "notesdb/SearchHighlighter.h"
#include "platform/Prompts.h"
#include "platform/richtext/RtfReader.h"

#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace
{
// The text goes into the RTF unescaped apart from line breaks, which become paragraphs, so it must
// not contain braces or backslashes.
CNote NoteWithText(int id, const QString& text)
{
    CNote n;
    n.m_nId = id;
    n.m_strPlainText = text;
    n.m_strRtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs20 " +
        QString(text).replace("\n", "\\par ") + "\\par}";
    return n;
}

// The texts of the runs whose background is the hit colour.
QStringList Hits(const QString& rtf)
{
    // Reads the RTF back through the real reader and walks its runs of equal formatting, so a hit
    // counts only if its colour survives in the RTF.
    QTextDocument doc;
    RtfReader::ReadDocument(rtf, doc);
    QStringList hits;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
        {
            const QTextFragment f = it.fragment();
            if (f.charFormat().background().color() == QColor(0xFF, 0x8E, 0x28))
                hits.append(f.text());
        }
    return hits;
}

class CountingPrompts : public IPrompts
{
public:
    int MessageBox(const QString& text, const QString& caption, PromptButtons, PromptIcon icon) override
    {
        shown.append(caption + "|" + text);
        lastIcon = icon;
        return IDOK;
    }
    bool GetText(const QString&, const QString&, QString&) override { return false; }
    QString GetOpenFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString GetSaveFileName(const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QStringList shown;
    PromptIcon lastIcon = PromptIcon::None;
};
} // namespace

// Mode 1 is AND, 2 is OR and -1 means no operator. Operators are found in upper case only and even
// inside a word: "BRAND" splits into "BR" and an empty term, which is dropped, and "ORANGE AND
// APPLE" is refused because ORANGE contains OR. Split terms are trimmed, while a text without an
// operator is kept as typed, blanks included.
TEST(Search, ParsesOperators)
{
    const struct
    {
        QString text;
        bool ok;
        int mode;
        QStringList terms;
    } cases[] = {
        {"cats AND dogs", true, 1, {"cats", "dogs"}},
        {"cats and dogs", true, -1, {"cats and dogs"}},
        {"BRAND", true, 1, {"BR"}},
        {"cat OR", true, 2, {"cat"}},
        {"AND", true, 1, {}},
        {"SHOWALL", true, -1, {"SHOWALL"}},
        {"  padded  ", true, -1, {"  padded  "}},
        {"ORANGE AND APPLE", false, -1, {}},
    };
    for (const auto& c : cases)
    {
        CNoteList l;
        EXPECT_EQ(l.ParseSearchString(c.text, false), c.ok) << c.text.toStdString();
        EXPECT_EQ(l.m_nSearchMode, c.mode) << c.text.toStdString();
        EXPECT_EQ(l.m_SearchTerms, c.terms) << c.text.toStdString();
    }
}

TEST(Search, RefusalIsShownOnlyWithAnOwner)
{
    CountingPrompts prompts;
    SetPrompts(&prompts);
    CNoteList l;
    EXPECT_FALSE(l.ParseSearchString("ORANGE AND APPLE", false));
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_FALSE(l.ParseSearchString("ORANGE AND APPLE", true));
    // Uninstalled before the ASSERT, which would leave the test at once on failure while the
    // global pointer still referred to a local object.
    SetPrompts(nullptr);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0],
              QString("Invalid Search String|You can only have one type of operator (AND, OR) in "
                      "search string."));
    EXPECT_EQ(prompts.lastIcon, PromptIcon::Warning);
    EXPECT_TRUE(l.m_strSearchText.isEmpty());
}

TEST(Search, MatchesAndColoursHits)
{
    // Quotes ask for a whole word: "category of cat" has one hit with them, while plain cat also
    // hits inside "category". A lone quote mark is searched for literally. With AND every term
    // must occur, in whatever order.
    const struct
    {
        QString query;
        QString text;
        bool matches;
        QStringList hits;
    } cases[] = {
        {"cat AND dog", "a cat sat", false, {}},
        {"cat OR dog", "a cat sat with a Cat", true, {"cat", "Cat"}},
        {"\"cat\"", "category of cat", true, {"cat"}},
        {"\"cat\"", "category only", false, {}},
        {"cat", "category", true, {"cat"}},
        {"\"", "say \"hi", true, {"\""}},
        {"AND", "anything AND", false, {}},
        {"cat AND dog", "dog and cat", true, {"cat", "dog"}},
    };
    for (const auto& c : cases)
    {
        CNoteList l;
        l.ParseSearchString(c.query, false);
        CNote n = NoteWithText(1, c.text);
        EXPECT_EQ(l.MatchNote(&n), c.matches) << c.query.toStdString() << " / " << c.text.toStdString();
        if (c.matches)
        {
            // Hits come in document order, "dog" before "cat" in the last case, so both lists are
            // sorted before they are compared.
            QStringList hits = Hits(n.m_strHighlightRtf);
            hits.sort();
            QStringList expected = c.hits;
            expected.sort();
            EXPECT_EQ(hits, expected) << c.query.toStdString();
        }
        else
        {
            EXPECT_TRUE(n.m_strHighlightRtf.isEmpty());
        }
    }
    CNote empty;
    empty.m_nId = 2;
    CNoteList l;
    l.ParseSearchString("x", false);
    EXPECT_FALSE(l.MatchNote(&empty));
    EXPECT_FALSE(l.MatchNote(nullptr));
}

TEST(Search, PlainTextMatchesAsTheRichTextIsSearched)
{
    // The table gives no expected results. The quick test on plain text and the colouring of the
    // document must agree, whether they find the term or not; otherwise a note could match without
    // a coloured hit, or be passed over despite one. The cases sit where the two could drift
    // apart: punctuation, underscores and digits next to a word, no-break spaces, paragraph breaks
    // and letters whose case forms differ in length.
    const struct
    {
        QString term;
        QString text;
    } cases[] = {
        {"\"cat\"", "a cat."},         {"\"cat\"", "(cat)"},
        {"\"cat\"", "cats and a cat"}, {"\"cat\"", "cat_x"},
        {"\"cat\"", "tomcat\ncat"},    {"\"ca t\"", QString("ca\u00a0t")},
        {"big cat", "big\ncat"},       {"CAT", "a Cat"},
        {"\"cat\"", "cat9"},           {"\"cat\"", QString("\u00e9cat")},
        {"stra\u00dfe", "STRASSE"},    {"\"\"", "say \"\" twice"},
    };
    for (const auto& c : cases)
    {
        CNote n = NoteWithText(1, c.text);
        QTextDocument doc;
        RtfReader::ReadDocument(n.m_strRtf, doc);
        const bool inDocument = CSearchHighlighter::ColourHits(doc, {c.term}) > 0;
        EXPECT_EQ(CSearchHighlighter::Matches(c.text, {c.term}, -1), inDocument)
            << c.term.toStdString() << " / " << c.text.toStdString();
    }
}

TEST(Search, PlainTextFromAnotherCodePageIsOnlyAHint)
{
    // The stored plain text as the older program wrote it beside its rich text.
    const QString header = "{\\rtf1\\ansi\\ansicpg%1\\deff0{\\fonttbl{\\f0 Arial;}}\\pard\\f0 ";
    const struct
    {
        QString plain;
        QString rtf;
        QString query;
        bool matches;
    } cases[] = {
        // A Greek letter the code page could not hold was stored as "?".
        {"x ? y", header.arg(1252) + "x \\u945? y\\par}", QString("\u03b1"), true},
        {"x ? y", header.arg(1252) + "x \\u945? y\\par}", "?", false},
        {"x ? y", header.arg(1252) + "x \\u945? y\\par}", "\"x\" AND y", true},
        // Cyrillic bytes read back as Windows-1252 letters.
        {QString("\u00e4\u00ee\u00ec"), header.arg(1251) + "\\'e4\\'ee\\'ec\\par}",
         QString("\u0434\u043e\u043c"), true},
        {QString("\u00e4\u00ee\u00ec"), header.arg(1251) + "\\'e4\\'ee\\'ec\\par}", QString("\u00e4"), false},
        // A real question mark is still found, and exact ASCII text decides alone.
        {"why?", header.arg(1252) + "why?\\par}", "?", true},
        {"plain words", header.arg(1252) + "plain words\\par}", "words", true},
        {"plain words", header.arg(1252) + "plain words\\par}", QString("w\u00f6rds"), false},
    };
    for (const auto& c : cases)
    {
        CNote n;
        n.m_nId = 1;
        n.m_strPlainText = c.plain;
        n.m_strRtf = c.rtf;
        n.m_bPlainTextExact = false;
        CNoteList l;
        l.ParseSearchString(c.query, false);
        EXPECT_EQ(l.MatchNote(&n), c.matches) << c.query.toStdString() << " / " << c.rtf.toStdString();
    }
}

TEST(Search, DatabaseSearchFindsWhatACodePageLostInThePlainText)
{
    TestSupport::ScopedDataRoot root;
    // Written as the older program wrote it: the Greek letter became "?" in the plain text.
    CNote old = NoteWithText(1, "x ? y");
    old.m_strRtf = "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}}\\pard x \\u945? y\\par}";
    CNoteList file;
    file.AddNote(old);
    file.AddNote(NoteWithText(2, QString("x \u03b1 y")));
    file.AddNote(NoteWithText(3, "x ? y"));
    ASSERT_TRUE(file.WriteNoteFile(root.Path("Data Files/Notes/DAY01012001.dat")));

    // Notes 1 and 3 have the same plain text, and only the rich text tells them apart: note 1 has
    // the Greek letter, note 3 a real question mark. The count of 2 shows that note 3 is left out.
    // The exactness flag is not set by this test, so it has to be worked out when the file is
    // read.
    CNoteList found;
    found.ParseSearchString(QString("\u03b1"), false);
    found.SearchAllNoteFiles();
    EXPECT_EQ(found.GetNoteIds().GetCount(), 2);
    EXPECT_NE(found.FindNote(1), nullptr);
    EXPECT_NE(found.FindNote(2), nullptr);
    EXPECT_FALSE(found.FindNote(1)->m_bPlainTextExact);
    EXPECT_TRUE(found.FindNote(2)->m_bPlainTextExact);
}

TEST(Search, TextWithoutTermsMatchesNothing)
{
    CNoteList l;
    l.AddNote(NoteWithText(1, "anything AND more"));
    ASSERT_TRUE(l.ParseSearchString("AND", false));
    // The parser accepts a bare operator, but having no terms must empty the list, not let every
    // note through.
    l.FilterBySearch();
    EXPECT_EQ(l.GetCount(), 0);
}

TEST(Search, MatchesTextKeptInWindows1252)
{
    // Read from a file written by the Windows program: the plain text keeps
    // its Windows-1252 bytes.
    CNote n = NoteWithText(1, "x");
    // The rich text still says "x", so a match can come only from these bytes. They have to be
    // read as Windows-1252, where 0x80 is the euro sign, and compared without regard to case even
    // for accented letters. The ligature does not equal "oe", and the accented letter after
    // "compl" counts as part of the word, so that is no whole word.
    n.m_strPlainText = CNoteText::FromStored("\x93\x8cuvre compl\xe8te\x94 \x80 5");
    const struct
    {
        QString search;
        bool found;
    } cases[] = {
        {QString::fromUtf8("\xc5\x92UVRE"), true},
        {QString::fromUtf8("\"COMPL\xc3\x88TE\""), true},
        {QString::fromUtf8("\xe2\x80\x9c\xc5\x93uvre"), true},
        {QString::fromUtf8("\xe2\x82\xac 5"), true},
        {"oeuvre", false},
        {"\"compl\"", false},
    };
    for (const auto& c : cases)
    {
        CNoteList list;
        list.ParseSearchString(c.search, false);
        EXPECT_EQ(list.MatchNote(&n), c.found) << c.search.toStdString();
    }
}

TEST(Search, FilterAndDatabaseSearch)
{
    TestSupport::ScopedDataRoot root;
    CNoteList fileA, fileB;
    fileA.AddNote(NoteWithText(1, "apples and pears"));
    fileA.AddNote(NoteWithText(2, "only pears"));
    fileB.AddNote(NoteWithText(3, "more apples"));
    ASSERT_TRUE(fileA.WriteNoteFile(root.Path("Data Files/Notes/DAY01012001.dat")));
    ASSERT_TRUE(fileB.WriteNoteFile(root.Path("Data Files/Notes/DAY01022001.dat")));

    CNoteList current;
    current.AddNote(NoteWithText(3, "more apples"));
    current.ParseSearchString("apples", false);
    current.SearchAllNoteFiles();
    ASSERT_EQ(current.GetCount(), 2);
    // Note 3 was in the list already and is found again in its file; it appears once and stays
    // ahead of the newly found note 1.
    EXPECT_EQ(current.GetAt(0)->m_nId, 3);
    EXPECT_EQ(current.GetAt(1)->m_nId, 1);
    EXPECT_FALSE(current.GetAt(1)->m_strHighlightRtf.isEmpty());
    // The hits are coloured when asked for, not by the search.
    EXPECT_TRUE(current.GetAt(1)->m_strHighlightRtf.IsPending());
    // Has to follow the IsPending check, because taking the text is what asks for the colouring.
    EXPECT_EQ(Hits(current.GetAt(1)->m_strHighlightRtf), QStringList({"apples"}));

    CNoteList all;
    all.ParseSearchString("SHOWALL", false);
    all.SearchAllNoteFiles();
    // SHOWALL is parsed as an ordinary term, but the search treats it as a request for every note,
    // though none contains the word.
    EXPECT_EQ(all.GetCount(), 3);

    CNoteList filtered;
    filtered.AddNote(NoteWithText(1, "apples and pears"));
    filtered.AddNote(NoteWithText(2, "only pears"));
    filtered.ParseSearchString("apples", false);
    filtered.FilterBySearch();
    ASSERT_EQ(filtered.GetCount(), 1);
    EXPECT_EQ(filtered.GetAt(0)->m_nId, 1);
    // Filtering changes the notes in the list but keeps the parsed search.
    EXPECT_EQ(filtered.m_nSearchMode, -1);
    EXPECT_EQ(filtered.m_SearchTerms, QStringList({"apples"}));
}
