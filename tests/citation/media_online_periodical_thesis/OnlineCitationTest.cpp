/*
 * Pins the citation text and runs of online records, whose wording depends on which of the access
 * date, URL, volume and publication are present. The worked example formats one record twice,
 * first with its full date and then by year only. The remaining tests pass a record to
 * ExpectEveryStyle, which copies it for each style, so one style's output can't leak into the
 * next. Each list must hold one entry per style in style order; a wrong count stops the helper
 * before it compares anything. Separators and trailing spaces are part of the expected text.
 */
#include "CitationCases.h"

using namespace CitationCases;

namespace
{
// Online slots: 0 Title, 1 Publication/Publisher, 3 Vol./No., 4 Date
// Accessed, 7 URL.
CSource Online(std::initializer_list<Slot> values, std::initializer_list<int> authorIds, Dated dated)
{
    // Fixing the type here ties the records to the slot meanings listed above: slot 7 is the URL,
    // while the same slot holds the series of a multimedia record and the school of a thesis.
    return MakeRecord(SourceOnline, values, authorIds, dated);
}
} // namespace

TEST(OnlineCitations, WorkedExampleMla)
{
    CAuthorList authors;
    // The id has to match the one given to the record below, because the record itself holds no
    // name.
    authors.AddAuthor(MakeAuthor(1, "Oda", "", "Sarrel"));
    CSource s =
        Online({{0, "River Gauges"}, {1, "Flood Watch"}, {3, "4"}, {4, "12 May 2004"}, {7, "doc/4/7"}}, {1},
               Dated::FullDate);
    // This style writes the given name in full, puts the day before a shortened month, and
    // encloses the URL in angle brackets.
    s.m_nStyle = StyleMla;
    s.FormatCitation(authors);
    // The slot started as "typed date" and now holds the date exactly as the citation prints it.
    // The day is padded to two digits, so 7 becomes 07.
    EXPECT_EQ(s.m_Fields.GetAt(FieldDate), QString("07 Mar. 1999"));
    EXPECT_EQ(s.m_strAuthorList, QString("Sarrel, Oda."));
    EXPECT_EQ(
        s.m_strCitation,
        QString("Sarrel, Oda. \"River Gauges.\" Flood Watch. 4. 07 Mar. 1999. 12 May 2004 <doc/4/7>. "));
    // The parts add up, each with its trailing space: author 13, title with quotes 16, publication
    // 13, volume 3, date 14, access date 12 and URL 11, which makes 82.
    EXPECT_EQ(s.m_strCitation.size(), 82);
    // Author and title take 13 + 16 = 29 characters, so the publication's 11 characters cover
    // 29-39.
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{3, 29, 39}}));

    // Only the flag changes; m_Date still holds 7 March 1999. The second call must therefore
    // derive the shorter date again and replace the first result instead of adding to it.
    s.m_nYearOnly = 1;
    s.FormatCitation(authors);
    // The access date keeps its day and month, because it is plain text in slot 4 that the
    // year-only flag doesn't touch.
    EXPECT_EQ(s.m_strCitation,
              QString("Sarrel, Oda. \"River Gauges.\" Flood Watch. 4. 1999. 12 May 2004 <doc/4/7>. "));
    // The date comes after the publication, so shortening it from 12 to 4 characters doesn't shift
    // the run.
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{3, 29, 39}}));
}

TEST(OnlineCitations, EverySlotFilled)
{
    CSource s =
        Online({{0, "River Gauges"}, {1, "Flood Watch"}, {3, "12(3)"}, {4, "12 May 2004"}, {7, "doc/4/7"}},
               {1, 2}, Dated::FullDate);
    // Slots 5 and 6 have no meaning for an online record and receive Unused5 and Unused6, which
    // must not show up in any style.
    FillUnusedSlots(s);
    // Eleven entries mark the publication with kind 1 and the ninth marks it with kind 3. The
    // eleventh expects no run, and the last marks the title: its authors take 25 characters, so
    // the 12 of River Gauges cover 25-36. The sixth entry keeps both initials, Smith JQ, where the
    // multimedia, periodical and thesis tests expect Smith J. The thirteenth prints the whole date
    // after the authors, without the split used for multimedia.
    ExpectEveryStyle(s, SampleAuthors(),
                     {
                         {"River Gauges, Smith JQ, & Jones M. Flood Watch. 12(3). 1999, March 07. <doc/4/7>. "
                          "accessed 12 May 2004. ",
                          {{1, 35, 45}}},
                         {"Smith JQ, & Jones M. \"River Gauges.\" Flood Watch. 12(3). 1999, March 07. "
                          "<doc/4/7>. accessed 12 May 2004. ",
                          {{1, 37, 47}}},
                         {"SMITH, J.Q., AND JONES, M. March 07, 1999. River Gauges. Flood Watch. 12(3). "
                          "doc/4/7. accessed 12 May 2004. ",
                          {{1, 57, 67}}},
                         {"Smith, J.Q.; Jones, M. River Gauges. Flood Watch. March 07, 1999, 12(3), doc/4/7. "
                          "(accessed 12 May 2004). ",
                          {{1, 37, 47}}},
                         {"Smith, John Q., and Mary Jones. 1999, March 07. \"River Gauges.\" Flood Watch. "
                          "12(3), doc/4/7 (12 May 2004). ",
                          {{1, 64, 74}}},
                         {"Smith JQ, Jones M. River Gauges. Flood Watch. March 07, 1999;12(3). Available at: "
                          "doc/4/7. Accessed 12 May 2004. ",
                          {{1, 33, 43}}},
                         {"Smith, John Q., and Mary Jones. March 07, 1999. \"River Gauges.\" Flood Watch, "
                          "12(3). Retrieved 12 May 2004 (doc/4/7). ",
                          {{1, 64, 74}}},
                         {"Smith, JQ, & Jones, M. 07 Mar. 1999, 'River Gauges', Flood Watch, 12(3), "
                          "Retrieved 12 May 2004, from doc/4/7. ",
                          {{1, 53, 63}}},
                         {"Smith, John Q., and Mary Jones. \"River Gauges.\" Flood Watch. 12(3). 07 Mar. "
                          "1999. 12 May 2004 <doc/4/7>. ",
                          {{3, 48, 58}}},
                         {"Smith, J. Q., & Jones, M. (1999, March 07). River Gauges. Flood Watch, 12(3). "
                          "Retrieved 12 May 2004, from doc/4/7 ",
                          {{1, 58, 68}}},
                         {"Smith JQ, Jones M. River Gauges. Flood Watch. 1999, March 07 [12 May 2004]; "
                          "12(3). Available from: doc/4/7 ",
                          {}},
                         {"Smith, John Q., and Mary Jones. \"River Gauges.\" Flood Watch. March 07, 1999, "
                          "12(3). doc/4/7 (accessed 12 May 2004). ",
                          {{1, 48, 58}}},
                         {"Smith, John Q., and Mary Jones. March 07, 1999. River Gauges. Flood Watch. 12(3). "
                          "doc/4/7 (accessed 12 May 2004). ",
                          {{1, 62, 72}}},
                         {"Smith, J.Q., & M. Jones. River Gauges, Flood Watch, 12(3), 07 Mar. 1999, "
                          "retrieved 12 May 2004, <doc/4/7>. ",
                          {{1, 25, 36}}},
                     });
}

// Vol./No. and URL without a publication or access date; year only.
TEST(OnlineCitations, VolumeAndUrlYearOnly)
{
    // Unlike the multimedia series, a missing publication is not replaced by the title, so only
    // the last entry, which marks the title anyway, has a run. The word Retrieved goes away with
    // the access date, while "from" stays with the URL in the eighth and tenth entries. The last
    // entry puts a period after the date here, but a comma when an access date follows.
    ExpectEveryStyle(Online({{0, "River Gauges"}, {3, "12(3)"}, {7, "doc/4/7"}}, {3}, Dated::YearOnly),
                     SampleAuthors(),
                     {
                         {"River Gauges, Brown AB. 12(3). 1999. <doc/4/7>. ", {}},
                         {"Brown AB. \"River Gauges.\" 12(3). 1999. <doc/4/7>. ", {}},
                         {"BROWN, A.B. 1999. River Gauges. 12(3). doc/4/7. ", {}},
                         {"Brown, A.B. River Gauges. 1999, 12(3), doc/4/7. ", {}},
                         {"Brown, Alan B. 1999. \"River Gauges.\" 12(3), doc/4/7 ", {}},
                         {"Brown AB. River Gauges. 1999;12(3). Available at: doc/4/7. ", {}},
                         {"Brown, Alan B. 1999. \"River Gauges.\" 12(3). (doc/4/7). ", {}},
                         {"Brown, AB. 1999, 'River Gauges', 12(3), from doc/4/7. ", {}},
                         {"Brown, Alan B. \"River Gauges.\" 12(3). 1999. <doc/4/7>. ", {}},
                         {"Brown, A. B. (1999). River Gauges. 12(3). from doc/4/7 ", {}},
                         {"Brown AB. River Gauges. 1999; 12(3). Available from: doc/4/7 ", {}},
                         {"Brown, Alan B. \"River Gauges.\" 1999, 12(3). doc/4/7. ", {}},
                         {"Brown, Alan B. 1999. River Gauges. 12(3). doc/4/7. ", {}},
                         {"Brown, A.B. River Gauges, 12(3), 1999. <doc/4/7>. ", {{1, 12, 23}}},
                     });
}

// An access date without a URL or Vol./No., and no authors.
TEST(OnlineCitations, AccessDateWithoutUrl)
{
    // Where the date normally follows the authors, it now opens the text, as in the third entry:
    // 16 characters of date and 14 of title put the publication at 30-40. The words that introduce
    // the URL vanish with it. The eleventh entry keeps its semicolon after the bracketed access
    // date even though no volume follows.
    ExpectEveryStyle(
        Online({{0, "River Gauges"}, {1, "Flood Watch"}, {4, "12 May 2004"}}, {}, Dated::FullDate),
        SampleAuthors(),
        {
            {"River Gauges, Flood Watch. 1999, March 07. accessed 12 May 2004. ", {{1, 14, 24}}},
            {"\"River Gauges.\" Flood Watch. 1999, March 07. accessed 12 May 2004. ", {{1, 16, 26}}},
            {"March 07, 1999. River Gauges. Flood Watch. accessed 12 May 2004. ", {{1, 30, 40}}},
            {"River Gauges. Flood Watch. March 07, 1999, (accessed 12 May 2004). ", {{1, 14, 24}}},
            {"1999, March 07. \"River Gauges.\" Flood Watch. (12 May 2004). ", {{1, 32, 42}}},
            {"River Gauges. Flood Watch. March 07, 1999. Accessed 12 May 2004. ", {{1, 14, 24}}},
            {"March 07, 1999. \"River Gauges.\" Flood Watch, Retrieved 12 May 2004 ", {{1, 32, 42}}},
            {"07 Mar. 1999, 'River Gauges', Flood Watch, Retrieved 12 May 2004, ", {{1, 30, 40}}},
            {"\"River Gauges.\" Flood Watch. 07 Mar. 1999. 12 May 2004 ", {{3, 16, 26}}},
            {"(1999, March 07). River Gauges. Flood Watch, Retrieved 12 May 2004. ", {{1, 32, 42}}},
            {"River Gauges. Flood Watch. 1999, March 07 [12 May 2004]; ", {}},
            {"\"River Gauges.\" Flood Watch. March 07, 1999. (accessed 12 May 2004). ", {{1, 16, 26}}},
            {"March 07, 1999. River Gauges. Flood Watch. (accessed 12 May 2004). ", {{1, 30, 40}}},
            {"River Gauges, Flood Watch, 07 Mar. 1999, retrieved 12 May 2004, ", {{1, 0, 11}}},
        });
}

TEST(OnlineCitations, TitleAndDateOnly)
{
    // With no publication, the ninth entry has no run at all, whereas a multimedia title alone
    // does get one in that style. The last entry marks the 12 characters of the title at 0-11. The
    // eighth entry and the fourth end in a comma, because a missing later part doesn't turn their
    // separator into a period.
    ExpectEveryStyle(Online({{0, "River Gauges"}}, {}, Dated::FullDate), SampleAuthors(),
                     {
                         {"River Gauges, 1999, March 07. ", {}},
                         {"\"River Gauges.\" 1999, March 07. ", {}},
                         {"March 07, 1999. River Gauges. ", {}},
                         {"River Gauges. March 07, 1999, ", {}},
                         {"1999, March 07. \"River Gauges.\" ", {}},
                         {"River Gauges. March 07, 1999. ", {}},
                         {"March 07, 1999. \"River Gauges.\" ", {}},
                         {"07 Mar. 1999, 'River Gauges', ", {}},
                         {"\"River Gauges.\" 07 Mar. 1999. ", {}},
                         {"(1999, March 07). River Gauges. ", {}},
                         {"River Gauges. 1999, March 07. ", {}},
                         {"\"River Gauges.\" March 07, 1999. ", {}},
                         {"March 07, 1999. River Gauges. ", {}},
                         {"River Gauges, 07 Mar. 1999. ", {{1, 0, 11}}},
                     });
}
