/*
 * Pins the exact citation text and formatting runs of multimedia records in styles 0 to 13. Each
 * test builds its record through the local helper, which passes its arguments to MakeRecord with
 * the type fixed. The worked example sets a style and calls FormatCitation itself, while the other
 * tests hand the record to ExpectEveryStyle, which formats a fresh copy per style. The expectation
 * lists are positional: entry n is compared with style n, so a reordered list fails. Runs are
 * written as kind, start and inclusive end, counted from 0 in the finished text.
 */
#include "CitationCases.h"

using namespace CitationCases;

namespace
{
// Multimedia slots: 0 Title, 1 Publication/Publisher, 4 Medium, 6 City
// Published, 7 Series.
CSource Multimedia(std::initializer_list<Slot> values, std::initializer_list<int> authorIds, Dated dated)
{
    // The type must agree with the slot numbers used in this file, because a slot changes meaning
    // with the type: slot 4 is the medium here but the page numbers of a periodical. Values may
    // come in any order, since each is stored under its own slot number.
    return MakeRecord(SourceMultimedia, values, authorIds, dated);
}
} // namespace

TEST(MultimediaCitations, WorkedExampleApa)
{
    CAuthorList authors;
    // The record carries only the id 1; the name is looked up in this list. With an empty middle
    // name, one initial remains: Tolby, M.
    authors.AddAuthor(MakeAuthor(1, "Maren", "", "Tolby"));
    CSource s =
        Multimedia({{0, "Tidal maps"}, {7, "Coast Films"}, {4, "DVD"}, {6, "Boston"}, {1, "Harbor Press"}},
                   {1}, Dated::YearOnly);
    // FormatCitation takes the style from the record, so it has to be set before the call.
    s.m_nStyle = StyleApa;
    s.FormatCitation(authors);
    // MakeRecord left "typed date" in this slot. Formatting replaces it with text made from
    // m_Date, cut to the year because the record is year-only.
    EXPECT_EQ(s.m_Fields.GetAt(FieldDate), QString("1999"));
    EXPECT_EQ(s.m_strAuthorList, QString("Tolby, M."));
    EXPECT_EQ(s.m_strCitation,
              QString("Tolby, M. (1999). Tidal maps. Coast Films [DVD]. Boston: Harbor Press. "));
    // The trailing space at index 70 counts towards the length.
    EXPECT_EQ(s.m_strCitation.size(), 71);
    // With their trailing spaces, the author takes 0-9, the year 10-17 and the title 18-29, so the
    // 11 characters of Coast Films cover 30-40.
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{1, 30, 40}}));

    // Without a medium the series closes with a period.
    s.m_Fields.SetAt(4, QString());
    // Formatting the same object again must rebuild text and runs from the start; appending to the
    // earlier result would double both.
    s.FormatCitation(authors);
    EXPECT_EQ(s.m_strCitation, QString("Tolby, M. (1999). Tidal maps. Coast Films. Boston: Harbor Press. "));
    // The removed medium stood behind the series, so the run keeps its position.
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{1, 30, 40}}));
}

TEST(MultimediaCitations, EverySlotFilled)
{
    CSource s =
        Multimedia({{0, "Tidal Maps"}, {1, "Harbor Press"}, {4, "DVD"}, {6, "Boston"}, {7, "Coast Films"}},
                   {1, 2}, Dated::FullDate);
    // Slots such as 3 and 5 now hold Unused3 and Unused5. No expected text contains them, so a
    // formatter that reads a foreign slot fails. This must follow the real values, since only
    // empty slots are filled.
    FillUnusedSlots(s);
    // Eleven entries mark the series with kind 1. The ninth marks the title instead, with kind 3,
    // and the seventh and eleventh expect no run. The thirteenth splits the date: 1999 follows the
    // authors, and March 07. ends the text without a trailing space.
    ExpectEveryStyle(
        s, SampleAuthors(),
        {
            {"Tidal Maps, Smith JQ, & Jones M. (1999, March 07). Coast Films [DVD]. Boston: Harbor Press. ",
             {{1, 51, 61}}},
            {"Smith JQ, & Jones M. (1999, March 07). \"Tidal Maps.\", Coast Films [DVD]. Boston: Harbor "
             "Press. ",
             {{1, 54, 64}}},
            {"SMITH, J.Q., AND JONES, M. March 07, 1999. Tidal Maps. Coast Films. [DVD]. Boston: Harbor "
             "Press. ",
             {{1, 55, 65}}},
            {"Smith, J.Q.; Jones, M. Tidal Maps. Coast Films [DVD]. March 07, 1999. Boston, Harbor Press. ",
             {{1, 35, 45}}},
            {"Smith, John Q., and Mary Jones. 1999, March 07. \"Tidal Maps.\" DVD. Coast Films. Boston: "
             "Harbor Press. ",
             {{1, 67, 77}}},
            {"Smith J, Jones M. Tidal Maps. Coast Films [DVD]. Boston: Harbor Press; March 07, 1999. ",
             {{1, 30, 40}}},
            {"Smith, John Q., and Mary Jones. March 07, 1999. \"Tidal Maps.\" [DVD] Coast Films. Boston: "
             "Harbor Press. ",
             {}},
            {"Smith, JQ, & Jones, M. Tidal Maps. Coast Films 07 Mar. 1999, DVD, Harbor Press, Boston. ",
             {{1, 35, 45}}},
            {"Smith, John Q., and Mary Jones. Tidal Maps. Coast Films. DVD. Boston: Harbor Press. 07 Mar. "
             "1999. ",
             {{3, 32, 41}}},
            {"Smith, J. Q., & Jones, M. (1999, March 07). Tidal Maps. Coast Films [DVD]. Boston: Harbor "
             "Press. ",
             {{1, 56, 66}}},
            {"Smith JQ, Jones M. Tidal Maps [DVD]. Coast Films. Boston: Harbor Press. 1999, March 07. ", {}},
            {"Smith, John Q., and Mary Jones. \"Tidal Maps.\" Coast Films. Boston: Harbor Press, March 07, "
             "1999. DVD. ",
             {{1, 46, 56}}},
            {"Smith, John Q., and Mary Jones. 1999. Tidal Maps. Coast Films. Boston: Harbor Press, DVD. "
             "March 07.",
             {{1, 50, 60}}},
            {"Smith, J.Q., & M. Jones. 'Tidal Maps', Coast Films, DVD, Boston: Harbor Press, 07 Mar. 1999. ",
             {{1, 39, 49}}},
        });
}

// A medium but no series, publisher or date: the title stands in for the series.
TEST(MultimediaCitations, MediumWithoutSeries)
{
    // The kind 1 run moves to the title in the fourth, sixth, eighth, twelfth and thirteenth
    // entries: after the ten characters of "Jones, M. " the title covers 10-19. The city keeps its
    // colon or comma although no publisher follows it. Dated::No makes the date invalid, so
    // neither m_Date nor the typed text is printed.
    ExpectEveryStyle(Multimedia({{0, "Tidal Maps"}, {4, "DVD"}, {6, "Boston"}}, {2}, Dated::No),
                     SampleAuthors(),
                     {
                         {"Tidal Maps, Jones M. [DVD]. Boston: ", {}},
                         {"Jones M. \"Tidal Maps.\", [DVD]. Boston: ", {}},
                         {"JONES, M. Tidal Maps. [DVD]. Boston: ", {}},
                         {"Jones, M. Tidal Maps [DVD]. Boston, ", {{1, 10, 19}}},
                         {"Jones, Mary. \"Tidal Maps.\" DVD. Boston: ", {}},
                         {"Jones M. Tidal Maps [DVD]. Boston: ", {{1, 9, 18}}},
                         {"Jones, Mary. \"Tidal Maps.\" [DVD]. Boston: ", {}},
                         {"Jones, M. Tidal Maps DVD, Boston. ", {{1, 10, 19}}},
                         {"Jones, Mary. Tidal Maps. DVD. Boston: ", {{3, 13, 22}}},
                         {"Jones, M. Tidal Maps. [DVD]. Boston: ", {}},
                         {"Jones M. Tidal Maps [DVD]. Boston: ", {}},
                         {"Jones, Mary. Tidal Maps. Boston: DVD. ", {{1, 13, 22}}},
                         {"Jones, Mary. Tidal Maps. Boston: DVD. ", {{1, 13, 22}}},
                         {"Jones, M. 'Tidal Maps', DVD, Boston: ", {}},
                     });
}

// A series but no medium, dated by its year only; Chicago (Author-Date) still
// closes with month and day.
TEST(MultimediaCitations, SeriesWithoutMediumYearOnly)
{
    // The empty city takes its separator along, so the publisher stands alone. In the eighth entry
    // a comma now closes the series, whereas with a medium the date follows it directly.
    ExpectEveryStyle(
        Multimedia({{0, "Tidal Maps"}, {7, "Coast Films"}, {1, "Harbor Press"}}, {3}, Dated::YearOnly),
        SampleAuthors(),
        {
            {"Tidal Maps, Brown AB. (1999). Coast Films. Harbor Press. ", {{1, 30, 40}}},
            {"Brown AB. (1999). \"Tidal Maps.\", Coast Films. Harbor Press. ", {{1, 33, 43}}},
            {"BROWN, A.B. 1999. Tidal Maps. Coast Films. Harbor Press. ", {{1, 30, 40}}},
            {"Brown, A.B. Tidal Maps. Coast Films. 1999. Harbor Press. ", {{1, 24, 34}}},
            {"Brown, Alan B. 1999. \"Tidal Maps.\" Coast Films. Harbor Press. ", {{1, 35, 45}}},
            {"Brown A. Tidal Maps. Coast Films. Harbor Press; 1999. ", {{1, 21, 31}}},
            {"Brown, Alan B. 1999. \"Tidal Maps.\" Coast Films. Harbor Press. ", {}},
            {"Brown, AB. Tidal Maps. Coast Films, 1999, Harbor Press, ", {{1, 23, 33}}},
            {"Brown, Alan B. Tidal Maps. Coast Films. Harbor Press. 1999. ", {{3, 15, 24}}},
            {"Brown, A. B. (1999). Tidal Maps. Coast Films. Harbor Press. ", {{1, 33, 43}}},
            {"Brown AB. Tidal Maps. Coast Films. Harbor Press. 1999. ", {}},
            {"Brown, Alan B. \"Tidal Maps.\" Coast Films. Harbor Press, 1999. ", {{1, 29, 39}}},
            {"Brown, Alan B. 1999. Tidal Maps. Coast Films. Harbor Press, March 07.", {{1, 33, 43}}},
            {"Brown, A.B. 'Tidal Maps', Coast Films, Harbor Press, 1999. ", {{1, 26, 36}}},
        });
}

TEST(MultimediaCitations, TitleOnly)
{
    // Without author ids the text begins at the title, with no stray separator before it. The
    // title again replaces the missing series, so the five styles that do this mark 0-9 with kind
    // 1, and the ninth entry marks the same range with kind 3.
    ExpectEveryStyle(Multimedia({{0, "Tidal Maps"}}, {}, Dated::No), SampleAuthors(),
                     {
                         {"Tidal Maps, ", {}},
                         {"\"Tidal Maps.\", ", {}},
                         {"Tidal Maps. ", {}},
                         {"Tidal Maps. ", {{1, 0, 9}}},
                         {"\"Tidal Maps.\" ", {}},
                         {"Tidal Maps. ", {{1, 0, 9}}},
                         {"\"Tidal Maps.\" ", {}},
                         {"Tidal Maps, ", {{1, 0, 9}}},
                         {"Tidal Maps. ", {{3, 0, 9}}},
                         {"Tidal Maps. ", {}},
                         {"Tidal Maps. ", {}},
                         {"Tidal Maps. ", {{1, 0, 9}}},
                         {"Tidal Maps. ", {{1, 0, 9}}},
                         {"'Tidal Maps', ", {}},
                     });
}
