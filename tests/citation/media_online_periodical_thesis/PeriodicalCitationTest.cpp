/*
 * Pins the citation text and runs of periodical records, with attention to how the date, section
 * and pages are joined. The tests remove these parts in turn, because the separators depend on
 * what follows. Some styles print the year after the authors and the day and month after the
 * publication, so a single date can appear in two places. ExpectEveryStyle sets each style on its
 * own copy of the record and then compares both the text and the ordered list of runs. The worked
 * example makes the same call directly and also checks the date slot.
 */
#include "CitationCases.h"

using namespace CitationCases;

namespace
{
// Periodical slots: 0 Title, 1 Publication/Publisher, 3 Section, 4 Page #s.
CSource Periodical(std::initializer_list<Slot> values, std::initializer_list<int> authorIds, Dated dated)
{
    // Slot 3 is read as the section and slot 4 as the pages only because of this type; an online
    // record keeps its volume and access date in the same two slots.
    return MakeRecord(SourcePeriodical, values, authorIds, dated);
}
} // namespace

TEST(PeriodicalCitations, WorkedExampleApsa)
{
    CAuthorList authors;
    // The citation takes the name from this list by id 1. The middle name is empty, so no initial
    // follows Oda.
    authors.AddAuthor(MakeAuthor(1, "Oda", "", "Sarrel"));
    CSource s =
        Periodical({{0, "Tide Tables"}, {1, "Harbor Daily"}, {3, "B"}, {4, "4"}}, {1}, Dated::FullDate);
    // This style splits the date: the year goes after the authors, and month and day go after the
    // publication.
    s.m_nStyle = StyleApsa;
    s.FormatCitation(authors);
    // The slot ends up with the year alone although the record has a full date. The March 07 in
    // the citation therefore can't be read back from this slot afterwards.
    EXPECT_EQ(s.m_Fields.GetAt(FieldDate), QString("1999"));
    EXPECT_EQ(s.m_strCitation, QString("Sarrel, Oda. 1999. \"Tide Tables.\" Harbor Daily, March 07. B, 4."));
    // The text ends directly after the pages, with no trailing space; a space there would make the
    // length 64.
    EXPECT_EQ(s.m_strCitation.size(), 63);
    // Author, year and quoted title take 13 + 6 + 15 = 34 characters, so the 12 characters of
    // Harbor Daily cover 34-45.
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{1, 34, 45}}));
}

TEST(PeriodicalCitations, EverySlotFilled)
{
    CSource s =
        Periodical({{0, "Tide Tables"}, {1, "Harbor Daily"}, {3, "B"}, {4, "4-6"}}, {1, 2}, Dated::FullDate);
    // Slots 5, 6 and 7 are among those filled with marker text. The section and pages keep their
    // values, since a slot that already has text is left alone.
    FillUnusedSlots(s);
    // The fourth entry expects two runs, and their order matters because the lists are compared
    // element by element: kind 1 on the publication at 36-47, then kind 2 on the 14 characters of
    // the date at 50-63. The ninth entry uses kind 3 and the eleventh has no run. Pages get "p."
    // in the fourth and eighth entries, "pp." in the last and no label elsewhere. The fifth,
    // eighth and thirteenth entries split the date around the title and publication.
    ExpectEveryStyle(
        s, SampleAuthors(),
        {
            {"Tide Tables, Smith JQ, & Jones M. Harbor Daily. 1999, March 07, sec. B: 4-6.", {{1, 34, 45}}},
            {"Smith JQ, & Jones M. \"Tide Tables.\" Harbor Daily. 1999, March 07, sec. B: 4-6.",
             {{1, 36, 47}}},
            {"SMITH, J.Q., AND JONES, M. March 07, 1999. Tide Tables. Harbor Daily. B, 4-6.", {{1, 56, 67}}},
            {"Smith, J.Q.; Jones, M. Tide Tables. Harbor Daily. March 07, 1999, B, p. 4-6.",
             {{1, 36, 47}, {2, 50, 63}}},
            {"Smith, John Q., and Mary Jones. 1999. \"Tide Tables.\" Harbor Daily, March 07. B, 4-6.",
             {{1, 53, 64}}},
            {"Smith J, Jones M. Tide Tables. Harbor Daily. March 07, 1999;B:4-6.", {{1, 31, 42}}},
            {"Smith, John Q., and Mary Jones. March 07, 1999. \"Tide Tables.\" Harbor Daily, B, 4-6.",
             {{1, 63, 74}}},
            {"Smith, JQ, & Jones, M. 1999, 'Tide Tables', Harbor Daily, 07 Mar., B, p. 4-6.", {{1, 44, 55}}},
            {"Smith, John Q., and Mary Jones. \"Tide Tables.\" Harbor Daily 07 Mar. 1999: B, 4-6.",
             {{3, 47, 58}}},
            {"Smith, J. Q., & Jones, M. (1999, March 07). Tide Tables Harbor Daily, B, 4-6.", {{1, 56, 67}}},
            {"Smith JQ, Jones M. Tide Tables. Harbor Daily. March 07, 1999; B: 4-6.", {}},
            {"Smith, John Q., and Mary Jones. \"Tide Tables.\" Harbor Daily, March 07, 1999, B, 4-6.",
             {{1, 47, 58}}},
            {"Smith, John Q., and Mary Jones. 1999. Tide Tables. Harbor Daily, March 07. B, 4-6.",
             {{1, 51, 62}}},
            {"Smith, J.Q., & M. Jones. 'Tide Tables', Harbor Daily, 07 Mar. 1999, B, pp. 4-6.",
             {{1, 40, 51}}},
        });
}

// A section without pages, year only: APSA, Harvard and Chicago (Author-Date)
// still add the day and month.
TEST(PeriodicalCitations, SectionWithoutPagesYearOnly)
{
    // In the fourth entry the kind 2 run shrinks with the date: 1999 covers 39-42. The split
    // styles keep day and month because they print them as a separate part that the year-only flag
    // doesn't remove. Separators meant for the pages can remain at the end, such as the colon
    // after "sec. B" in the first two entries, while the fifth and sixth end in a period with no
    // space.
    ExpectEveryStyle(Periodical({{0, "Tide Tables"}, {1, "Harbor Daily"}, {3, "B"}}, {3}, Dated::YearOnly),
                     SampleAuthors(),
                     {
                         {"Tide Tables, Brown AB. Harbor Daily. 1999, sec. B: ", {{1, 23, 34}}},
                         {"Brown AB. \"Tide Tables.\" Harbor Daily. 1999, sec. B: ", {{1, 25, 36}}},
                         {"BROWN, A.B. 1999. Tide Tables. Harbor Daily. B, ", {{1, 31, 42}}},
                         {"Brown, A.B. Tide Tables. Harbor Daily. 1999, B. ", {{1, 25, 36}, {2, 39, 42}}},
                         {"Brown, Alan B. 1999. \"Tide Tables.\" Harbor Daily, March 07. B.", {{1, 36, 47}}},
                         {"Brown A. Tide Tables. Harbor Daily. 1999;B.", {{1, 22, 33}}},
                         {"Brown, Alan B. 1999. \"Tide Tables.\" Harbor Daily, B, ", {{1, 36, 47}}},
                         {"Brown, AB. 1999, 'Tide Tables', Harbor Daily, 07 Mar., B. ", {{1, 32, 43}}},
                         {"Brown, Alan B. \"Tide Tables.\" Harbor Daily 1999: B. ", {{3, 30, 41}}},
                         {"Brown, A. B. (1999). Tide Tables Harbor Daily, B. ", {{1, 33, 44}}},
                         {"Brown AB. Tide Tables. Harbor Daily. 1999; B. ", {}},
                         {"Brown, Alan B. \"Tide Tables.\" Harbor Daily, 1999, B. ", {{1, 30, 41}}},
                         {"Brown, Alan B. 1999. Tide Tables. Harbor Daily, March 07. B. ", {{1, 34, 45}}},
                         {"Brown, A.B. 'Tide Tables', Harbor Daily, 1999, B. ", {{1, 27, 38}}},
                     });
}

TEST(PeriodicalCitations, PagesWithoutSectionOrDate)
{
    // Without a valid date the kind 2 run of the fourth entry disappears, leaving just the
    // publication's run. The split styles lose both halves of the date, not only the year. "sec."
    // goes away with the section, and so do the semicolon and colon that the sixth entry otherwise
    // puts around it, but the page labels "p." and "pp." stay.
    ExpectEveryStyle(Periodical({{0, "Tide Tables"}, {1, "Harbor Daily"}, {4, "4-6"}}, {2}, Dated::No),
                     SampleAuthors(),
                     {
                         {"Tide Tables, Jones M. Harbor Daily. 4-6.", {{1, 22, 33}}},
                         {"Jones M. \"Tide Tables.\" Harbor Daily. 4-6.", {{1, 24, 35}}},
                         {"JONES, M. Tide Tables. Harbor Daily. 4-6.", {{1, 23, 34}}},
                         {"Jones, M. Tide Tables. Harbor Daily. p. 4-6.", {{1, 23, 34}}},
                         {"Jones, Mary. \"Tide Tables.\" Harbor Daily, 4-6.", {{1, 28, 39}}},
                         {"Jones M. Tide Tables. Harbor Daily. 4-6.", {{1, 22, 33}}},
                         {"Jones, Mary. \"Tide Tables.\" Harbor Daily, 4-6.", {{1, 28, 39}}},
                         {"Jones, M. 'Tide Tables', Harbor Daily, p. 4-6.", {{1, 25, 36}}},
                         {"Jones, Mary. \"Tide Tables.\" Harbor Daily 4-6.", {{3, 28, 39}}},
                         {"Jones, M. Tide Tables Harbor Daily, 4-6.", {{1, 22, 33}}},
                         {"Jones M. Tide Tables. Harbor Daily. 4-6.", {}},
                         {"Jones, Mary. \"Tide Tables.\" Harbor Daily, 4-6.", {{1, 28, 39}}},
                         {"Jones, Mary. Tide Tables. Harbor Daily, 4-6.", {{1, 26, 37}}},
                         {"Jones, M. 'Tide Tables', Harbor Daily, pp. 4-6.", {{1, 25, 36}}},
                     });
}

// Nothing follows the date.
TEST(PeriodicalCitations, PublicationAndDate)
{
    // The first two entries keep the comma that would lead to a section, whereas the sixth ends
    // right after its period, without a space. With no authors, the fourth entry's publication
    // covers 13-24 after a 13-character title part, and its date, two characters further on,
    // covers 27-40.
    ExpectEveryStyle(Periodical({{0, "Tide Tables"}, {1, "Harbor Daily"}}, {}, Dated::FullDate),
                     SampleAuthors(),
                     {
                         {"Tide Tables, Harbor Daily. 1999, March 07, ", {{1, 13, 24}}},
                         {"\"Tide Tables.\" Harbor Daily. 1999, March 07, ", {{1, 15, 26}}},
                         {"March 07, 1999. Tide Tables. Harbor Daily. ", {{1, 29, 40}}},
                         {"Tide Tables. Harbor Daily. March 07, 1999. ", {{1, 13, 24}, {2, 27, 40}}},
                         {"1999. \"Tide Tables.\" Harbor Daily, March 07. ", {{1, 21, 32}}},
                         {"Tide Tables. Harbor Daily. March 07, 1999.", {{1, 13, 24}}},
                         {"March 07, 1999. \"Tide Tables.\" Harbor Daily, ", {{1, 31, 42}}},
                         {"1999, 'Tide Tables', Harbor Daily, 07 Mar. ", {{1, 21, 32}}},
                         {"\"Tide Tables.\" Harbor Daily 07 Mar. 1999. ", {{3, 15, 26}}},
                         {"(1999, March 07). Tide Tables Harbor Daily. ", {{1, 30, 41}}},
                         {"Tide Tables. Harbor Daily. March 07, 1999. ", {}},
                         {"\"Tide Tables.\" Harbor Daily, March 07, 1999. ", {{1, 15, 26}}},
                         {"1999. Tide Tables. Harbor Daily, March 07. ", {{1, 19, 30}}},
                         {"'Tide Tables', Harbor Daily, 07 Mar. 1999. ", {{1, 15, 26}}},
                     });
}

TEST(PeriodicalCitations, PublicationOnly)
{
    // The separator after the publication depends on what comes next. The fifth, eighth, tenth and
    // thirteenth entries put a comma there when pages follow, but close with a period here. The
    // seventh, twelfth and last keep their comma, and the ninth leaves only a space. The tenth has
    // no period after the title, so its run starts at 12, not 13. Runs depend on the publication
    // alone: every entry but the eleventh still has one.
    ExpectEveryStyle(Periodical({{0, "Tide Tables"}, {1, "Harbor Daily"}}, {}, Dated::No), SampleAuthors(),
                     {
                         {"Tide Tables, Harbor Daily. ", {{1, 13, 24}}},
                         {"\"Tide Tables.\" Harbor Daily. ", {{1, 15, 26}}},
                         {"Tide Tables. Harbor Daily. ", {{1, 13, 24}}},
                         {"Tide Tables. Harbor Daily. ", {{1, 13, 24}}},
                         {"\"Tide Tables.\" Harbor Daily. ", {{1, 15, 26}}},
                         {"Tide Tables. Harbor Daily. ", {{1, 13, 24}}},
                         {"\"Tide Tables.\" Harbor Daily, ", {{1, 15, 26}}},
                         {"'Tide Tables', Harbor Daily. ", {{1, 15, 26}}},
                         {"\"Tide Tables.\" Harbor Daily ", {{3, 15, 26}}},
                         {"Tide Tables Harbor Daily. ", {{1, 12, 23}}},
                         {"Tide Tables. Harbor Daily. ", {}},
                         {"\"Tide Tables.\" Harbor Daily, ", {{1, 15, 26}}},
                         {"Tide Tables. Harbor Daily. ", {{1, 13, 24}}},
                         {"'Tide Tables', Harbor Daily, ", {{1, 15, 26}}},
                     });
}
