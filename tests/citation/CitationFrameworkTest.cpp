/*
 * Checks the shared citation machinery with small formatters built here instead of real style
 * tables. A formatter joins date patterns, a list of rows and a list of run rules. FormatWith
 * renders the date into slot 2, where a row can then pick it up, builds the author text, joins the
 * row pieces and records where the styled fields landed. Results therefore show up in the returned
 * string, in the changed record and in three parallel run lists. FormatCitation is tested for what
 * it does around this: it drops unknown authors, empties the runs and handles numbers out of
 * range.
 */
#include "citation/CitationFormatter.h"
#include "notesdb/sources/SourceFixtures.h"

#include <QComboBox>
#include <QLocale>
#include <gtest/gtest.h>

namespace
{
// A formatter that places slot 2 alone, to see what the date rule rendered.
constexpr CitationRow kDateOnlyRows[] = {Cite::Field(2, "", "", "")};

// A formatter that uses every kind of row: the author block, alternatives,
// an ordinal piece, a parenthesised group closed by a trim, a date row, and
// runs with and without conditions.
constexpr CitationRow kSampleRows[] = {
    Cite::Authors(),
    Cite::Field(7, "\"", ".\"", " "),
    Cite::Field(0, "", ".", " ", Cite::Absent(7)),
    Cite::Field(0, "In ", ".", " ", Cite::Present(7)),
    Cite::Ordinal(5, "", " ed.", " "),
    Cite::Text("(", Cite::AnyPresent({3, 4})),
    Cite::Field(3, "Vol. ", ",", " "),
    Cite::Field(4, "pp. ", "", " "),
    Cite::Trim(Cite::AnyPresent({3, 4})),
    Cite::Text("). ", Cite::AnyPresent({3, 4})),
    Cite::Field(2, "", ".", " "),
    Cite::Date("%B %d.", Cite::DateValid),
};
// Slots 0 and 7 have opposite conditions, so just one of them becomes italic: the chapter when
// slot 7 is filled, otherwise the title. The rule for slot 2 has no condition but still yields no
// run when the record has no date, because the slot is then empty.
constexpr CitationRunRule kSampleRuns[] = {
    {0, RunItalic, Cite::Absent(7)},
    {7, RunItalic, Cite::Present(7)},
    {2, RunBold},
};
// The first pattern is the normal form of slot 2 and the second is the year-only form. The Date
// row in kSampleRows brings its own pattern, so the two dates in one citation can differ.
constexpr CitationFormatter kSample{{"%Y, %B %d", "%Y"}, kSampleRows, kSampleRuns};

// With no other row, the citation is the author block plus one separating space, which lets a test
// compare the block by itself.
constexpr CitationRow kAuthorsRows[] = {Cite::Authors()};
constexpr CitationFormatter kAuthorsOnly{{"%Y"}, kAuthorsRows, {}};

// The title comes after the author block, so a title equal to a surname occurs twice in the text.
// RunsMarkTheFirstOccurrence depends on this.
constexpr CitationRow kAuthorsTitleRows[] = {Cite::Authors(), Cite::Field(0, "", ".", " ")};
constexpr CitationRunRule kTitleRun[] = {{0, RunUnderline}};
constexpr CitationFormatter kAuthorsTitle{{"%Y"}, kAuthorsTitleRows, kTitleRun};

// The date is valid from the start, so a test that wants an undated record has to clear
// m_bDateValid or replace m_Date itself.
CSource Record(int style, int type)
{
    CSource s;
    s.m_nStyle = style;
    s.m_nType = type;
    s.m_Date = OleDate(1999, 3, 7, 0, 0, 0);
    s.m_bDateValid = true;
    return s;
}

// One styled stretch of a citation. Both positions count from 0 and end is inclusive: "Maps" at
// the very start is 0 to 3, not 0 to 4.
struct RunTriple
{
    int kind, start, end;
    bool operator==(const RunTriple&) const = default;
};

// Joins the three parallel lists by index. The count comes from m_RunStarts alone, so call this
// only while the kinds and ends are just as long.
std::vector<RunTriple> RunsOf(const CSource& s)
{
    std::vector<RunTriple> runs;
    for (int k = 0; k < s.m_RunStarts.GetCount(); ++k)
        runs.push_back({int(s.m_RunKinds.GetAt(k)), int(s.m_RunStarts.GetAt(k)), int(s.m_RunEnds.GetAt(k))});
    return runs;
}

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as RunTriple. Without it a failed comparison would print raw bytes instead of the
// three numbers.
void PrintTo(const RunTriple& r, std::ostream* os)
{
    *os << "(" << r.kind << ", " << r.start << ", " << r.end << ")";
}

// Replaces whatever runs the record had and adds to all three lists in step, so they end up
// equally long.
void SetRuns(CSource& s, std::initializer_list<RunTriple> runs)
{
    s.m_RunKinds.RemoveAll();
    s.m_RunStarts.RemoveAll();
    s.m_RunEnds.RemoveAll();
    for (const RunTriple& r : runs)
    {
        s.m_RunKinds.AddTail(CIdList::Id(r.kind));
        s.m_RunStarts.AddTail(CIdList::Id(r.start));
        s.m_RunEnds.AddTail(CIdList::Id(r.end));
    }
}
} // namespace

TEST(CitationFramework, Names)
{
    const char* types[] = {"",           "Book",           "Journal Article",
                           "Periodical", "Online",         "Dissertation/Thesis",
                           "Multimedia", "Lecture/Speech", ""};
    // Types run from 1 to 7. The loop goes one past each end to check that 0 and 8 give an empty
    // name.
    for (int t = 0; t <= 8; ++t)
        EXPECT_EQ(CSource::GetTypeName(t), QString(types[t]));
    const char* styles[] = {"Generic by Title",
                            "Generic by Author",
                            "ACM Style",
                            "ACS Style",
                            "APSA Style",
                            "AMA Style",
                            "ASA Style",
                            "Harvard Style",
                            "MLA Style",
                            "APA Style",
                            "CSE/CBE Style",
                            "Chicago Style (Humanities)",
                            "Chicago Style (Author-Date)",
                            "Oxford Style"};
    for (int s = 0; s < 14; ++s)
        EXPECT_EQ(CSource::GetStyleName(s), QString(styles[s]));
    EXPECT_EQ(CSource::GetStyleName(14), QString());
    EXPECT_EQ(CSource::GetStyleName(-1), QString());
}

TEST(CitationFramework, ComboFills)
{
    QComboBox types;
    // An item already in the box shows that filling appends and does not clear first.
    types.addItem(QStringLiteral("kept"), 99);
    CSource::FillTypeCombo(&types);
    // The list order is not the numeric order, so a selected index is not a type number. Index 2
    // holds type 5, for example, and the number must be read from the item data.
    const int typeOrder[] = {99, 1, 5, 2, 7, 6, 4, 3};
    // The count is asserted because the loop below reads items by index.
    ASSERT_EQ(types.count(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(types.itemData(i).toInt(), typeOrder[i]);
    EXPECT_EQ(types.itemText(2), QString("Dissertation/Thesis"));

    QComboBox styles;
    CSource::FillStyleCombo(&styles);
    const int styleOrder[] = {1, 0, 2, 3, 5, 9, 4, 6, 10, 12, 11, 7, 8, 13};
    ASSERT_EQ(styles.count(), 14);
    for (int i = 0; i < 14; ++i)
    {
        EXPECT_EQ(styles.itemData(i).toInt(), styleOrder[i]);
        EXPECT_EQ(styles.itemText(i), CSource::GetStyleName(styleOrder[i]));
    }
    // A null box must be tolerated. Nothing is left to compare afterwards, so the check is simply
    // that the call returns.
    CSource::FillStyleCombo(static_cast<QComboBox*>(nullptr));
}

TEST(CitationFramework, OrdinalRule)
{
    // The last digit picks the suffix except for 11, 12 and 13, also when they end a longer
    // number: 112 gives 112th but 22 gives 22nd. Empty input stays empty and does not become a
    // bare suffix.
    const struct
    {
        const char* number;
        const char* ordinal;
    } numbers[] = {{"1", "1st"},   {"11", "11th"},   {"21", "21st"}, {"112", "112th"},    {"3", "3rd"},
                   {"4", "4th"},   {"10", "10th"},   {"2", "2nd"},   {"12", "12th"},      {"22", "22nd"},
                   {"13", "13th"}, {"113", "113th"}, {"", ""},       {"3 / 4", "3 / 4th"}};
    for (const auto& c : numbers)
        EXPECT_EQ(FormatOrdinal(QString(c.number)), QString(c.ordinal)) << c.number;

    // Only values that look like numbers change.
    const struct
    {
        const char* value;
        const char* piece;
    } pieces[] = {{"2", "2nd ed. "},         {"22", "22nd ed. "},
                  {"2nd", "2nd ed. "},       {"Second", "Second ed. "},
                  {"III", "III ed. "},       {"3-4", "3-4 ed. "},
                  {"3 / 4", "3 / 4th ed. "}, {"'2'", "'2'th ed. "},
                  {"(2)", "(2) ed. "},       {"", ""}};
    for (const auto& c : pieces)
    {
        CSource s;
        // Slot 5 goes through FieldPiece with the ordinal switch on. "2nd" and "Second" must come
        // out unchanged, and an empty slot must lose its " ed." and space too.
        s.m_Fields.SetAt(5, QString(c.value));
        EXPECT_EQ(s.FieldPiece(5, QString(), QStringLiteral(" ed."), QStringLiteral(" "), true),
                  QString(c.piece))
            << c.value;
    }
    CSource s;
    s.m_Fields.SetAt(5, QStringLiteral(" 2 "));
    // Without the ordinal switch the value is copied as it is, outer blanks included. The order is
    // prefix, value, suffix, separator, hence "< 2 >;".
    EXPECT_EQ(s.FieldPiece(5, "<", ">", ";", false), QString("< 2 >;"));
    EXPECT_EQ(s.FieldPiece(14, "<", ">", ";", false), QString());
    EXPECT_EQ(s.FieldPiece(15, "<", ">", ";", false), QString());
    EXPECT_TRUE(s.HasField(5));
    EXPECT_FALSE(s.HasField(4));
    // A negative slot number is answered with false, so callers may ask without checking the
    // range.
    EXPECT_FALSE(s.HasField(-1));
}

TEST(CitationFramework, DatePatternsAreEnglishInAnyLocale)
{
    const QLocale previous;
    // A German default locale would turn March into März if the month names followed the locale.
    // The English names expected below show that they do not.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct
    {
        const char* pattern;
        const char* rendered;
    } cases[] = {
        {"%Y", "1999"},
        {"%Y, %B %d", "1999, March 07"},
        {"%B %d, %Y", "March 07, 1999"},
        {"%d %b. %Y", "07 Mar. 1999"},
        {"%Y %B %d", "1999 March 07"},
        {"%B %d.", "March 07."},
        {"%B %d. ", "March 07. "},
        {"%d %b. ", "07 Mar. "},
        {"%d %b., ", "07 Mar., "},
    };
    for (const auto& c : cases)
    {
        // Style and type only complete the record here. The formatter is passed in directly, so
        // they do not choose the date pattern.
        CSource s = Record(8, 1);
        const CitationFormatter formatter{{c.pattern}, kDateOnlyRows, {}};
        EXPECT_EQ(s.FormatWith(formatter, CAuthorList()), QString(c.rendered)) << c.pattern;
        // Slot 2 is also an output: the rendered date is stored there exactly as the pattern gives
        // it, with any trailing period, comma or blank.
        EXPECT_EQ(s.m_Fields.GetAt(2), QString(c.rendered));
    }
    // The default locale is shared by the whole process, so it is put back for later tests. The
    // loop uses EXPECT and not ASSERT, which means a mismatch cannot leave the function before
    // this line.
    QLocale::setDefault(previous);
}

TEST(CitationFramework, DateRuleAndDateFlag)
{
    // The second pattern applies only when m_nYearOnly is exactly 1; a value of 2 behaves like 0.
    // With a single pattern, as in the next formatter, the setting has no effect.
    const CitationFormatter withYearOnly{{"%B %d, %Y", "%Y"}, kDateOnlyRows, {}};
    const CitationFormatter always{{"%B %d, %Y"}, kDateOnlyRows, {}};
    const struct
    {
        const CitationFormatter* formatter;
        int yearOnly;
        bool flag;
        OleDate date;
        const char* slot2;
    } cases[] = {
        {&withYearOnly, 0, true, OleDate(1999, 3, 7, 0, 0, 0), "March 07, 1999"},
        {&withYearOnly, 1, true, OleDate(1999, 3, 7, 0, 0, 0), "1999"},
        {&withYearOnly, 2, true, OleDate(1999, 3, 7, 0, 0, 0), "March 07, 1999"},
        {&always, 1, true, OleDate(1999, 3, 7, 0, 0, 0), "March 07, 1999"},
        {&withYearOnly, 0, false, OleDate(1999, 3, 7, 0, 0, 0), ""},
        // A flag set on a date that is not valid counts as no date.
        {&withYearOnly, 0, true, OleDate::NullDate(), ""},
    };
    for (const auto& c : cases)
    {
        CSource s = Record(8, 1);
        s.m_nYearOnly = c.yearOnly;
        s.m_bDateValid = c.flag;
        s.m_Date = c.date;
        // Text already in slot 2 never survives FormatWith: a valid date replaces it, and without
        // one the slot is emptied.
        s.m_Fields.SetAt(2, QStringLiteral("typed text"));
        EXPECT_EQ(s.FormatWith(*c.formatter, CAuthorList()), QString(c.slot2));
        EXPECT_EQ(s.m_Fields.GetAt(2), QString(c.slot2));
    }
}

TEST(CitationFramework, SkeletonRunsRowsInOrder)
{
    CAuthorList authors;
    authors.AddAuthor(MakeAuthor(1, "Maren", "", "Tolby"));
    // kSample supplies the rows, but the form of the names still comes from the style of the
    // record. APA reduces the first name to an initial.
    CSource s = Record(StyleApa, SourceBook);
    s.m_AuthorIds = Ids({1});
    s.m_Fields.SetAt(0, QStringLiteral("Maps"));
    s.m_Fields.SetAt(5, QStringLiteral("3"));
    s.m_Fields.SetAt(3, QStringLiteral("2"));
    // The group's trailing comma goes with the trim.
    EXPECT_EQ(s.FormatWith(kSample, authors),
              QString("Tolby, M. Maps. 3rd ed. (Vol. 2). 1999, March 07. March 07."));
    EXPECT_EQ(s.m_strAuthorList, QString("Tolby, M."));
    EXPECT_EQ(s.m_Fields.GetAt(2), QString("1999, March 07"));
    // The author block and its space take positions 0 to 9, so the title covers 10 to 13. The
    // edition fills 16 to 23 and the group with its period and space 24 to 33, which puts the 14
    // characters of the date at 34 to 47.
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{1, 10, 13}, {2, 34, 47}}));

    // The alternatives switch with the chapter; year-only shortens slot 2 but not the date row.
    s.m_RunKinds.RemoveAll();
    s.m_RunStarts.RemoveAll();
    s.m_RunEnds.RemoveAll();
    s.m_AuthorIds.RemoveAll();
    s.m_Fields.SetAt(7, QStringLiteral("Rivers"));
    s.m_Fields.SetAt(4, QStringLiteral("5-9"));
    s.m_nYearOnly = 1;
    EXPECT_EQ(s.FormatWith(kSample, authors),
              QString("\"Rivers.\" In Maps. 3rd ed. (Vol. 2, pp. 5-9). 1999. March 07."));
    // With no author ids left, the stored author text is cleared and does not keep the previous
    // block.
    EXPECT_EQ(s.m_strAuthorList, QString());
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{1, 1, 6}, {2, 46, 49}}));

    // Without a date: no slot 2, no date row, no bold run.
    s.m_RunKinds.RemoveAll();
    s.m_RunStarts.RemoveAll();
    s.m_RunEnds.RemoveAll();
    s.m_bDateValid = false;
    s.m_Fields.SetAt(3, QString());
    s.m_Fields.SetAt(4, QString());
    // The trim has the same condition as the parentheses. With slots 3 and 4 empty it does not
    // run, so the space after "ed." stays at the end of the citation.
    EXPECT_EQ(s.FormatWith(kSample, authors), QString("\"Rivers.\" In Maps. 3rd ed. "));
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{1, 1, 6}}));
}

TEST(CitationFramework, AuthorFormsOfTheStyles)
{
    const CAuthorList authors = SampleAuthors();
    // The last two rows are the edges. A limit of 1 with three authors keeps the first and adds
    // "et al.", and style 14 has no author form. AMA appears four times because it keeps middle
    // initials for books and online sources but drops them for journal articles and theses.
    const struct
    {
        int style, type, limit;
        const char* block;
    } cases[] = {
        {StyleGenericByTitle, 1, 6, "Smith JQ, Jones M, & Brown AB."},
        {StyleGenericByAuthor, 3, 6, "Smith JQ, Jones M, & Brown AB."},
        {StyleAcm, 1, 6, "SMITH, J.Q., JONES, M., AND BROWN, A.B."},
        {StyleAcs, 1, 6, "Smith, J.Q.; Jones, M.; Brown, A.B."},
        {StyleApsa, 1, 6, "Smith, John Q., Mary Jones, and Alan B. Brown."},
        {StyleMla, 2, 6, "Smith, John Q., Mary Jones, and Alan B. Brown."},
        {StyleChicagoAuthorDate, 7, 6, "Smith, John Q., Mary Jones, and Alan B. Brown."},
        {StyleAma, SourceBook, 6, "Smith JQ, Jones M, Brown AB."},
        {StyleAma, SourceOnline, 6, "Smith JQ, Jones M, Brown AB."},
        {StyleAma, SourceJournalArticle, 6, "Smith J, Jones M, Brown A."},
        {StyleAma, SourceThesis, 6, "Smith J, Jones M, Brown A."},
        {StyleHarvard, 1, 6, "Smith, JQ, Jones, M, & Brown, AB."},
        {StyleApa, 1, 6, "Smith, J. Q., Jones, M., & Brown, A. B."},
        {StyleCse, 1, 6, "Smith JQ, Jones M, Brown AB."},
        {StyleOxford, 1, 6, "Smith, J.Q., M. Jones, & A.B. Brown."},
        {StyleApa, 1, 1, "Smith, J. Q., et al."},
        {14, 1, 6, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.block);
        CSource s = Record(c.style, c.type);
        s.m_AuthorIds = Ids({1, 2, 3});
        s.m_nEtAlLimit = c.limit;
        // Stale text shows that FormatWith always rewrites the author list, even to an empty
        // string for style 14.
        s.m_strAuthorList = QStringLiteral("old");
        const QString citation = s.FormatWith(kAuthorsOnly, authors);
        EXPECT_EQ(s.m_strAuthorList, QString(c.block));
        // The separating space belongs to the block: an empty block adds nothing to the citation.
        EXPECT_EQ(citation, *c.block ? QString(c.block) + u' ' : QString());
    }
}

TEST(CitationFramework, RunsMarkTheFirstOccurrence)
{
    CAuthorList authors;
    authors.AddAuthor(MakeAuthor(1, "Tom", "", "Rivers"));
    CSource s = Record(StyleMla, SourceBook);
    s.m_AuthorIds = Ids({1});
    s.m_Fields.SetAt(0, QStringLiteral("Rivers"));
    EXPECT_EQ(s.FormatWith(kAuthorsTitle, authors), QString("Rivers, Tom. Rivers. "));
    // The run is found by searching the finished text, not by remembering where the title row was
    // written. The surname at 0 to 5 is therefore underlined and the title at 13 is not.
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{3, 0, 5}}));

    // The field is trimmed before the search, so " Maps " matches at 4 to 7. No run is added for a
    // one-letter field even though it occurs, nor for blank fields, missing text or an empty
    // citation.
    const struct
    {
        const char* field;
        const char* citation;
        std::vector<RunTriple> runs;
    } cases[] = {
        {"A", "A title", {}},           {" Maps ", "Old Maps here", {{2, 4, 7}}},
        {"Lakes", "Old Maps here", {}}, {"Maps", "", {}},
        {"   ", "Old Maps here", {}},
    };
    for (const auto& c : cases)
    {
        CSource r;
        r.m_Fields.SetAt(0, QString(c.field));
        r.AddFormattingRun(0, RunBold, QString(c.citation));
        EXPECT_EQ(RunsOf(r), c.runs) << c.field;
    }
}

TEST(CitationFramework, RunLookupAndWrapShift)
{
    CSource s;
    EXPECT_FALSE(s.HasFormattingRuns());
    EXPECT_EQ(s.GetRunKindAt(0), -1);
    SetRuns(s, {{1, 2, 6}, {2, 4, 10}});
    EXPECT_TRUE(s.HasFormattingRuns());
    // Overlaps go to the earlier run; nothing between or beyond runs.
    EXPECT_EQ(s.GetRunKindAt(5), 1);
    EXPECT_EQ(s.GetRunKindAt(8), 2);
    EXPECT_EQ(s.GetRunKindAt(1), -1);
    EXPECT_EQ(s.GetRunKindAt(11), -1);
    s.m_RunKinds.RemoveAll();
    // Starts and ends alone still decide whether a position is covered. When the kind is missing,
    // the answer falls back to 1.
    EXPECT_EQ(s.GetRunKindAt(8), 1);

    // One line feed at position 10, indent 4.
    const QString wrapped = QStringLiteral("0123456789\n    abcdefghij");
    s.m_nIndent = 4;
    // A position after the line feed moves by the indent, here 12 to 16, and one before it stays.
    // Start and end are shifted separately, so the run that spans the break only grows at its end,
    // from 5-14 to 5-18.
    SetRuns(s, {{1, 12, 15}, {2, 5, 14}, {3, 2, 6}});
    s.ShiftRunsForWrap(wrapped);
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{1, 16, 19}, {2, 5, 18}, {3, 2, 6}}));

    // A negative indent becomes 0; one beyond 10 is used as 10 and kept.
    s.m_nIndent = -3;
    SetRuns(s, {{1, 12, 15}});
    s.ShiftRunsForWrap(wrapped);
    EXPECT_EQ(s.m_nIndent, 0);
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{1, 12, 15}}));
    s.m_nIndent = 25;
    // The shift is the number of line feeds times the indent in use, not the blanks found in the
    // text: 12 becomes 22 although the wrapped line has only four.
    s.ShiftRunsForWrap(wrapped);
    EXPECT_EQ(s.m_nIndent, 25);
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{1, 22, 25}}));

    // Lists of different lengths are left alone.
    s.m_RunEnds.AddTail(30);
    s.ShiftRunsForWrap(wrapped);
    // One extra end makes the lists unequal, which already counts as having no runs.
    EXPECT_FALSE(s.HasFormattingRuns());
    EXPECT_EQ(int(s.m_RunStarts.GetAt(0)), 22);
}

TEST(CitationFramework, FormatCitationEdges)
{
    CAuthorList authors = SampleAuthors();

    // A type outside 1-7 keeps the previous citation; the runs are emptied.
    for (int type : {0, 8})
    {
        CSource s = Record(StyleMla, type);
        s.m_strCitation = QStringLiteral("previous");
        // A leftover run shows that the lists are emptied even when the type stops the formatting.
        SetRuns(s, {{1, 0, 3}});
        s.FormatCitation(authors);
        EXPECT_EQ(s.m_strCitation, QString("previous"));
        EXPECT_FALSE(s.HasFormattingRuns());
    }

    // A style outside 0-13 gives an empty citation and leaves slot 2 and the author text.
    for (int style : {14, -1})
    {
        CSource s = Record(style, SourceBook);
        s.m_strCitation = QStringLiteral("previous");
        s.m_strAuthorList = QStringLiteral("Smith.");
        // The record has a valid date, so the slot would be overwritten if formatting went ahead.
        // Unlike FormatWith, FormatCitation leaves the stored author text alone for an unknown
        // style.
        s.m_Fields.SetAt(2, QStringLiteral("1998"));
        s.FormatCitation(authors);
        EXPECT_EQ(s.m_strCitation, QString());
        EXPECT_EQ(s.m_strAuthorList, QString("Smith."));
        EXPECT_EQ(s.m_Fields.GetAt(2), QString("1998"));
    }

    // Consecutive unknown authors are all dropped with a whole table...
    CSource s = Record(StyleMla, 0);
    // Two unknown ids in a row catch a loop that steps past the next entry after removing one.
    // Type 0 shows that the clean-up does not depend on a citation being built.
    s.m_AuthorIds = Ids({1, 98, 99, 2, 97});
    s.FormatCitation(authors);
    EXPECT_EQ(IdsOf(s.m_AuthorIds), QList<int>({1, 2}));

    // ...but kept when the table is not known to be whole; the author block skips them.
    CAuthorList partial = authors;
    {
        CAuthorList missing;
        // Loading from a folder that does not exist leaves the table marked as incomplete, and
        // adding an author later does not change that. An id it lacks may then just not have been
        // loaded.
        missing.LoadFile(QStringLiteral("Data Files\\no such folder\\Authors.dat"));
        partial = missing;
        partial.AddAuthor(MakeAuthor(1, "John", "Q", "Smith"));
    }
    ASSERT_FALSE(partial.IsComplete());
    CSource t = Record(StyleApa, SourceBook);
    t.m_AuthorIds = Ids({98, 1});
    t.FormatCitation(partial);
    EXPECT_EQ(IdsOf(t.m_AuthorIds), QList<int>({98, 1}));
    t.FormatWith(kAuthorsOnly, partial);
    EXPECT_EQ(t.m_strAuthorList, QString("Smith, J. Q."));
}

TEST(CitationFramework, Conditions)
{
    // Builds the bit set that conditions test: slot n sets bit n, and a valid date sets kDateBit.
    // Slots 3 and 4 filled without a date give binary 11000.
    auto state = [](std::initializer_list<int> filled, bool date)
    {
        std::uint32_t bits = date ? 1u << CitationCondition::kDateBit : 0;
        for (int s : filled)
            bits |= 1u << s;
        return bits;
    };
    // The cases cover both outcomes of combined conditions. In the two long ones slot 4 is filled
    // and slot 3 is not, so the date bit alone decides the result.
    const struct
    {
        CitationCondition when;
        std::uint32_t state;
        bool holds;
    } cases[] = {
        {Cite::Always, 0, true},
        {Cite::Present(7), state({7}, false), true},
        {Cite::Present(7), state({8}, false), false},
        {Cite::Absent(7) || Cite::Present(8), state({7, 8}, false), true},
        {Cite::Absent(7) || Cite::Present(8), state({7}, false), false},
        {Cite::Present(7) && Cite::Absent(8), state({7}, false), true},
        {Cite::AnyPresent({3, 4, 5}), state({5}, false), true},
        {Cite::AnyPresent({3, 4, 5}), state({6}, false), false},
        {Cite::AllAbsent({3, 4}) && Cite::NoDate, state({5}, false), true},
        {Cite::AllAbsent({3, 4}) && Cite::NoDate, state({5}, true), false},
        {Cite::AnyPresent({3, 4}) || Cite::DateValid, state({}, true), true},
        {(Cite::Present(3) && Cite::DateValid) || (Cite::Present(4) && Cite::DateValid), state({4}, false),
         false},
        {(Cite::Present(3) && Cite::DateValid) || (Cite::Present(4) && Cite::DateValid), state({4}, true),
         true},
        {Cite::AnyPresent({1, 2, 3, 5, 6}) && Cite::Absent(4), state({6}, false), true},
        {Cite::AnyPresent({1, 2, 3, 5, 6}) && Cite::Absent(4), state({6, 4}, false), false},
        {Cite::Absent(5) && Cite::AnyPresent({3, 4}), state({3}, false), true},
    };
    // The index is printed on failure to identify the case, since several of them share the same
    // condition.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].when.Holds(cases[i].state), cases[i].holds) << i;
}
