/*
 * Checks how lecture and speech records are formatted in fourteen styles, again by exact text and
 * run positions. Literal cases go through the shared helpers, while the Chicago author-date
 * example formats records directly so that it can also look at the date slot afterwards. That
 * style gets its own test because it splits the date, with the year near the front and the month
 * and day at the end. The last test compares the formatter tables with row numbers and tries the
 * slot combinations.
 */
#include "CitationChecks.h"
#include "citation/CitationTables.h"

namespace
{
// Every Lecture/Speech slot filled (3, 4 and 5 are not read), one author with
// a middle initial, dated 7 March 1999.
const RecordData kFullLecture{SourceLectureSpeech,
                              {{0, "Tidal maps"},
                               {1, "Harbor Society"},
                               {3, "Unread3"},
                               {4, "Unread4"},
                               {5, "Unread5"},
                               {6, "Boston"},
                               {7, "Coast Week"},
                               {8, "Main Hall"}},
                              {1},
                              true};
} // namespace

// The run marks the event, not the title. In Generic by Title, 12 characters of title, 10 of
// author and 18 of date come first, so "Coast Week" covers 40 to 49. MLA and CSE have no run.
TEST(LectureSpeechCitations, EverySlotFilled)
{
    // City and place do not keep one order: most styles write "Boston: Main Hall", but APA and
    // Chicago (Author-Date) put the place first. A mix-up of slots 6 and 8 would therefore show in
    // the text.
    ExpectCitations(
        kFullLecture,
        {
            {StyleGenericByTitle,
             "Tidal maps, Tolby MK. (1999, March 07). Coast Week. Harbor Society. Boston: Main Hall. ",
             {{1, 40, 49}}},
            {StyleGenericByAuthor,
             "Tolby MK. (1999, March 07). \"Tidal maps.\", Coast Week. Harbor Society. Boston: Main Hall. ",
             {{1, 43, 52}}},
            {StyleAcm,
             "TOLBY, M.K. March 07, 1999. Tidal maps. Coast Week. Harbor Society. Boston: Main Hall. ",
             {{1, 40, 49}}},
            {StyleAcs,
             "Tolby, M.K. Tidal maps. Coast Week. March 07, 1999. Harbor Society. Boston, Main Hall. ",
             {{1, 24, 33}}},
            {StyleApsa,
             "Tolby, Maren K. 1999, March 07. \"Tidal maps.\" Coast Week. Harbor Society. Boston: Main "
             "Hall. ",
             {{1, 46, 55}}},
            {StyleAma,
             "Tolby M. Tidal maps. Coast Week. Harbor Society. Boston: Main Hall; March 07, 1999. ",
             {{1, 21, 30}}},
            {StyleAsa,
             "Tolby, Maren K. March 07, 1999. \"Tidal maps.\" Coast Week. Harbor Society. Boston: Main "
             "Hall. ",
             {{1, 46, 55}}},
            {StyleHarvard,
             "Tolby, MK. Tidal maps. Coast Week, 07 Mar. 1999, Harbor Society, Boston, Main Hall. ",
             {{1, 23, 32}}},
            {StyleMla,
             "Tolby, Maren K. \"Tidal maps.\" Coast Week. Harbor Society, Boston. Main Hall. 07 Mar. 1999. ",
             {}},
            {StyleApa,
             "Tolby, M. K. (1999, March 07). Tidal maps. Coast Week. Harbor Society. Main Hall. Boston. ",
             {{1, 43, 52}}},
            {StyleCse,
             "Tolby MK. Tidal maps. Coast Week. Harbor Society. Boston: Main Hall. 1999 March 07. ",
             {}},
            {StyleChicagoHumanities,
             "Tolby, Maren K. \"Tidal maps.\" Coast Week. Harbor Society. Boston: Main Hall, March 07, "
             "1999. ",
             {{1, 30, 39}}},
            {StyleChicagoAuthorDate,
             "Tolby, Maren K. 1999. Tidal maps. Coast Week. Harbor Society. Main Hall: Boston, March 07.",
             {{1, 34, 43}}},
            {StyleOxford,
             "Tolby, M.K. 'Tidal maps'. Coast Week, Harbor Society, Boston: Main Hall, 07 Mar. 1999. ",
             {{1, 26, 35}}},
        });
}

// No date, no author, no event: the Chicago styles italicise the title.
TEST(LectureSpeechCitations, SparseTitlePlace)
{
    // The run 0 to 9 is the ten characters of "Tidal maps". Chicago (Humanities) also drops the
    // quotation marks it puts around the title in the full record. The other styles have no run
    // here, since they do not mark the title in place of the missing event.
    ExpectCitations({SourceLectureSpeech, {{0, "Tidal maps"}, {8, "Main Hall"}}},
                    {
                        {StyleGenericByTitle, "Tidal maps, Main Hall. ", {}},
                        {StyleGenericByAuthor, "\"Tidal maps.\", Main Hall. ", {}},
                        {StyleAcm, "Tidal maps. Main Hall. ", {}},
                        {StyleAcs, "Tidal maps. Main Hall. ", {}},
                        {StyleApsa, "\"Tidal maps.\" Main Hall. ", {}},
                        {StyleAma, "Tidal maps. Main Hall; ", {}},
                        {StyleAsa, "\"Tidal maps.\" Main Hall. ", {}},
                        {StyleHarvard, "Tidal maps. Main Hall. ", {}},
                        {StyleMla, "\"Tidal maps.\" Main Hall. ", {}},
                        {StyleApa, "Tidal maps. Main Hall. ", {}},
                        {StyleCse, "Tidal maps. Main Hall. ", {}},
                        {StyleChicagoHumanities, "Tidal maps. Main Hall. ", {{1, 0, 9}}},
                        {StyleChicagoAuthorDate, "Tidal maps. Main Hall: ", {{1, 0, 9}}},
                        {StyleOxford, "'Tidal maps'. Main Hall, ", {}},
                    });
}

// No author and no title; an event, a city and the year only.
TEST(LectureSpeechCitations, EventCityYear)
{
    // The event run starts right after whatever precedes it: 8 after "(1999). ", 6 after "1999. ",
    // and 0 where the event comes first. The city keeps its ": " or ", " in several styles
    // although no place follows. Chicago (Author-Date) still prints "March 07" with year-only set.
    ExpectCitations({SourceLectureSpeech, {{6, "Boston"}, {7, "Coast Week"}}, {}, true, 1},
                    {
                        {StyleGenericByTitle, "(1999). Coast Week. Boston: ", {{1, 8, 17}}},
                        {StyleGenericByAuthor, "(1999). Coast Week. Boston: ", {{1, 8, 17}}},
                        {StyleAcm, "1999. Coast Week. Boston: ", {{1, 6, 15}}},
                        {StyleAcs, "Coast Week. 1999. Boston, ", {{1, 0, 9}}},
                        {StyleApsa, "1999. Coast Week. Boston: ", {{1, 6, 15}}},
                        {StyleAma, "Coast Week. Boston: 1999. ", {{1, 0, 9}}},
                        {StyleAsa, "1999. Coast Week. Boston: ", {{1, 6, 15}}},
                        {StyleHarvard, "Coast Week, 1999, Boston, ", {{1, 0, 9}}},
                        {StyleMla, "Coast Week. Boston. 1999. ", {}},
                        {StyleApa, "(1999). Coast Week. Boston. ", {{1, 8, 17}}},
                        {StyleCse, "Coast Week. Boston: 1999. ", {}},
                        {StyleChicagoHumanities, "Coast Week. Boston: 1999. ", {{1, 0, 9}}},
                        {StyleChicagoAuthorDate, "1999. Coast Week. Boston, March 07.", {{1, 6, 15}}},
                        {StyleOxford, "Coast Week, Boston: 1999. ", {{1, 0, 9}}},
                    });
}

// Follows one style through three states of the date: full, year-only and absent. The record has
// no author, so the year opens the citation.
TEST(LectureSpeechCitations, ChicagoAuthorDateWorkedExample)
{
    RecordData data{
        SourceLectureSpeech,
        {{0, "Tidal maps"}, {1, "Harbor Society"}, {6, "Boston"}, {7, "Coast Week"}, {8, "Main Hall"}},
        {},
        true};
    const CAuthorList authors = TestAuthors();
    CSource s = MakeRecord(data, StyleChicagoAuthorDate);
    s.FormatCitation(authors);
    EXPECT_EQ(s.m_strCitation,
              QString("1999. Tidal maps. Coast Week. Harbor Society. Main Hall: Boston, March 07."));
    // The pieces add up as 6 for the year, 12 for the title, 12 for the event, 16 for the society,
    // 11 for the place, 8 for the city and 9 for "March 07.", which has no trailing space.
    EXPECT_EQ(s.m_strCitation.size(), 74);
    // The date slot holds just the year, so the month and day at the end of the citation cannot
    // have come from that slot.
    EXPECT_EQ(s.m_Fields.GetAt(FieldDate), QString("1999"));
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{1, 18, 27}}));

    // Year-only changes nothing here.
    data.yearOnly = 1;
    ExpectCitations(data, {{StyleChicagoAuthorDate,
                            "1999. Tidal maps. Coast Week. Harbor Society. Main Hall: Boston, March 07.",
                            {{1, 18, 27}}}});

    // Without the date flag: no year, no month and day, and the city ends with ". ".
    data.dated = false;
    s = MakeRecord(data, StyleChicagoAuthorDate);
    // Old text is planted in the date slot before formatting. Without the date flag it must
    // neither be printed nor survive, so the slot is expected to be empty afterwards.
    s.m_Fields.SetAt(FieldDate, QStringLiteral("1998"));
    s.FormatCitation(authors);
    EXPECT_EQ(s.m_strCitation, QString("Tidal maps. Coast Week. Harbor Society. Main Hall: Boston. "));
    EXPECT_EQ(s.m_Fields.GetAt(FieldDate), QString());
    // The event run moves from 18 to 12 because the six characters of "1999. " are gone.
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{1, 12, 21}}));
}

TEST(LectureSpeechCitations, AlternativesExcludeEachOther)
{
    // Only the two Chicago styles have rows that share a number; for the other twelve the helper
    // effectively checks the row count. The numbers run to 7 for the author and the six slots
    // read, but to 8 in Chicago (Author-Date), where the month and day form a step of their own.
    // Its two rows numbered 7 are the city endings, ", " before the month and day and ". " without
    // them.
    ExpectAlternativesExclusive(LectureSpeechCitations(), {{
                                                              {1, 2, 3, 4, 5, 6, 7},
                                                              {1, 2, 3, 4, 5, 6, 7},
                                                              {1, 2, 3, 4, 5, 6, 7},
                                                              {1, 2, 3, 4, 5, 6, 7},
                                                              {1, 2, 3, 4, 5, 6, 7},
                                                              {1, 2, 3, 4, 5, 6, 7},
                                                              {1, 2, 3, 4, 5, 6, 7},
                                                              {1, 2, 3, 4, 5, 6, 7},
                                                              {1, 2, 3, 4, 5, 6, 7},
                                                              {1, 2, 3, 4, 5, 6, 7},
                                                              {1, 2, 3, 4, 5, 6, 7},
                                                              {1, 2, 3, 3, 4, 5, 6, 6, 7},
                                                              {1, 2, 3, 4, 5, 6, 7, 7, 8},
                                                              {1, 2, 3, 4, 5, 6, 7},
                                                          }});
    // The date is looked for by its year, "1999", so the split date of Chicago (Author-Date) still
    // counts once. Slots 3, 4 and 5 are filled in turn as well and must stay out of the text.
    ExpectEverySlotPlacedOnce(SourceLectureSpeech, {0, 1, 2, 6, 7, 8});
}
