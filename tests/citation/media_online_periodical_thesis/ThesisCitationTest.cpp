/*
 * Pins the citation text and runs of dissertation and thesis records. The tests vary which of the
 * degree, school, city, publisher and pages are filled, since these parts share brackets, colons
 * and commas. A thesis is dated by its year in all styles, even when the record holds a full date.
 * The worked example formats one record directly; the others go through ExpectEveryStyle, whose
 * expectations must follow the style order. Where a run is expected, it has kind 1 and covers the
 * publisher.
 */
#include "CitationCases.h"

using namespace CitationCases;

namespace
{
// Dissertation/Thesis slots: 0 Title, 1 Publication/Publisher, 4 Page #s,
// 6 City Published, 7 School, 8 Degree.
CSource Thesis(std::initializer_list<Slot> values, std::initializer_list<int> authorIds, Dated dated)
{
    // This type reads slot 7 as the school and slot 8 as the degree. Slot 4 means pages, as it
    // does for a periodical, but slot 3 is unused here.
    return MakeRecord(SourceThesis, values, authorIds, dated);
}
} // namespace

TEST(ThesisCitations, WorkedExampleChicagoAuthorDate)
{
    CAuthorList authors;
    // Id 1 links this author to the record; without the entry there would be no name to print.
    authors.AddAuthor(MakeAuthor(1, "Oda", "", "Sarrel"));
    // The slots are listed in the order in which this style prints them, which makes the expected
    // text easy to follow. The order has no effect on the record.
    CSource s = Thesis({{0, "Soil Salts"},
                        {8, "PhD diss."},
                        {7, "Lake College"},
                        {6, "Ostby"},
                        {1, "Lake Press"},
                        {4, "210"}},
                       {1}, Dated::FullDate);
    s.m_nStyle = StyleChicagoAuthorDate;
    s.FormatCitation(authors);
    // Dated::FullDate was requested, yet the slot holds only the year and March 07 appears nowhere
    // in the citation. For multimedia and periodical records this style does add the month and
    // day.
    EXPECT_EQ(s.m_Fields.GetAt(FieldDate), QString("1999"));
    EXPECT_EQ(s.m_strCitation,
              QString("Sarrel, Oda. 1999. Soil Salts. PhD diss., Lake College, Ostby: Lake Press. 210. "));
    // The count includes the space after the pages, at index 79.
    EXPECT_EQ(s.m_strCitation.size(), 80);
    // Author 13, year 6, title 12, degree 11, school 14 and city 7 add up to 63, so the 10
    // characters of Lake Press cover 63-72. The run leaves out the period that follows.
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{1, 63, 72}}));
}

TEST(ThesisCitations, EverySlotFilled)
{
    CSource s = Thesis({{0, "Soil Salts"},
                        {1, "Lake Press"},
                        {4, "210"},
                        {6, "Ostby"},
                        {7, "Lake College"},
                        {8, "PhD thesis"}},
                       {1, 2}, Dated::FullDate);
    // Slots 3 and 5 are among those that receive marker text. A formatter that took a section or
    // volume from slot 3 would print Unused3 and fail.
    FillUnusedSlots(s);
    // The city joins the school in the fifth and eleventh entries, giving Ostby: Lake College, but
    // the publisher in others, such as the sixth. The ninth and eleventh expect no run, though
    // both print the publisher. The fourth goes from the authors straight to the degree, so its
    // run starts at 23 + 12 + 14 + 7 = 56. The sixth joins year and pages without a space, as
    // 1999:210.
    ExpectEveryStyle(
        s, SampleAuthors(),
        {
            {"Soil Salts, Smith JQ, & Jones M. PhD thesis, Lake College. 1999. Lake Press, Ostby. 210. ",
             {{1, 65, 74}}},
            {"Smith JQ, & Jones M. 1999. \"Soil Salts.\" PhD thesis, Lake College. Lake Press, Ostby. 210. ",
             {{1, 67, 76}}},
            {"SMITH, J.Q., AND JONES, M. 1999. Soil Salts, Lake Press. PhD thesis, Lake College, Ostby. "
             "210. ",
             {{1, 45, 54}}},
            {"Smith, J.Q.; Jones, M. PhD thesis, Lake College, Ostby, Lake Press. 1999, 210. ",
             {{1, 56, 65}}},
            {"Smith, John Q., and Mary Jones. 1999. \"Soil Salts.\" Lake Press. PhD thesis. Ostby: Lake "
             "College. 210. ",
             {{1, 52, 61}}},
            {"Smith J, Jones M. Soil Salts. Ostby: Lake Press; PhD thesis, Lake College; 1999:210. ",
             {{1, 37, 46}}},
            {"Smith, John Q., and Mary Jones. 1999. \"Soil Salts.\" Lake Press. PhD thesis, Lake College. "
             "Ostby. 210. ",
             {{1, 52, 61}}},
            {"Smith, JQ, & Jones, M. 1999, 'Soil Salts', PhD thesis, Lake College. from Lake Press, Ostby, "
             "pp. 210. ",
             {{1, 74, 83}}},
            {"Smith, John Q., and Mary Jones. \"Soil Salts.\" PhD thesis Lake College, 1999. Ostby: Lake "
             "Press. 210. ",
             {}},
            {"Smith, J. Q., & Jones, M. (1999). Soil Salts (PhD thesis, Lake College). Ostby: Lake Press, "
             "210. ",
             {{1, 80, 89}}},
            {"Smith JQ, Jones M. Soil Salts [PhD thesis]. Ostby: Lake College; 1999. 210. Available from: "
             "Lake Press. ",
             {}},
            {"Smith, John Q., and Mary Jones. \"Soil Salts.\" PhD thesis, Lake College, 1999. Ostby: Lake "
             "Press. 210. ",
             {{1, 85, 94}}},
            {"Smith, John Q., and Mary Jones. 1999. Soil Salts. PhD thesis, Lake College, Ostby: Lake Press. "
             "210. ",
             {{1, 83, 92}}},
            {"Smith, J.Q., & M. Jones. 'Soil Salts', Lake Press, PhD thesis, Lake College, Ostby, 1999, pp. "
             "210. ",
             {{1, 39, 48}}},
        });
}

// A school without degree, city or pages; year-only changes nothing.
TEST(ThesisCitations, SchoolWithoutDegreeYearOnly)
{
    // The brackets depend on what they enclose: the tenth entry keeps its parentheses around the
    // school alone, while the eleventh drops its square brackets together with the degree. The
    // first two entries and the tenth end in the comma that would lead to a city or to pages.
    // "from" and "Available from:" belong to the publisher, so they stay.
    ExpectEveryStyle(
        Thesis({{0, "Soil Salts"}, {1, "Lake Press"}, {7, "Lake College"}}, {3}, Dated::YearOnly),
        SampleAuthors(),
        {
            {"Soil Salts, Brown AB. Lake College. 1999. Lake Press, ", {{1, 42, 51}}},
            {"Brown AB. 1999. \"Soil Salts.\" Lake College. Lake Press, ", {{1, 44, 53}}},
            {"BROWN, A.B. 1999. Soil Salts, Lake Press. Lake College. ", {{1, 30, 39}}},
            {"Brown, A.B. Lake College, Lake Press. 1999. ", {{1, 26, 35}}},
            {"Brown, Alan B. 1999. \"Soil Salts.\" Lake Press. Lake College. ", {{1, 35, 44}}},
            {"Brown A. Soil Salts. Lake Press; Lake College; 1999. ", {{1, 21, 30}}},
            {"Brown, Alan B. 1999. \"Soil Salts.\" Lake Press. Lake College. ", {{1, 35, 44}}},
            {"Brown, AB. 1999, 'Soil Salts', Lake College. from Lake Press. ", {{1, 50, 59}}},
            {"Brown, Alan B. \"Soil Salts.\" Lake College, 1999. Lake Press. ", {}},
            {"Brown, A. B. (1999). Soil Salts (Lake College). Lake Press, ", {{1, 48, 57}}},
            {"Brown AB. Soil Salts. Lake College; 1999. Available from: Lake Press. ", {}},
            {"Brown, Alan B. \"Soil Salts.\" Lake College, 1999. Lake Press. ", {{1, 49, 58}}},
            {"Brown, Alan B. 1999. Soil Salts. Lake College, Lake Press. ", {{1, 47, 56}}},
            {"Brown, A.B. 'Soil Salts', Lake Press, Lake College, 1999. ", {{1, 26, 35}}},
        });
}

TEST(ThesisCitations, DegreeWithoutSchoolOrDate)
{
    // The fifth entry leaves out Ostby, because that style prints the city as part of the school.
    // The eleventh still prints the city, followed by the semicolon that would lead to the year.
    // In the tenth, the degree stands alone in the parentheses. With no valid date, the year
    // disappears along with its own separator, and the typed text in the date slot isn't used
    // instead.
    ExpectEveryStyle(
        Thesis({{0, "Soil Salts"}, {8, "PhD thesis"}, {6, "Ostby"}, {1, "Lake Press"}}, {2}, Dated::No),
        SampleAuthors(),
        {
            {"Soil Salts, Jones M. PhD thesis, Lake Press, Ostby. ", {{1, 33, 42}}},
            {"Jones M. \"Soil Salts.\" PhD thesis, Lake Press, Ostby. ", {{1, 35, 44}}},
            {"JONES, M. Soil Salts, Lake Press. PhD thesis, Ostby. ", {{1, 22, 31}}},
            {"Jones, M. PhD thesis, Ostby, Lake Press. ", {{1, 29, 38}}},
            {"Jones, Mary. \"Soil Salts.\" Lake Press. PhD thesis. ", {{1, 27, 36}}},
            {"Jones M. Soil Salts. Ostby: Lake Press; PhD thesis; ", {{1, 28, 37}}},
            {"Jones, Mary. \"Soil Salts.\" Lake Press. PhD thesis, Ostby. ", {{1, 27, 36}}},
            {"Jones, M. 'Soil Salts', PhD thesis, from Lake Press, Ostby. ", {{1, 41, 50}}},
            {"Jones, Mary. \"Soil Salts.\" PhD thesis Ostby: Lake Press. ", {}},
            {"Jones, M. Soil Salts (PhD thesis). Ostby: Lake Press, ", {{1, 42, 51}}},
            {"Jones M. Soil Salts [PhD thesis]. Ostby; Available from: Lake Press. ", {}},
            {"Jones, Mary. \"Soil Salts.\" PhD thesis, Ostby: Lake Press. ", {{1, 46, 55}}},
            {"Jones, Mary. Soil Salts. PhD thesis, Ostby: Lake Press. ", {{1, 44, 53}}},
            {"Jones, M. 'Soil Salts', Lake Press, PhD thesis, Ostby, ", {{1, 24, 33}}},
        });
}

// ACS writes no title, so a title alone gives nothing there.
TEST(ThesisCitations, TitleOnly)
{
    // No entry has a run, because the run belongs to the publisher and the title doesn't take its
    // place, unlike in a multimedia record. The fourth entry must be completely empty, without
    // even a separator or space. The others keep the punctuation and space that close the title.
    ExpectEveryStyle(Thesis({{0, "Soil Salts"}}, {}, Dated::No), SampleAuthors(),
                     {
                         {"Soil Salts, ", {}},
                         {"\"Soil Salts.\" ", {}},
                         {"Soil Salts, ", {}},
                         {"", {}},
                         {"\"Soil Salts.\" ", {}},
                         {"Soil Salts. ", {}},
                         {"\"Soil Salts.\" ", {}},
                         {"'Soil Salts', ", {}},
                         {"\"Soil Salts.\" ", {}},
                         {"Soil Salts. ", {}},
                         {"Soil Salts. ", {}},
                         {"\"Soil Salts.\" ", {}},
                         {"Soil Salts. ", {}},
                         {"'Soil Salts', ", {}},
                     });
}
