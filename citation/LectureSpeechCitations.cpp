/*
 * Describes how a lecture or speech is cited in each supported style, entirely as constant tables.
 * A formatter ties together a date pattern, a list of rows and a list of run rules. The rows fix
 * the order of the slots and the text before, after and between them, so moving a row moves that
 * part of the citation. A slot whose punctuation depends on another slot is listed twice under
 * opposite conditions. LectureSpeechCitations collects the formatters into one set and is the only
 * name here with external linkage.
 */
#include "citation/CitationTables.h"

// Lecture/Speech slots: 0 Title, 1 Organization, 2 Date, 6 City/State,
// 7 Event, 8 Place.

namespace
{
using namespace Cite;

// clang-format off

// The full date patterns; year-only 1 cites the year alone.
constexpr CitationDateRule kYearMonthDay{"%Y, %B %d", "%Y"};
// 12 March 2020 becomes "March 12, 2020", or "2020" when only the year is cited.
constexpr CitationDateRule kMonthDayYear{"%B %d, %Y", "%Y"};
// The period after %b is literal text in the pattern, so 12 March 2020 becomes "12 Mar. 2020".
constexpr CitationDateRule kDayMonYear{"%d %b. %Y", "%Y"};
// Differs from kYearMonthDay only in having no comma after the year: "2020 March 12".
constexpr CitationDateRule kYearMonthDaySpaced{"%Y %B %d", "%Y"};

// The rule has no condition and says nothing about slot 0, so styles using it leave the title
// plain even when there is no event.
constexpr CitationRunRule kEventItalic[] = {{7, RunItalic}};
// Without an event the title carries the italics.
constexpr CitationRunRule kEventOrTitleItalic[] = {{0, RunItalic, Absent(7)}, {7, RunItalic, Present(7)}};

// The title comes before the authors here; the other tables in this file start with the authors.
constexpr CitationRow kGenericByTitleRows[] = {
    Field(0, "", ",", " "),
    Authors(),
    Field(2, "(", ")", ". "),
    Field(7, "", ".", " "),
    Field(1, "", ".", " "),
    Field(6, "", ":", " "),
    Field(8, "", ".", " "),
};
constexpr CitationFormatter kGenericByTitle{kYearMonthDay, kGenericByTitleRows, kEventItalic};

constexpr CitationRow kGenericByAuthorRows[] = {
    Authors(),
    Field(2, "(", ")", ". "),
    Field(0, "\"", ".\",", " "),
    Field(7, "", ".", " "),
    Field(1, "", ".", " "),
    Field(6, "", ":", " "),
    Field(8, "", ".", " "),
};
constexpr CitationFormatter kGenericByAuthor{kYearMonthDay, kGenericByAuthorRows, kEventItalic};

// The period after the date is part of the separator, not of the closing text. Adding one to the
// closing text as well would print two.
constexpr CitationRow kAcmRows[] = {
    Authors(),
    Field(2, "", "", ". "),
    Field(0, "", ".", " "),
    Field(7, "", ".", " "),
    Field(1, "", ".", " "),
    Field(6, "", ":", " "),
    Field(8, "", ".", " "),
};
constexpr CitationFormatter kAcm{kMonthDayYear, kAcmRows, kEventItalic};

constexpr CitationRow kAcsRows[] = {
    Authors(),
    Field(0, "", ".", " "),
    Field(7, "", ".", " "),
    Field(2, "", "", ". "),
    Field(1, "", ".", " "),
    Field(6, "", ",", " "),
    Field(8, "", ".", " "),
};
constexpr CitationFormatter kAcs{kMonthDayYear, kAcsRows, kEventItalic};

// APSA and ASA differ only in the date pattern.
constexpr CitationRow kApsaAsaRows[] = {
    Authors(),
    Field(2, "", "", ". "),
    Field(0, "\"", ".\"", " "),
    Field(7, "", ".", " "),
    Field(1, "", ".", " "),
    Field(6, "", ":", " "),
    Field(8, "", ".", " "),
};
// Both formatters point at the same rows, so an edit to them changes both styles. For 12 March
// 2020 APSA gives "2020, March 12" and ASA "March 12, 2020".
constexpr CitationFormatter kApsa{kYearMonthDay, kApsaAsaRows, kEventItalic};
constexpr CitationFormatter kAsa{kMonthDayYear, kApsaAsaRows, kEventItalic};

// The date comes last, so the place ends in a semicolon that leads into it.
constexpr CitationRow kAmaRows[] = {
    Authors(),
    Field(0, "", ".", " "),
    Field(7, "", ".", " "),
    Field(1, "", ".", " "),
    Field(6, "", ":", " "),
    Field(8, "", ";", " "),
    Field(2, "", "", ". "),
};
constexpr CitationFormatter kAma{kMonthDayYear, kAmaRows, kEventItalic};

constexpr CitationRow kHarvardRows[] = {
    Authors(),
    Field(0, "", ".", " "),
    Field(7, "", ",", " "),
    Field(2, "", ",", " "),
    Field(1, "", ",", " "),
    Field(6, "", ",", " "),
    Field(8, "", ".", " "),
};
constexpr CitationFormatter kHarvard{kDayMonYear, kHarvardRows, kEventItalic};

constexpr CitationRow kMlaRows[] = {
    Authors(),
    Field(0, "\"", ".\"", " "),
    Field(7, "", ".", " "),
    Field(1, "", ",", " "),
    Field(6, "", ".", " "),
    Field(8, "", ".", " "),
    Field(2, "", "", ". "),
};
// The empty rule list leaves title and event unstyled; the quotation marks in the rows are what
// sets the title apart.
constexpr CitationFormatter kMla{kDayMonYear, kMlaRows, {}};

// The place precedes the city here and in Chicago (Author-Date); the other tables put the city
// first.
constexpr CitationRow kApaRows[] = {
    Authors(),
    Field(2, "(", ").", " "),
    Field(0, "", ".", " "),
    Field(7, "", ".", " "),
    Field(1, "", ".", " "),
    Field(8, "", ".", " "),
    Field(6, "", ".", " "),
};
constexpr CitationFormatter kApa{kYearMonthDay, kApaRows, kEventItalic};

constexpr CitationRow kCseRows[] = {
    Authors(),
    Field(0, "", ".", " "),
    Field(7, "", ".", " "),
    Field(1, "", ".", " "),
    Field(6, "", ":", " "),
    Field(8, "", ".", " "),
    Field(2, "", ".", " "),
};
constexpr CitationFormatter kCse{kYearMonthDaySpaced, kCseRows, {}};

// With an event the title is quoted and the event italic; without one the
// title stands plain and italic.
constexpr CitationRow kChicagoHumanitiesRows[] = {
    Authors(),
    Field(0, "\"", ".\"", " ", Present(7)),
    Field(0, "", ".", " ", Absent(7)),
    Field(7, "", ".", " ", Present(7)),
    Field(1, "", ".", " "),
    Field(6, "", ":", " "),
    Field(8, "", ".", " ", Absent(2)),
    Field(8, "", ",", " ", Present(2)),
    Field(2, "", ".", " "),
};
// The run rules test slot 7 just as the two title rows do. Change one test without the other and a
// title could come out both quoted and italic.
constexpr CitationFormatter kChicagoHumanities{kMonthDayYear, kChicagoHumanitiesRows, kEventOrTitleItalic};

// The year leads; month and day close the citation.
constexpr CitationRow kChicagoAuthorDateRows[] = {
    Authors(),
    Field(2, "", ".", " "),
    Field(0, "", ".", " "),
    Field(7, "", ".", " "),
    Field(1, "", ".", " "),
    Field(8, "", ":", " "),
    Field(6, "", ".", " ", NoDate),
    Field(6, "", ",", " ", DateValid),
    Date("%B %d.", DateValid),
};
// Only the year pattern is given, so slot 2 yields "2020." and the closing Date row supplies the
// rest. With city Paris and 12 March 2020 the end reads "Paris, March 12."; with no date it is
// "Paris."
constexpr CitationFormatter kChicagoAuthorDate{{"%Y"}, kChicagoAuthorDateRows, kEventOrTitleItalic};

constexpr CitationRow kOxfordRows[] = {
    Authors(),
    Field(0, "'", "'.", " "),
    Field(7, "", ",", " "),
    Field(1, "", ",", " "),
    Field(6, "", ":", " "),
    Field(8, "", ",", " "),
    Field(2, "", ".", " "),
};
constexpr CitationFormatter kOxford{kDayMonYear, kOxfordRows, kEventItalic};
// clang-format on
} // namespace

// The set holds pointers to constants at namespace scope, which live as long as the program, so
// callers may keep the returned reference.
const CitationFormatterSet& LectureSpeechCitations()
{
    // The entries are matched by position and share one type, so a swapped pair would still
    // compile. AMA comes before ASA here, although the tables above define ASA first.
    static const CitationFormatterSet set{&kGenericByTitle,
                                          &kGenericByAuthor,
                                          &kAcm,
                                          &kAcs,
                                          &kApsa,
                                          &kAma,
                                          &kAsa,
                                          &kHarvard,
                                          &kMla,
                                          &kApa,
                                          &kCse,
                                          &kChicagoHumanities,
                                          &kChicagoAuthorDate,
                                          &kOxford};
    return set;
}
