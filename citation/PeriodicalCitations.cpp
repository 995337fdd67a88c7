/*
 * Defines how articles in periodicals are cited, with one constant formatter per style. The pages
 * row closes every table, and many of the conditions deal with what comes before it: date,
 * publisher and section change their closing mark according to whether anything is left to print.
 * Three styles split the date, printing the year near the front and the month and day after the
 * publication through a Date row. PeriodicalCitations returns the formatters as a set.
 */
#include "citation/CitationTables.h"

namespace
{
// clang-format off

constexpr int kTitle = FieldTitle;
// The publication's own name goes in this slot, the one the italic and underline rules below refer
// to.
constexpr int kPublisher = FieldPublication;
constexpr int kDate = FieldDate;
// Section and pages are the two optional slots at the end of the citation; the conditions below
// are built from them.
constexpr int kSection = 3;
constexpr int kPages = 4;

// Whether a section or pages follow the date.
constexpr CitationCondition kMoreFollows = Cite::AnyPresent({kSection, kPages});
// The exact opposite of kMoreFollows, so a pair of rows using the two prints its slot once. A
// section alone or pages alone is enough to make kMoreFollows true. Both lists must name the same
// slots; otherwise a slot could appear twice or not at all.
constexpr CitationCondition kNothingFollows = Cite::AllAbsent({kSection, kPages});

constexpr CitationRunRule kPublisherItalic[] = {{kPublisher, RunItalic}};

// The pages row has an empty separator, here and in the other tables, because nothing comes after
// it.
constexpr CitationRow kGenericByTitleRows[] = {
    Cite::Field(kTitle, "", ",", " "),
    Cite::Authors(),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kDate, "", ",", " "),
    Cite::Field(kSection, "sec. ", ":", " "),
    Cite::Field(kPages, "", ".", ""),
};
constexpr CitationFormatter kGenericByTitle{{"%Y, %B %d", "%Y"}, kGenericByTitleRows, kPublisherItalic};

constexpr CitationRow kGenericByAuthorRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "\"", ".\"", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kDate, "", ",", " "),
    Cite::Field(kSection, "sec. ", ":", " "),
    Cite::Field(kPages, "", ".", ""),
};
constexpr CitationFormatter kGenericByAuthor{{"%Y, %B %d", "%Y"}, kGenericByAuthorRows, kPublisherItalic};

constexpr CitationRow kAcmRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kTitle, "", ".", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kSection, "", ",", " "),
    Cite::Field(kPages, "", ".", ""),
};
constexpr CitationFormatter kAcm{{"%B %d, %Y", "%Y"}, kAcmRows, kPublisherItalic};

// For section "B" and page 4 the end reads "March 12, 2020, B, p. 4."; with the section alone
// "March 12, 2020, B."; with neither "March 12, 2020." The date looks at both later slots, the
// section only at the pages.
constexpr CitationRow kAcsRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "", ".", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kDate, "", ",", " ", kMoreFollows),
    Cite::Field(kDate, "", ".", " ", kNothingFollows),
    Cite::Field(kSection, "", ".", " ", Cite::Absent(kPages)),
    Cite::Field(kSection, "", ",", " ", Cite::Present(kPages)),
    Cite::Field(kPages, "p. ", ".", ""),
};
// The rules go by slot, not by row, so the date is bold whichever of its two rows applies.
constexpr CitationRunRule kAcsRuns[] = {{kPublisher, RunItalic}, {kDate, RunBold}};
constexpr CitationFormatter kAcs{{"%B %d, %Y", "%Y"}, kAcsRows, kAcsRuns};

// APSA, Harvard and Chicago (Author-Date) cite the year alone in slot 2 and
// add month and day after the publication, whatever year-only says.
constexpr CitationRow kApsaRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kTitle, "\"", ".\"", " "),
    Cite::Field(kPublisher, "", ",", " ", kMoreFollows || Cite::DateValid),
    Cite::Field(kPublisher, "", ".", " ", kNothingFollows && Cite::NoDate),
    Cite::Date("%B %d. ", Cite::DateValid),
    Cite::Field(kSection, "", ".", "", Cite::Absent(kPages)),
    Cite::Field(kSection, "", ",", " ", Cite::Present(kPages)),
    Cite::Field(kPages, "", ".", ""),
};
// The year-only pattern leaves month and day to the Date row, so the publisher must also test the
// date: it takes a comma if a date, section or pages follow, else a period. The two tests are
// exact opposites as long as DateValid and NoDate are. An example is "Daily News, March 12. B, 4."
constexpr CitationFormatter kApsa{{"%Y"}, kApsaRows, kPublisherItalic};

// Empty separators pack the end tightly: "March 12, 2020;B:4." The marks alone divide date,
// section and pages.
constexpr CitationRow kAmaRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "", ".", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kDate, "", ";", "", kMoreFollows),
    Cite::Field(kDate, "", ".", "", kNothingFollows),
    Cite::Field(kSection, "", ".", "", Cite::Absent(kPages)),
    Cite::Field(kSection, "", ":", "", Cite::Present(kPages)),
    Cite::Field(kPages, "", ".", ""),
};
constexpr CitationFormatter kAma{{"%B %d, %Y", "%Y"}, kAmaRows, kPublisherItalic};

// No row looks ahead in this table; publisher and section end in a comma whatever follows.
constexpr CitationRow kAsaRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kTitle, "\"", ".\"", " "),
    Cite::Field(kPublisher, "", ",", " "),
    Cite::Field(kSection, "", ",", " "),
    Cite::Field(kPages, "", ".", ""),
};
constexpr CitationFormatter kAsa{{"%B %d, %Y", "%Y"}, kAsaRows, kPublisherItalic};

// Besides the publisher, the month and day look ahead too. With section "B" and page 4 the text is
// "Daily News, 12 Mar., B, p. 4."; with a date but no section or pages it is "Daily News, 12 Mar."
// The comma and the space are written into the patterns because a Date row takes no closing text
// or separator.
constexpr CitationRow kHarvardRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ",", " "),
    Cite::Field(kTitle, "'", "',", " "),
    Cite::Field(kPublisher, "", ",", " ", kMoreFollows || Cite::DateValid),
    Cite::Field(kPublisher, "", ".", " ", kNothingFollows && Cite::NoDate),
    Cite::Date("%d %b., ", kMoreFollows && Cite::DateValid),
    Cite::Date("%d %b. ", kNothingFollows && Cite::DateValid),
    Cite::Field(kSection, "", ".", " ", Cite::Absent(kPages)),
    Cite::Field(kSection, "", ",", " ", Cite::Present(kPages)),
    Cite::Field(kPages, "p. ", ".", ""),
};
constexpr CitationFormatter kHarvard{{"%Y"}, kHarvardRows, kPublisherItalic};

// The publisher has no mark after it, so name and date run together: "Daily News 12 Mar. 2020: B,
// 4."
constexpr CitationRow kMlaRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "\"", ".\"", " "),
    Cite::Field(kPublisher, "", "", " "),
    Cite::Field(kDate, "", ":", " ", kMoreFollows),
    Cite::Field(kDate, "", ".", " ", kNothingFollows),
    Cite::Field(kSection, "", ".", " ", Cite::Absent(kPages)),
    Cite::Field(kSection, "", ",", " ", Cite::Present(kPages)),
    Cite::Field(kPages, "", ".", ""),
};
// Underlines the publication where the other styles but CSE italicise it.
constexpr CitationRunRule kMlaRuns[] = {{kPublisher, RunUnderline}};
constexpr CitationFormatter kMla{{"%d %b. %Y", "%Y"}, kMlaRows, kMlaRuns};

// The full date is printed near the front, so the publisher only has to ask about section and
// pages: "Daily News, B, 4." or "Daily News."
constexpr CitationRow kApaRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "(", ").", " "),
    Cite::Field(kTitle, "", "", " "),
    Cite::Field(kPublisher, "", ",", " ", kMoreFollows),
    Cite::Field(kPublisher, "", ".", " ", kNothingFollows),
    Cite::Field(kSection, "", ".", " ", Cite::Absent(kPages)),
    Cite::Field(kSection, "", ",", " ", Cite::Present(kPages)),
    Cite::Field(kPages, "", ".", ""),
};
constexpr CitationFormatter kApa{{"%Y, %B %d", "%Y"}, kApaRows, kPublisherItalic};

// A semicolon after the date and a colon after the section, each with a space: "March 12, 2020; B:
// 4."
constexpr CitationRow kCseRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "", ".", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kDate, "", ";", " ", kMoreFollows),
    Cite::Field(kDate, "", ".", " ", kNothingFollows),
    Cite::Field(kSection, "", ".", " ", Cite::Absent(kPages)),
    Cite::Field(kSection, "", ":", " ", Cite::Present(kPages)),
    Cite::Field(kPages, "", ".", ""),
};
constexpr CitationFormatter kCse{{"%B %d, %Y", "%Y"}, kCseRows, {}};

// The date follows the publisher directly, so the publisher can keep a fixed comma and the date
// does the looking ahead.
constexpr CitationRow kChicagoHumanitiesRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "\"", ".\"", " "),
    Cite::Field(kPublisher, "", ",", " "),
    Cite::Field(kDate, "", ",", " ", kMoreFollows),
    Cite::Field(kDate, "", ".", " ", kNothingFollows),
    Cite::Field(kSection, "", ".", " ", Cite::Absent(kPages)),
    Cite::Field(kSection, "", ",", " ", Cite::Present(kPages)),
    Cite::Field(kPages, "", ".", ""),
};
constexpr CitationFormatter kChicagoHumanities{{"%B %d, %Y", "%Y"}, kChicagoHumanitiesRows, kPublisherItalic};

// The publisher and Date rows work as in the APSA table: with 12 March 2020 the year follows the
// authors and "March 12." follows the publication. The title has no quotation marks here.
constexpr CitationRow kChicagoAuthorDateRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kTitle, "", ".", " "),
    Cite::Field(kPublisher, "", ",", " ", kMoreFollows || Cite::DateValid),
    Cite::Field(kPublisher, "", ".", " ", kNothingFollows && Cite::NoDate),
    Cite::Date("%B %d. ", Cite::DateValid),
    Cite::Field(kSection, "", ".", " ", Cite::Absent(kPages)),
    Cite::Field(kSection, "", ",", " ", Cite::Present(kPages)),
    Cite::Field(kPages, "", ".", ""),
};
constexpr CitationFormatter kChicagoAuthorDate{{"%Y"}, kChicagoAuthorDateRows, kPublisherItalic};

// Pages are introduced by "pp. ", even for a single page, since the leading text does not depend
// on the slot's content.
constexpr CitationRow kOxfordRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "'", "',", " "),
    Cite::Field(kPublisher, "", ",", " "),
    Cite::Field(kDate, "", ",", " ", kMoreFollows),
    Cite::Field(kDate, "", ".", " ", kNothingFollows),
    Cite::Field(kSection, "", ".", " ", Cite::Absent(kPages)),
    Cite::Field(kSection, "", ",", " ", Cite::Present(kPages)),
    Cite::Field(kPages, "pp. ", ".", ""),
};
constexpr CitationFormatter kOxford{{"%d %b. %Y", "%Y"}, kOxfordRows, kPublisherItalic};
// clang-format on
} // namespace

// Returns the same constant set on each call; nothing is built anew and the caller owns nothing.
const CitationFormatterSet& PeriodicalCitations()
{
    // Keep this sequence in step with the set's own member order. The pointers are interchangeable
    // to the compiler, so a slip shows only in the printed citations.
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
