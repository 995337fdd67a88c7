/*
 * Checks how journal article records become citation text in fourteen styles, comparing whole
 * strings and the marked character runs that go with them. The tests describe a record as
 * RecordData; the shared helpers build a fresh CSource for each style, call FormatCitation and
 * read text and runs back from that record. Hand-written cases cover full and sparse records and
 * the endings of single pieces, and the last test tries the combinations of filled slots against
 * the formatter tables. Expected strings are exact down to trailing spaces, so a changed separator
 * in a table shows up here.
 */
#include "CitationChecks.h"
#include "citation/CitationTables.h"

namespace
{
// Every Journal Article slot filled (6 and 8 are not read), one author with
// a middle initial, dated 7 March 1999.
const RecordData kFullArticle{SourceJournalArticle,
                              {{0, "Tidal maps"},
                               {1, "Coastal Review"},
                               {3, "12(3)"},
                               {4, "45-67"},
                               {5, "May 2 2004"},
                               {6, "Unread6"},
                               {7, "http://cr.example/t"},
                               {8, "Unread8"}},
                              {1},
                              true};
} // namespace

// Run positions count from 0 and include the last character. In Generic by Title, "Tidal maps. "
// takes 12 characters and "Tolby MK. " 10, so the journal name starts at 22 and its 14 characters
// end at 35. ACS has a second run over the 14 characters of the date (40 to 53), APA one over the
// volume (59 to 63), and CSE has none.
TEST(JournalArticleCitations, EverySlotFilled)
{
    // The unread slots 6 and 8 hold text on purpose: a row that printed one would break the exact
    // match. The line splits inside the literals mean nothing, since the compiler joins
    // neighbouring literals.
    ExpectCitations(
        kFullArticle,
        {
            {StyleGenericByTitle,
             "Tidal maps. Tolby MK. Coastal Review 12(3) (1999, March 07): 45-67. Retrieved May 2 2004, from "
             "http://cr.example/t.",
             {{1, 22, 35}}},
            {StyleGenericByAuthor,
             "Tolby MK. (1999, March 07). \"Tidal maps.\", Coastal Review 12(3): 45-67. Retrieved May 2 "
             "2004, from "
             "http://cr.example/t.",
             {{1, 43, 56}}},
            {StyleAcm,
             "TOLBY, M.K. 1999, March 07. Tidal maps. Coastal Review 12(3), 45-67. Retrieved May 2 2004, "
             "from "
             "http://cr.example/t.",
             {{1, 40, 53}}},
            {StyleAcs,
             "Tolby, M.K. Tidal maps. Coastal Review. March 07, 1999, 12(3), 45-67. http://cr.example/t "
             "(Accessed "
             "May 2 2004). ",
             {{1, 24, 37}, {2, 40, 53}}},
            {StyleApsa,
             "Tolby, Maren K. 1999, March 07. \"Tidal maps.\" Coastal Review 12(3): 45-67. "
             "http://cr.example/t (May "
             "2 2004). ",
             {{1, 46, 59}}},
            {StyleAma,
             "Tolby M. Tidal maps. Coastal Review. March 07, 1999;12(3):45-67. Available from: "
             "http://cr.example/t. "
             "Accessed May 2 2004.",
             {{1, 21, 34}}},
            {StyleAsa,
             "Tolby, Maren K. March 07, 1999. \"Tidal maps\". Coastal Review 12(3):45-67. Retrieved May 2 "
             "2004 "
             "(http://cr.example/t). ",
             {{1, 46, 59}}},
            {StyleHarvard,
             "Tolby, MK. 07 Mar. 1999, 'Tidal maps', Coastal Review, vol. 12(3), pp. 45-67. Retrieved May 2 "
             "2004, "
             "from http://cr.example/t. ",
             {{1, 39, 52}}},
            {StyleMla,
             "Tolby, Maren K. \"Tidal maps.\" Coastal Review 12(3) (07 Mar. 1999): 45-67. May 2 2004 "
             "<http://cr.example/t>. ",
             {{3, 30, 43}}},
            {StyleApa,
             "Tolby, M. K. (1999, March 07). Tidal maps. Coastal Review, 12(3), 45-67. Retrieved May 2 2004, "
             "from "
             "http://cr.example/t. ",
             {{1, 43, 56}, {1, 59, 63}}},
            {StyleCse,
             "Tolby MK. Tidal maps. Coastal Review 1999 March 07 [cited May 2 2004]; 12(3):45-67. Available "
             "from: "
             "http://cr.example/t. ",
             {}},
            {StyleChicagoHumanities,
             "Tolby, Maren K. \"Tidal maps.\" Coastal Review 12(3) (March 07, 1999): 45-67. "
             "http://cr.example/t "
             "(accessed May 2 2004). ",
             {{1, 30, 43}}},
            {StyleChicagoAuthorDate,
             "Tolby, Maren K. March 07, 1999. Tidal maps. Coastal Review 12(3): 45-67. http://cr.example/t "
             "(accessed May 2 2004). ",
             {{1, 44, 57}}},
            {StyleOxford,
             "Tolby, M.K. 'Tidal maps', Coastal Review, vol. 12(3), 07 Mar. 1999, pp. 45-67. retrieved May 2 "
             "2004, "
             "<http://cr.example/t>. ",
             {{1, 26, 39}}},
        });
}

// No date, no author: title, journal and a one-character volume (too short
// for a run in APA).
TEST(JournalArticleCitations, SparseTitleJournalVolume)
{
    // MakeRecord sets m_Date to 1999 even for this record, so the absence of a year below shows
    // that the date flag decides, not the stored date. A piece can keep its separator when nothing
    // follows it, as in ACM's "7, ". APA marks the volume "12(3)" in the full record but not "7"
    // here, which leaves the journal name as its only run.
    ExpectCitations({SourceJournalArticle, {{0, "Tidal maps"}, {1, "Coastal Review"}, {3, "7"}}},
                    {
                        {StyleGenericByTitle, "Tidal maps. Coastal Review 7 ", {{1, 12, 25}}},
                        {StyleGenericByAuthor, "\"Tidal maps.\", Coastal Review 7: ", {{1, 15, 28}}},
                        {StyleAcm, "Tidal maps. Coastal Review 7, ", {{1, 12, 25}}},
                        {StyleAcs, "Tidal maps. Coastal Review. 7. ", {{1, 12, 25}}},
                        {StyleApsa, "\"Tidal maps.\" Coastal Review 7: ", {{1, 14, 27}}},
                        {StyleAma, "Tidal maps. Coastal Review. 7.", {{1, 12, 25}}},
                        {StyleAsa, "\"Tidal maps\". Coastal Review 7:", {{1, 14, 27}}},
                        {StyleHarvard, "'Tidal maps', Coastal Review, vol. 7, ", {{1, 14, 27}}},
                        {StyleMla, "\"Tidal maps.\" Coastal Review 7 ", {{3, 14, 27}}},
                        {StyleApa, "Tidal maps. Coastal Review, 7, ", {{1, 12, 25}}},
                        {StyleCse, "Tidal maps. Coastal Review 7.", {}},
                        {StyleChicagoHumanities, "\"Tidal maps.\" Coastal Review 7 ", {{1, 14, 27}}},
                        {StyleChicagoAuthorDate, "Tidal maps. Coastal Review 7", {{1, 12, 25}}},
                        {StyleOxford, "'Tidal maps', Coastal Review, vol. 7, ", {{1, 14, 27}}},
                    });
}

// No date, no author, no journal: title, pages and a URL without an accessed date.
TEST(JournalArticleCitations, SparseTitlePagesUrl)
{
    ExpectCitations({SourceJournalArticle, {{0, "Tidal maps"}, {4, "45-67"}, {7, "http://cr.example/t"}}},
                    {
                        {StyleGenericByTitle, "Tidal maps. 45-67. from http://cr.example/t.", {}},
                        {StyleGenericByAuthor, "\"Tidal maps.\", 45-67. from http://cr.example/t.", {}},
                        {StyleAcm, "Tidal maps. 45-67. from http://cr.example/t.", {}},
                        {StyleAcs, "Tidal maps. 45-67. http://cr.example/t.", {}},
                        {StyleApsa, "\"Tidal maps.\" 45-67. http://cr.example/t.", {}},
                        {StyleAma, "Tidal maps. 45-67. Available from: http://cr.example/t. ", {}},
                        {StyleAsa, "\"Tidal maps\". 45-67. (http://cr.example/t). ", {}},
                        {StyleHarvard, "'Tidal maps', pp. 45-67. from http://cr.example/t. ", {}},
                        {StyleMla, "\"Tidal maps.\" 45-67. <http://cr.example/t>. ", {}},
                        {StyleApa, "Tidal maps. 45-67. from http://cr.example/t. ", {}},
                        {StyleCse, "Tidal maps. 45-67. Available from: http://cr.example/t. ", {}},
                        {StyleChicagoHumanities, "\"Tidal maps.\" 45-67. http://cr.example/t.", {}},
                        {StyleChicagoAuthorDate, "Tidal maps. : 45-67. http://cr.example/t.", {}},
                        {StyleOxford, "'Tidal maps', pp. 45-67. <http://cr.example/t>. ", {}},
                    });
}

// Year-only: a title, the year and an accessed date without a URL.
TEST(JournalArticleCitations, YearAndAccessedDate)
{
    // The last two values are the date flag and the year-only setting; the empty braces before
    // them mean no authors. The ACS date run follows the length of the date text: "1999" after the
    // 12 characters of "Tidal maps. " gives 12 to 15, against 14 characters for the full date.
    ExpectCitations({SourceJournalArticle, {{0, "Tidal maps"}, {5, "May 2 2004"}}, {}, true, 1},
                    {
                        {StyleGenericByTitle, "Tidal maps. (1999): Retrieved May 2 2004, ", {}},
                        {StyleGenericByAuthor, "(1999). \"Tidal maps.\", Retrieved May 2 2004, ", {}},
                        {StyleAcm, "1999. Tidal maps. Retrieved May 2 2004, ", {}},
                        {StyleAcs, "Tidal maps. 1999. (Accessed May 2 2004). ", {{2, 12, 15}}},
                        {StyleApsa, "1999. \"Tidal maps.\" (May 2 2004). ", {}},
                        {StyleAma, "Tidal maps. 1999.Accessed May 2 2004.", {}},
                        {StyleAsa, "1999. \"Tidal maps\". Retrieved May 2 2004.", {}},
                        {StyleHarvard, "1999, 'Tidal maps', Retrieved May 2 2004, ", {}},
                        {StyleMla, "\"Tidal maps.\" (1999). May 2 2004.", {}},
                        {StyleApa, "(1999). Tidal maps. Retrieved May 2 2004, ", {}},
                        {StyleCse, "Tidal maps. 1999 [cited May 2 2004]; ", {}},
                        {StyleChicagoHumanities, "\"Tidal maps.\" (1999). (accessed May 2 2004). ", {}},
                        {StyleChicagoAuthorDate, "1999. Tidal maps. (accessed May 2 2004). ", {}},
                        {StyleOxford, "'Tidal maps', 1999. retrieved May 2 2004, ", {}},
                    });
}

// Traces one APA citation and then changes only the year-only setting, so each difference comes
// from the date text. Author 2 has no middle name, which gives "Tolby, M." where author 1 gives
// "Tolby, M. K.".
TEST(JournalArticleCitations, ApaWorkedExample)
{
    RecordData data{SourceJournalArticle,
                    {{0, "Tidal maps"}, {1, "Coastal Review"}, {3, "12(3)"}, {4, "45-67"}},
                    {2},
                    true,
                    0};
    const CAuthorList authors = TestAuthors();
    CSource s = MakeRecord(data, StyleApa);
    s.FormatCitation(authors);
    EXPECT_EQ(s.m_strCitation,
              QString("Tolby, M. (1999, March 07). Tidal maps. Coastal Review, 12(3), 45-67. "));
    // The pieces add up as 10 for the author, 18 for the date, 12 for the title, 16 for the
    // journal, 7 for the volume and 7 for the pages, the trailing space included.
    EXPECT_EQ(s.m_strCitation.size(), 70);
    // FormatCitation writes the date text into the record's date slot, without the brackets that
    // the citation puts around it.
    EXPECT_EQ(s.m_Fields.GetAt(FieldDate), QString("1999, March 07"));
    EXPECT_EQ(s.m_strAuthorList, QString("Tolby, M."));
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{1, 40, 53}, {1, 56, 60}}));

    data.yearOnly = 1;
    // A new record is built instead of formatting the old one again, so no date text or runs from
    // the first pass can affect the second.
    s = MakeRecord(data, StyleApa);
    s.FormatCitation(authors);
    EXPECT_EQ(s.m_strCitation, QString("Tolby, M. (1999). Tidal maps. Coastal Review, 12(3), 45-67. "));
    EXPECT_EQ(s.m_Fields.GetAt(FieldDate), QString("1999"));
    // Both runs move left by 10, the length of ", March 07": 40 becomes 30 and 56 becomes 46.
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{1, 30, 43}, {1, 46, 50}}));

    // Only exactly 1 means year only.
    data.yearOnly = 2;
    ExpectCitations(data, {{StyleApa,
                            "Tolby, M. (1999, March 07). Tidal maps. Coastal Review, 12(3), 45-67. ",
                            {{1, 40, 53}, {1, 56, 60}}}});
}

// The date's ending and what follows it, with the year only.
TEST(JournalArticleCitations, DateEndsByWhatFollows)
{
    // Each row gives the fields besides the year and then the whole citation in six styles. ACS,
    // AMA and CSE put the volume after the date, so volume or pages turn the closing period into a
    // comma or semicolon. MLA, Chicago (Humanities) and Oxford put the volume before the date, so
    // only pages change the ending there: "(1999): 5-9. " but "7 (1999). ".
    const struct
    {
        std::vector<std::pair<int, const char*>> fields;
        const char* acs;
        const char* ama;
        const char* cse;
        const char* mla;
        const char* chicagoHumanities;
        const char* oxford;
    } cases[] = {
        {{{3, "7"}}, "1999, 7. ", "1999;7.", "1999; 7.", "7 (1999). ", "7 (1999). ", "vol. 7, 1999. "},
        {{{4, "5-9"}},
         "1999, 5-9. ",
         "1999;5-9. ",
         "1999; 5-9. ",
         "(1999): 5-9. ",
         "(1999): 5-9. ",
         "1999, pp. 5-9. "},
        {{}, "1999. ", "1999.", "1999. ", "(1999). ", "(1999). ", "1999. "},
        {{{5, "May 2"}},
         "1999. (Accessed May 2). ",
         "1999.Accessed May 2.",
         "1999 [cited May 2]; ",
         "(1999). May 2.",
         "(1999). (accessed May 2). ",
         "1999. retrieved May 2, "},
    };
    for (const auto& c : cases)
    {
        // The ACS run is 0 to 3 in each case, because without author, title and journal the four
        // digits of the year open the citation.
        ExpectCitations({SourceJournalArticle, c.fields, {}, true, 1},
                        {
                            {StyleAcs, c.acs, {{2, 0, 3}}},
                            {StyleAma, c.ama, {}},
                            {StyleCse, c.cse, {}},
                            {StyleMla, c.mla, {}},
                            {StyleChicagoHumanities, c.chicagoHumanities, {}},
                            {StyleOxford, c.oxford, {}},
                        });
    }
}

// Author 3 has the middle initial Q, which must not appear; author 4 has none and shows how two
// names are joined. With no fields and no date, the author list and its closing ". " are the
// entire citation.
TEST(JournalArticleCitations, AmaDropsTheMiddleInitial)
{
    ExpectCitations({SourceJournalArticle, {}, {3, 4}}, {{StyleAma, "Smith J, Jones M. ", {}}});
}

TEST(JournalArticleCitations, AlternativesExcludeEachOther)
{
    // One list per style, in the order of the style constants, with one number per formatter row.
    // The numbers run to 8 for the author and the seven slots read; a repeated number marks
    // variants of one piece, such as the three 4s of CSE for its date endings. The outer braces
    // belong to std::array and the next pair to the array inside it. A row added to a table needs
    // its number here, or the size check fails.
    ExpectAlternativesExclusive(JournalArticleCitations(), {{
                                                               {1, 2, 3, 4, 5, 6, 7, 8},
                                                               {1, 2, 3, 4, 5, 6, 7, 8},
                                                               {1, 2, 3, 4, 5, 6, 7, 8},
                                                               {1, 2, 3, 4, 4, 5, 5, 6, 7, 7, 8},
                                                               {1, 2, 3, 4, 5, 6, 7, 7, 8},
                                                               {1, 2, 3, 4, 4, 5, 5, 6, 7, 8},
                                                               {1, 2, 3, 4, 5, 6, 7, 7, 8},
                                                               {1, 2, 3, 4, 5, 6, 7, 8},
                                                               {1, 2, 3, 4, 5, 5, 6, 7, 7, 8},
                                                               {1, 2, 3, 4, 5, 6, 7, 8},
                                                               {1, 2, 3, 4, 4, 4, 5, 6, 6, 7, 8},
                                                               {1, 2, 3, 4, 5, 5, 6, 7, 7, 8},
                                                               {1, 2, 3, 4, 5, 6, 7, 7, 8},
                                                               {1, 2, 3, 4, 5, 5, 6, 7, 8},
                                                           }});
    // Complements the check above, which would accept a piece that no row prints. Slots 6 and 8
    // are left out of the list, so their markers must not appear. The loop formats 256 slot
    // combinations with and without a date in 14 styles, 7168 citations in all.
    ExpectEverySlotPlacedOnce(SourceJournalArticle, {0, 1, 2, 3, 4, 5, 7});
}
