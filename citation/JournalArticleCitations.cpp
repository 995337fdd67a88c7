/*
 * Describes how a journal article is cited in fourteen styles, as constant tables returned in one
 * array indexed by style. The date is rendered into slot 2 before any row runs, so rows place and
 * punctuate it like other text and an undated record simply skips them. Punctuation that depends
 * on a neighbour is split into rows with mutually exclusive conditions. The access date and URL
 * are optional, and many tables let one of them supply the closing stop for both.
 */
#include "citation/CitationTables.h"

// Journal Article slots: 0 Title, 1 Publication (the journal), 2 Date,
// 3 Vol./No., 4 Page #s, 5 Date Accessed (free text), 7 URL.

namespace
{
using namespace Cite;

// clang-format off

// The full date patterns; year-only 1 cites the year alone.
constexpr CitationDateRule kYearMonthDay{"%Y, %B %d", "%Y"};
constexpr CitationDateRule kMonthDayYear{"%B %d, %Y", "%Y"};
// The full stop after the month is part of the pattern, so it disappears along with day and month
// when only the year is cited.
constexpr CitationDateRule kDayMonYear{"%d %b. %Y", "%Y"};
constexpr CitationDateRule kYearMonthDaySpaced{"%Y %B %d", "%Y"};

// Slot 1 is the journal; for an article it is the journal, not the article title, that stands out.
constexpr CitationRunRule kJournalItalic[] = {{1, RunItalic}};

// Volume 3 of Ibis, year 2001, pages 12 gives "Ibis 3 (2001): 12. ". The access date ends in a
// comma because "from " and the URL are meant to follow it.
constexpr CitationRow kGenericByTitleRows[] = {
    Field(0, "", ".", " "),
    Authors(),
    Field(1, "", "", " "),
    Field(3, "", "", " "),
    Field(2, "(", ")", ": "),
    Field(4, "", "", ". "),
    Field(5, "Retrieved ", ",", " "),
    Field(7, "from ", ".", ""),
};
constexpr CitationFormatter kGenericByTitle{kYearMonthDay, kGenericByTitleRows, kJournalItalic};

// The article title's stop sits inside the quotes and its comma outside: "\"Owls.\", ".
constexpr CitationRow kGenericByAuthorRows[] = {
    Authors(),
    Field(2, "(", ")", ". "),
    Field(0, "\"", ".\",", " "),
    Field(1, "", "", " "),
    Field(3, "", "", ": "),
    Field(4, "", "", ". "),
    Field(5, "Retrieved ", ",", " "),
    Field(7, "from ", ".", ""),
};
constexpr CitationFormatter kGenericByAuthor{kYearMonthDay, kGenericByAuthorRows, kJournalItalic};

constexpr CitationRow kAcmRows[] = {
    Authors(),
    Field(2, "", "", ". "),
    Field(0, "", "", ". "),
    Field(1, "", "", " "),
    Field(3, "", "", ", "),
    Field(4, "", "", ". "),
    Field(5, "Retrieved ", ",", " "),
    Field(7, "from ", ".", ""),
};
constexpr CitationFormatter kAcm{kYearMonthDay, kAcmRows, kJournalItalic};

// Date and volume each look ahead: "2001, 3, 12. " with everything present, "2001. " when neither
// volume nor pages follow, "3. " when the pages are missing. The URL leaves its stop to the access
// date if there is one: "u (Accessed May 1). ".
constexpr CitationRow kAcsRows[] = {
    Authors(),
    Field(0, "", "", ". "),
    Field(1, "", "", ". "),
    Field(2, "", "", ", ", AnyPresent({3, 4})),
    Field(2, "", "", ". ", AllAbsent({3, 4})),
    Field(3, "", "", ". ", Absent(4)),
    Field(3, "", "", ", ", Present(4)),
    Field(4, "", "", ". "),
    Field(7, "", ".", "", Absent(5)),
    Field(7, "", "", " ", Present(5)),
    Field(5, "(Accessed ", ").", " "),
};
// The second rule marks the whole rendered date, so month and day are bold too unless the record
// is year-only.
constexpr CitationRunRule kAcsRuns[] = {{1, RunItalic}, {2, RunBold}};
constexpr CitationFormatter kAcs{kMonthDayYear, kAcsRows, kAcsRuns};

constexpr CitationRow kApsaRows[] = {
    Authors(),
    Field(2, "", "", ". "),
    Field(0, "\"", ".\"", " "),
    Field(1, "", "", " "),
    Field(3, "", "", ": "),
    Field(4, "", "", ". "),
    Field(7, "", ".", "", Absent(5)),
    Field(7, "", "", " ", Present(5)),
    Field(5, "(", ").", " "),
};
constexpr CitationFormatter kApsa{kYearMonthDay, kApsaRows, kJournalItalic};

// Unlike the book table, pages without a volume still follow a semicolon: "2001;12. ", against
// "2001;3:12. " with both.
constexpr CitationRow kAmaRows[] = {
    Authors(),
    Field(0, "", "", ". "),
    Field(1, "", "", ". "),
    Field(2, "", "", ";", AnyPresent({3, 4})),
    Field(2, "", "", ".", AllAbsent({3, 4})),
    Field(3, "", "", ".", Absent(4)),
    Field(3, "", "", ":", Present(4)),
    Field(4, "", "", ". "),
    Field(7, "Available from: ", ".", " "),
    Field(5, "Accessed ", ".", ""),
};
constexpr CitationFormatter kAma{kMonthDayYear, kAmaRows, kJournalItalic};

// Here the access date comes first, so it is the one that changes: "Retrieved May 1." alone,
// "Retrieved May 1 (u). " with a URL.
constexpr CitationRow kAsaRows[] = {
    Authors(),
    Field(2, "", "", ". "),
    Field(0, "\"", "\"", ". "),
    Field(1, "", "", " "),
    Field(3, "", "", ":"),
    Field(4, "", "", ". "),
    Field(5, "Retrieved ", ".", "", Absent(7)),
    Field(5, "Retrieved ", "", " ", Present(7)),
    Field(7, "(", ").", " "),
};
constexpr CitationFormatter kAsa{kMonthDayYear, kAsaRows, kJournalItalic};

constexpr CitationRow kHarvardRows[] = {
    Authors(),
    Field(2, "", "", ", "),
    Field(0, "'", "'", ", "),
    Field(1, "", "", ", "),
    Field(3, "vol. ", "", ", "),
    Field(4, "pp. ", "", ". "),
    Field(5, "Retrieved ", ",", " "),
    Field(7, "from ", ".", " "),
};
constexpr CitationFormatter kHarvard{kDayMonYear, kHarvardRows, kJournalItalic};

// The bracketed date ends in ": " only when pages follow, giving "Ibis 3 (2001): 12. ". The access
// date has no introducing word and drops its stop before a URL: "May 1 <u>. ".
constexpr CitationRow kMlaRows[] = {
    Authors(),
    Field(0, "\"", ".\"", " "),
    Field(1, "", "", " "),
    Field(3, "", "", " "),
    Field(2, "(", ")", ". ", Absent(4)),
    Field(2, "(", ")", ": ", Present(4)),
    Field(4, "", "", ". "),
    Field(5, "", ".", "", Absent(7)),
    Field(5, "", "", " ", Present(7)),
    Field(7, "<", ">.", " "),
};
constexpr CitationRunRule kMlaRuns[] = {{1, RunUnderline}};
constexpr CitationFormatter kMla{kDayMonYear, kMlaRows, kMlaRuns};

constexpr CitationRow kApaRows[] = {
    Authors(),
    Field(2, "(", ")", ". "),
    Field(0, "", "", ". "),
    Field(1, "", "", ", "),
    Field(3, "", "", ", "),
    Field(4, "", "", ". "),
    Field(5, "Retrieved ", ",", " "),
    Field(7, "from ", ".", " "),
};
// Two rules rather than one, so the comma between journal and volume stays plain. A one-character
// volume such as 3 gets no run, since runs need at least two characters; 12 does.
constexpr CitationRunRule kApaRuns[] = {{1, RunItalic}, {3, RunItalic}};
constexpr CitationFormatter kApa{kYearMonthDay, kApaRows, kApaRuns};

// The date has three cases. With an access date it ends bare, because the bracket brings the
// semicolon: "2001 [cited May 1]; 3:12. ". Without one it is "2001; " before volume or pages, and
// "2001. " when nothing follows. The three conditions must stay disjoint and complete.
constexpr CitationRow kCseRows[] = {
    Authors(),
    Field(0, "", "", ". "),
    Field(1, "", "", " "),
    Field(2, "", ";", " ", Absent(5) && AnyPresent({3, 4})),
    Field(2, "", "", " ", Present(5)),
    Field(2, "", ".", " ", AllAbsent({3, 4, 5})),
    Field(5, "[cited ", "];", " "),
    Field(3, "", "", ".", Absent(4)),
    Field(3, "", "", ":", Present(4)),
    Field(4, "", "", ". "),
    Field(7, "Available from: ", ".", " "),
};
constexpr CitationFormatter kCse{kYearMonthDaySpaced, kCseRows, {}};

// The URL ends in a space when an access date follows, as in "u (accessed May 1). ", and in a stop
// otherwise.
constexpr CitationRow kChicagoHumanitiesRows[] = {
    Authors(),
    Field(0, "\"", ".\"", " "),
    Field(1, "", "", " "),
    Field(3, "", "", " "),
    Field(2, "(", ")", ". ", Absent(4)),
    Field(2, "(", ")", ": ", Present(4)),
    Field(4, "", "", ". "),
    Field(7, "", ".", "", Absent(5)),
    Field(7, "", "", " ", Present(5)),
    Field(5, "(accessed ", ").", " "),
};
constexpr CitationFormatter kChicagoHumanities{kMonthDayYear, kChicagoHumanitiesRows, kJournalItalic};

// The pages follow the volume directly, behind their own ": ".
constexpr CitationRow kChicagoAuthorDateRows[] = {
    Authors(),
    Field(2, "", "", ". "),
    Field(0, "", "", ". "),
    Field(1, "", "", " "),
    Field(3, "", "", ""),
    Field(4, ": ", "", ". "),
    Field(7, "", ".", "", Absent(5)),
    Field(7, "", "", " ", Present(5)),
    Field(5, "(accessed ", ").", " "),
};
constexpr CitationFormatter kChicagoAuthorDate{kMonthDayYear, kChicagoAuthorDateRows, kJournalItalic};

// The date stands between volume and pages, so it closes the run itself when there are no pages:
// "vol. 3, 2001. " against "vol. 3, 2001, pp. 12. ".
constexpr CitationRow kOxfordRows[] = {
    Authors(),
    Field(0, "'", "'", ", "),
    Field(1, "", "", ", "),
    Field(3, "vol. ", "", ", "),
    Field(2, "", "", ". ", Absent(4)),
    Field(2, "", "", ", ", Present(4)),
    Field(4, "pp. ", "", ". "),
    Field(5, "retrieved ", ",", " "),
    Field(7, "<", ">.", " "),
};
constexpr CitationFormatter kOxford{kDayMonYear, kOxfordRows, kJournalItalic};
// clang-format on
} // namespace

const CitationFormatterSet& JournalArticleCitations()
{
    // Entries must follow the CitationStyle order. The table names match those of the book tables
    // without clashing, because both sets live in unnamed namespaces.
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
