/*
 * Pins the exact citation text of the Book type in fourteen styles, and where its title is styled.
 * Cases describe a record by type, slots, author ids, date flag and year-only setting, then list
 * text and runs for each style. Full and sparse records show how punctuation changes when
 * neighbouring slots are empty, and later tests take up single rules. The slots hold 0 title, 1
 * publisher, 2 date, 3 volume, 4 pages, 5 edition, 6 city, 7 chapter and 8 editors.
 */
#include "CitationChecks.h"
#include "citation/CitationTables.h"

namespace
{
// Every Book slot filled, one author with a middle initial.
const RecordData kFullBook{SourceBook,
                           {{0, "Maps of the North"},
                            {1, "Harbor Press"},
                            {3, "2"},
                            {4, "10-20"},
                            {5, "3"},
                            {6, "Boston"},
                            {7, "Rivers"},
                            {8, "Ida Brenn"}},
                           {1},
                           true};
} // namespace

TEST(BookCitations, EverySlotFilled)
{
    // Run ends are inclusive. In MLA the author block takes 16 characters and the quoted chapter
    // 10, so the 17-character title covers 26 to 42. Kind 3 is used by MLA alone and kind 1 by the
    // other styles that mark the title, while Generic by Title and CSE expect no run. ACS is the
    // one style that prints the edition as the plain "3" and not as an ordinal.
    ExpectCitations(kFullBook, {
                                   {StyleGenericByTitle,
                                    "Maps of the North. 'Rivers', Tolby MK. edited by: Ida Brenn. 3rd ed. "
                                    "Vol. 2. Boston: Harbor Press, "
                                    "1999. 10-20.",
                                    {}},
                                   {StyleGenericByAuthor,
                                    "Tolby MK. 'Rivers', in Maps of the North. Ed. Ida Brenn. 3rd ed. Vol. "
                                    "2. Boston: Harbor Press, 1999. "
                                    "10-20.",
                                    {{1, 23, 39}}},
                                   {StyleAcm,
                                    "TOLBY, M.K. 1999. Rivers. In Maps of the North. Ida Brenn, Eds. Harbor "
                                    "Press, Boston, 2, 3rd ed, 10-20.",
                                    {{1, 29, 45}}},
                                   {StyleAcs,
                                    "Tolby, M.K. Rivers. In Maps of the North; Ida Brenn, Eds.; 3; Harbor "
                                    "Press: Boston, 1999; Vol. 2, pp "
                                    "10-20.",
                                    {{1, 23, 39}}},
                                   {StyleApsa,
                                    "Tolby, Maren K. 1999. \"Rivers.\" In Maps of the North, 3rd ed. Vol. 2. "
                                    "ed. Ida Brenn, Boston: Harbor "
                                    "Press. 10-20.",
                                    {{1, 35, 51}}},
                                   {StyleAma,
                                    "Tolby MK. Rivers. In: Ida Brenn, eds. Maps of the North. 3rd ed. "
                                    "Boston: Harbor Press; 1999;2:10-20.",
                                    {{1, 38, 54}}},
                                   {StyleAsa,
                                    "Tolby, Maren K. 1999. \"Rivers.\" Pp. 10-20 in Maps of the North, vol. "
                                    "2. 3rd ed. edited by Ida Brenn. "
                                    "Boston: Harbor Press. ",
                                    {{1, 45, 61}}},
                                   {StyleHarvard,
                                    "Tolby, MK. 1999, 'Rivers', in Ida Brenn (eds), Maps of the North, vol. "
                                    "2, 3rd edn, Harbor Press, "
                                    "Boston, pp. 10-20.",
                                    {{1, 47, 63}}},
                                   {StyleMla,
                                    "Tolby, Maren K. \"Rivers.\" Maps of the North. Eds. Ida Brenn. Vol. 2. "
                                    "3rd ed. Boston: Harbor Press, "
                                    "1999. 10-20.",
                                    {{3, 26, 42}}},
                                   {StyleApa,
                                    "Tolby, M. K. (1999). Rivers. In Ida Brenn (Eds.), Maps of the North. "
                                    "(Vol. 2, 3rd ed., pp. 10-20). "
                                    "Boston: Harbor Press. ",
                                    {{1, 50, 66}}},
                                   {StyleCse,
                                    "Tolby MK. 1999. Rivers. In: Ida Brenn, editors. Maps of the North. Vol. "
                                    "2. 3rd ed. Boston: Harbor "
                                    "Press. p 10-20.",
                                    {}},
                                   {StyleChicagoHumanities,
                                    "Tolby, Maren K. \"Rivers.\" in Maps of the North. Edited by Ida Brenn. "
                                    "3rd ed. vol. 2. 10-20. Boston: "
                                    "Harbor Press, 1999. ",
                                    {{1, 29, 45}}},
                                   {StyleChicagoAuthorDate,
                                    "Tolby, Maren K. 1999. Rivers. In Maps of the North. Edited by Ida "
                                    "Brenn. 3rd ed. vol. 2. 10-20. "
                                    "Boston: Harbor Press. ",
                                    {{1, 33, 49}}},
                                   {StyleOxford,
                                    "Tolby, M.K. 'Rivers', in Ida Brenn (eds), Maps of the North (vol. 2, "
                                    "3rd edn, Boston: Harbor Press, "
                                    "1999), p. 10-20.",
                                    {{1, 42, 58}}},
                               });
}

// No date, no author: a title with a city and pages.
TEST(BookCitations, SparseTitleCityPages)
{
    // City and pages meet directly because publisher and date are empty, and the colon or comma of
    // the city stays. A style that places the city last therefore ends in a colon and a space. ASA
    // puts the pages first, which moves the title to 8.
    ExpectCitations({SourceBook, {{0, "Maps"}, {4, "5-9"}, {6, "Boston"}}},
                    {
                        {StyleGenericByTitle, "Maps. Boston: 5-9.", {}},
                        {StyleGenericByAuthor, "Maps. Boston: 5-9.", {{1, 0, 3}}},
                        {StyleAcm, "Maps. Boston, 5-9.", {{1, 0, 3}}},
                        {StyleAcs, "Maps; Boston, pp 5-9.", {{1, 0, 3}}},
                        {StyleApsa, "Maps, Boston: 5-9.", {{1, 0, 3}}},
                        {StyleAma, "Maps. Boston: 5-9.", {{1, 0, 3}}},
                        {StyleAsa, "Pp. 5-9 Maps, Boston: ", {{1, 8, 11}}},
                        {StyleHarvard, "Maps, Boston, pp. 5-9.", {{1, 0, 3}}},
                        {StyleMla, "Maps. Boston: 5-9.", {{3, 0, 3}}},
                        {StyleApa, "Maps. (pp. 5-9). Boston: ", {{1, 0, 3}}},
                        {StyleCse, "Maps. Boston: p 5-9.", {}},
                        {StyleChicagoHumanities, "Maps. 5-9. Boston: ", {{1, 0, 3}}},
                        {StyleChicagoAuthorDate, "Maps. 5-9. Boston: ", {{1, 0, 3}}},
                        {StyleOxford, "Maps (Boston), p. 5-9.", {{1, 0, 3}}},
                    });
}

// No date, no author: a chapter without editors puts its "In" onto the title.
TEST(BookCitations, SparseChapterTitleVolume)
{
    // The run covers the title without its "In". In Harvard the quoted chapter, its comma and a
    // space take 10 characters and "in " three more, so the title starts at 13. MLA has no such
    // word and starts it at 10. A volume with nothing after it may leave a trailing comma, as in
    // ACM, since only parenthesised groups are trimmed.
    ExpectCitations({SourceBook, {{0, "Maps"}, {3, "2"}, {7, "Rivers"}}},
                    {
                        {StyleGenericByTitle, "Maps. 'Rivers', Vol. 2. ", {}},
                        {StyleGenericByAuthor, "'Rivers', in Maps. Vol. 2. ", {{1, 13, 16}}},
                        {StyleAcm, "Rivers. In Maps. 2, ", {{1, 11, 14}}},
                        {StyleAcs, "Rivers. In Maps; Vol. 2, ", {{1, 11, 14}}},
                        {StyleApsa, "\"Rivers.\" In Maps, Vol. 2. ", {{1, 13, 16}}},
                        {StyleAma, "Rivers. In: Maps. 2.", {{1, 12, 15}}},
                        {StyleAsa, "\"Rivers.\" in Maps, vol. 2. ", {{1, 13, 16}}},
                        {StyleHarvard, "'Rivers', in Maps, vol. 2, ", {{1, 13, 16}}},
                        {StyleMla, "\"Rivers.\" Maps. Vol. 2. ", {{3, 10, 13}}},
                        {StyleApa, "Rivers. In Maps. (Vol. 2). ", {{1, 11, 14}}},
                        {StyleCse, "Rivers. In: Maps. Vol. 2. ", {}},
                        {StyleChicagoHumanities, "\"Rivers.\" in Maps. vol. 2. ", {{1, 13, 16}}},
                        {StyleChicagoAuthorDate, "Rivers. In Maps. vol. 2. ", {{1, 11, 14}}},
                        {StyleOxford, "'Rivers', in Maps (vol. 2). ", {{1, 13, 16}}},
                    });
}

TEST(BookCitations, MlaWorkedExample)
{
    const CAuthorList authors = TestAuthors();
    const char* full =
        "Tolby, Maren. \"Rivers.\" Maps of the North. Eds. Ida Brenn. Vol. 2. 3rd ed. Boston: Harbor "
        "Press, 1999. 10-20.";
    // Author 2 has no middle initial, which makes the author block with its space exactly 14
    // characters long. The offsets below build on that.
    RecordData data = kFullBook;
    data.authors = {2};
    CSource s = MakeRecord(data, StyleMla);
    s.FormatCitation(authors);
    EXPECT_EQ(s.m_strCitation, QString(full));
    // The last piece starts at 103 and has 6 characters, so the length also shows that nothing
    // follows it.
    EXPECT_EQ(s.m_strCitation.size(), 109);
    EXPECT_EQ(s.m_strAuthorList, QString("Tolby, Maren."));
    EXPECT_EQ(s.m_Fields.GetAt(FieldDate), QString("1999"));
    // The title starts after 14 characters of author and 10 of chapter, and ends at 24 + 17 - 1 =
    // 40.
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{3, 24, 40}}));
    // Where each row's text starts.
    const struct
    {
        // Each start is the previous start plus the length of the previous piece, for example 43 +
        // 16 = 59 for the volume. A change to one piece therefore moves all rows after it.
        const char* piece;
        int at;
    } rows[] = {{"\"Rivers.\" ", 14},     {"Maps of the North. ", 24},
                {"Eds. Ida Brenn. ", 43}, {"Vol. 2. ", 59},
                {"3rd ed. ", 67},         {"Boston: ", 75},
                {"Harbor Press, ", 83},   {"1999. ", 97},
                {"10-20.", 103}};
    for (const auto& r : rows)
        EXPECT_EQ(s.m_strCitation.indexOf(QString(r.piece)), r.at) << r.piece;

    // Without the chapter the title moves to 14.
    s = MakeRecord(data, StyleMla);
    // The quoted chapter with its space is 10 characters long, so the title run moves from 24 back
    // to 14. A fresh record is made first, so that no state from the previous formatting is
    // carried over.
    s.m_Fields.SetAt(7, QString());
    s.FormatCitation(authors);
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{3, 14, 30}}));

    // Without the author the citation begins with the chapter.
    s = MakeRecord(data, StyleMla);
    // Only the author block disappears. The remaining text is the same as before from position 14,
    // and the run moves back by the same 14, from 24-40 to 10-26.
    s.m_AuthorIds.RemoveAll();
    s.FormatCitation(authors);
    EXPECT_EQ(s.m_strCitation, QString(full).mid(14));
    EXPECT_EQ(s.m_strAuthorList, QString());
    EXPECT_EQ(RunsOf(s), (std::vector<RunTriple>{{3, 10, 26}}));
}

TEST(BookCitations, ParenthesisedGroups)
{
    // Pages alone are enough to open the APA group, and the piece inside has no leading comma.
    ExpectCitations({SourceBook, {{4, "5-9"}}}, {{StyleApa, "(pp. 5-9). ", {}}});
    // Nothing of the group present: no parentheses.
    ExpectCitations({SourceBook, {{0, "Maps"}, {6, "Boston"}}}, {{StyleApa, "Maps. Boston: ", {{1, 0, 3}}}});
    // The trim also drops the comma or colon before the closing parenthesis.
    ExpectCitations({SourceBook, {{3, "2"}}},
                    {{StyleApa, "(Vol. 2). ", {}}, {StyleOxford, "(vol. 2). ", {}}});
    // The trim stops at a period: APA keeps the one of "ed." inside the parenthesis, while the
    // Oxford "edn" never had one.
    ExpectCitations({SourceBook, {{5, "2"}}},
                    {{StyleApa, "(2nd ed.). ", {}}, {StyleOxford, "(2nd edn). ", {}}});
    ExpectCitations({SourceBook, {{1, "Harbor Press"}}}, {{StyleOxford, "(Harbor Press). ", {}}});
    // In a fuller citation a colon follows the city. It must not be left hanging before the
    // closing parenthesis when the city stands alone.
    ExpectCitations({SourceBook, {{6, "Boston"}}}, {{StyleOxford, "(Boston). ", {}}});
    // A valid date counts as content of the Oxford group just like a filled slot, so it opens the
    // parentheses by itself.
    ExpectCitations({SourceBook, {}, {}, true}, {{StyleOxford, "(1999). ", {}}});
    // Oxford: pages close the group with "), "; with slots 1, 2, 3, 5 and 6
    // empty no group is opened, pages or not.
    ExpectCitations({SourceBook, {{0, "Maps"}, {4, "5-9"}, {6, "Boston"}}, {}, true},
                    {{StyleOxford, "Maps (Boston: 1999), p. 5-9.", {{1, 0, 3}}}});
    ExpectCitations({SourceBook, {{0, "Maps"}, {4, "5-9"}}}, {{StyleOxford, "Maps p. 5-9.", {{1, 0, 3}}}});
    // Editors do not open the Oxford group either. The "(eds)" belongs to the editors' own text,
    // which with its comma and space takes 17 characters and so puts the title at 17.
    ExpectCitations({SourceBook, {{0, "Maps"}, {8, "Ida Brenn"}}},
                    {{StyleOxford, "Ida Brenn (eds), Maps ", {{1, 17, 20}}}});
}

TEST(BookCitations, AmaDateEndsByWhatFollows)
{
    // The year ends with a semicolon before a volume, with a colon before pages when there is no
    // volume, and with a period when neither follows. The volume has the same choice: a colon
    // before pages, otherwise a period. With both present the result is "1999;2:5-9.".
    const struct
    {
        std::vector<std::pair<int, const char*>> fields;
        const char* citation;
    } cases[] = {
        {{{3, "2"}}, "1999;2."},
        {{{4, "5-9"}}, "1999:5-9."},
        {{}, "1999."},
        {{{3, "2"}, {4, "5-9"}}, "1999;2:5-9."},
    };
    for (const auto& c : cases)
        ExpectCitations({SourceBook, c.fields, {}, true}, {{StyleAma, c.citation, {}}});
}

TEST(BookCitations, AuthorBlocksOfTwoAuthors)
{
    // Two authors still get a comma before the joining word in the styles that use one, while AMA
    // joins them with a comma alone. Generic by Title puts the block after the title and marks no
    // run. In ACM the block takes 28 characters and a space, so the title starts at 29.
    ExpectCitations({SourceBook, {{0, "Maps"}}, {3, 5}},
                    {
                        // Harvard drops every period of the list before its own.
                        {StyleHarvard, "Smith, JQ, & Brown, AB. Maps, ", {{1, 24, 27}}},
                        {StyleAcm, "SMITH, J.Q., AND BROWN, A.B. Maps. ", {{1, 29, 32}}},
                        // Book keeps the middle initial in AMA.
                        {StyleAma, "Smith JQ, Brown AB. Maps. ", {{1, 20, 23}}},
                        {StyleGenericByTitle, "Maps. Smith JQ, & Brown AB. ", {}},
                    });
}

TEST(BookCitations, EditionOrdinals)
{
    // MLA turns the edition into an ordinal and ACS prints the slot as typed. Comparing both shows
    // that the ordinal is made while the piece is built and is not stored in the slot. Text that
    // already reads as an ordinal gets no second suffix.
    const struct
    {
        const char* edition;
        const char* mla;
        const char* acs;
    } cases[] = {
        {"2", "2nd ed. ", "2; "},     {"12", "12th ed. ", "12; "},           {"22", "22nd ed. ", "22; "},
        {"2nd", "2nd ed. ", "2nd; "}, {"Second", "Second ed. ", "Second; "},
    };
    for (const auto& c : cases)
        ExpectCitations({SourceBook, {{5, c.edition}}}, {{StyleMla, c.mla, {}}, {StyleAcs, c.acs, {}}});
}

TEST(BookCitations, YearOnlyIsIgnored)
{
    // Both settings must give the bare year, so month and day stay out of these citations even
    // when the record does not ask for the year alone.
    for (int yearOnly : {0, 1})
    {
        RecordData data{SourceBook, {}, {}, true, yearOnly};
        ExpectCitations(data, {{StyleMla, "1999. ", {}}, {StyleApa, "(1999). ", {}}});
    }
}

TEST(BookCitations, AlternativesExcludeEachOther)
{
    // There is one list per style, in the order of the style numbers, and a number that repeats
    // stands for rows that compete for one place. The sixth list, for AMA, has 8 three times and 9
    // twice, matching the three endings of its year and the two of its volume. If two such rows
    // could hold at once, the same slot would be printed twice.
    ExpectAlternativesExclusive(BookCitations(), {{
                                                     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                                     {1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10},
                                                     {1, 2, 3, 4, 4, 5, 6, 7, 7, 8, 9, 10},
                                                     {1, 2, 3, 3, 4, 5, 6, 7, 8, 8, 9, 10},
                                                     {1, 2, 3, 4, 4, 5, 6, 7, 8, 9, 10},
                                                     {1, 2, 3, 3, 4, 4, 5, 6, 7, 8, 8, 8, 9, 9, 10},
                                                     {1, 2, 3, 4, 5, 5, 6, 7, 8, 9, 10},
                                                     {1, 2, 3, 4, 4, 5, 5, 6, 7, 8, 9, 9, 10},
                                                     {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                                     {1, 2, 3, 4, 4, 5, 5, 6, 7, 8, 9, 10, 11, 12, 13},
                                                     {1, 2, 3, 4, 4, 5, 5, 6, 7, 8, 9, 10},
                                                     {1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10},
                                                     {1, 2, 3, 4, 4, 5, 6, 7, 8, 9, 10},
                                                     {1, 2, 3, 3, 4, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12, 13},
                                                 }});
    // This covers the other side of the check above: exclusive alternatives could still leave a
    // slot without any row. The list names slots 0 to 8, the date in slot 2 included.
    ExpectEverySlotPlacedOnce(SourceBook, {0, 1, 2, 3, 4, 5, 6, 7, 8});
}
