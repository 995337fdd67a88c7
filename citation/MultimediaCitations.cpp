/*
 * Holds the citation layouts for multimedia works as constant tables, one formatter for each
 * style. A formatter combines a full and a year-only date pattern, rows that set slot order and
 * punctuation, and run rules that set italics or underline. Much of the detail concerns the
 * medium: when it follows a title or series directly, the earlier slot drops its own period so
 * that the bracketed medium can close the phrase. Such slots appear in several rows whose
 * conditions must exclude each other, or the text would be printed twice. MultimediaCitations
 * hands the finished formatters out as one set.
 */
#include "citation/CitationTables.h"

namespace
{
// clang-format off

constexpr int kTitle = FieldTitle;
// Title, publisher and date use the shared field constants, while medium, city and series are bare
// slot numbers that must match how a multimedia record is filled.
constexpr int kPublisher = FieldPublication;
constexpr int kDate = FieldDate;
constexpr int kMedium = 4;
constexpr int kCity = 6;
constexpr int kSeries = 7;

// The styles that italicise the series, or the title where there is none.
constexpr CitationRunRule kTitleOrSeriesItalic[] = {
    {kTitle, RunItalic, Cite::Absent(kSeries)},
    {kSeries, RunItalic, Cite::Present(kSeries)},
};
// Applies whether or not a series is present and never touches the title, unlike
// kTitleOrSeriesItalic.
constexpr CitationRunRule kSeriesItalic[] = {{kSeries, RunItalic}};

// The two series rows differ only in the closing period. Series "Waves" with medium "DVD" gives
// "Waves [DVD]."; without a medium it gives "Waves."
constexpr CitationRow kGenericByTitleRows[] = {
    Cite::Field(kTitle, "", ",", " "),
    Cite::Authors(),
    Cite::Field(kDate, "(", ")", ". "),
    Cite::Field(kSeries, "", ".", " ", Cite::Absent(kMedium)),
    Cite::Field(kSeries, "", "", " ", Cite::Present(kMedium)),
    Cite::Field(kMedium, "[", "].", " "),
    Cite::Field(kCity, "", ":", " "),
    Cite::Field(kPublisher, "", ".", " "),
};
constexpr CitationFormatter kGenericByTitle{{"%Y, %B %d", "%Y"}, kGenericByTitleRows, kSeriesItalic};

constexpr CitationRow kGenericByAuthorRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "(", ")", ". "),
    Cite::Field(kTitle, "\"", ".\",", " "),
    Cite::Field(kSeries, "", ".", " ", Cite::Absent(kMedium)),
    Cite::Field(kSeries, "", "", " ", Cite::Present(kMedium)),
    Cite::Field(kMedium, "[", "].", " "),
    Cite::Field(kCity, "", ":", " "),
    Cite::Field(kPublisher, "", ".", " "),
};
constexpr CitationFormatter kGenericByAuthor{{"%Y, %B %d", "%Y"}, kGenericByAuthorRows, kSeriesItalic};

// The series keeps its period even before a medium, so "Waves" and "DVD" give "Waves. [DVD]." and
// no condition is needed.
constexpr CitationRow kAcmRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kTitle, "", ".", " "),
    Cite::Field(kSeries, "", ".", " "),
    Cite::Field(kMedium, "[", "].", " "),
    Cite::Field(kCity, "", ":", " "),
    Cite::Field(kPublisher, "", ".", " "),
};
constexpr CitationFormatter kAcm{{"%B %d, %Y", "%Y"}, kAcmRows, kSeriesItalic};

// The rows cover the combinations of series and medium. For title "Tides", series "Waves" and
// medium "DVD" the results are "Tides. Waves [DVD].", "Tides. Waves." without the medium, "Tides
// [DVD]." without the series, and "Tides." with neither. Exactly one title row matches in each
// case; a new condition has to keep it that way.
constexpr CitationRow kAcsRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "", ".", " ", Cite::Present(kSeries)),
    Cite::Field(kSeries, "", "", " ", Cite::Present(kSeries) && Cite::Present(kMedium)),
    Cite::Field(kSeries, "", ".", " ", Cite::Present(kSeries) && Cite::Absent(kMedium)),
    Cite::Field(kTitle, "", "", " ", Cite::Absent(kSeries) && Cite::Present(kMedium)),
    Cite::Field(kTitle, "", ".", " ", Cite::Absent(kSeries) && Cite::Absent(kMedium)),
    Cite::Field(kMedium, "[", "].", " "),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kCity, "", ",", " "),
    Cite::Field(kPublisher, "", ".", " "),
};
// The italics follow the same series test as the rows: with a series the title is plain, without
// one it is italic.
constexpr CitationFormatter kAcs{{"%B %d, %Y", "%Y"}, kAcsRows, kTitleOrSeriesItalic};

// The medium stands before the series and without brackets, so each slot can carry its own period
// and no row needs a condition.
constexpr CitationRow kApsaRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kTitle, "\"", ".\"", " "),
    Cite::Field(kMedium, "", ".", " "),
    Cite::Field(kSeries, "", ".", " "),
    Cite::Field(kCity, "", ":", " "),
    Cite::Field(kPublisher, "", ".", " "),
};
constexpr CitationFormatter kApsa{{"%Y, %B %d", "%Y"}, kApsaRows, kSeriesItalic};

// Title, series and medium combine as in the ACS rows. The date moves to the end, after the
// publisher's semicolon: "Press; March 12, 2020."
constexpr CitationRow kAmaRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "", ".", " ", Cite::Present(kSeries)),
    Cite::Field(kSeries, "", "", " ", Cite::Present(kSeries) && Cite::Present(kMedium)),
    Cite::Field(kSeries, "", ".", " ", Cite::Present(kSeries) && Cite::Absent(kMedium)),
    Cite::Field(kTitle, "", "", " ", Cite::Absent(kSeries) && Cite::Present(kMedium)),
    Cite::Field(kTitle, "", ".", " ", Cite::Absent(kSeries) && Cite::Absent(kMedium)),
    Cite::Field(kMedium, "[", "].", " "),
    Cite::Field(kCity, "", ":", " "),
    Cite::Field(kPublisher, "", ";", " "),
    Cite::Field(kDate, "", ".", " "),
};
constexpr CitationFormatter kAma{{"%B %d, %Y", "%Y"}, kAmaRows, kTitleOrSeriesItalic};

// The medium's two conditions are exact opposites. With a publisher or a series present "DVD"
// becomes "[DVD]" and the text runs on; with both absent it becomes "[DVD]." and closes the phrase
// itself.
constexpr CitationRow kAsaRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kTitle, "\"", ".\"", " "),
    Cite::Field(kMedium, "[", "]", " ", Cite::Present(kPublisher) || Cite::Present(kSeries)),
    Cite::Field(kMedium, "[", "].", " ", Cite::AllAbsent({kPublisher, kSeries})),
    Cite::Field(kSeries, "", ".", " "),
    Cite::Field(kCity, "", ":", " "),
    Cite::Field(kPublisher, "", ".", " "),
};
// With no run rules neither title nor series is italic; the title is marked by its quotation marks
// alone.
constexpr CitationFormatter kAsa{{"%B %d, %Y", "%Y"}, kAsaRows, {}};

// The publisher comes before the city here, the reverse of the other tables in this file, so the
// city carries the final period.
constexpr CitationRow kHarvardRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "", ".", " ", Cite::Present(kSeries)),
    Cite::Field(kSeries, "", "", " ", Cite::Present(kSeries) && Cite::Present(kMedium)),
    Cite::Field(kSeries, "", ",", " ", Cite::Present(kSeries) && Cite::Absent(kMedium)),
    Cite::Field(kTitle, "", "", " ", Cite::Absent(kSeries) && Cite::Present(kMedium)),
    Cite::Field(kTitle, "", ",", " ", Cite::Absent(kSeries) && Cite::Absent(kMedium)),
    Cite::Field(kDate, "", ",", " "),
    Cite::Field(kMedium, "", ",", " "),
    Cite::Field(kPublisher, "", ",", " "),
    Cite::Field(kCity, "", ".", " "),
};
constexpr CitationFormatter kHarvard{{"%d %b. %Y", "%Y"}, kHarvardRows, kTitleOrSeriesItalic};

constexpr CitationRow kMlaRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "", ".", " "),
    Cite::Field(kSeries, "", ".", " "),
    Cite::Field(kMedium, "", ".", " "),
    Cite::Field(kCity, "", ":", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kDate, "", ".", " "),
};
// The title is underlined rather than italicised, with or without a series, and the series has no
// style of its own.
constexpr CitationRunRule kMlaRuns[] = {{kTitle, RunUnderline}};
constexpr CitationFormatter kMla{{"%d %b. %Y", "%Y"}, kMlaRows, kMlaRuns};

// The series gives up its period to the medium in the same way as in the generic tables.
constexpr CitationRow kApaRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "(", ").", " "),
    Cite::Field(kTitle, "", ".", " "),
    Cite::Field(kSeries, "", ".", " ", Cite::Absent(kMedium)),
    Cite::Field(kSeries, "", "", " ", Cite::Present(kMedium)),
    Cite::Field(kMedium, "[", "].", " "),
    Cite::Field(kCity, "", ":", " "),
    Cite::Field(kPublisher, "", ".", " "),
};
constexpr CitationFormatter kApa{{"%Y, %B %d", "%Y"}, kApaRows, kSeriesItalic};

// The medium follows the title directly, so here it is the title that tests for it: "Tides [DVD]."
// or "Tides." The series comes after the bracket and always ends in a period.
constexpr CitationRow kCseRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "", ".", " ", Cite::Absent(kMedium)),
    Cite::Field(kTitle, "", "", " ", Cite::Present(kMedium)),
    Cite::Field(kMedium, "[", "].", " "),
    Cite::Field(kSeries, "", ".", " "),
    Cite::Field(kCity, "", ":", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kDate, "", ".", " "),
};
constexpr CitationFormatter kCse{{"%Y, %B %d", "%Y"}, kCseRows, {}};

// A title belonging to a series is quoted, and one standing alone is not. These tests mirror the
// ones in kTitleOrSeriesItalic, which italicises the title exactly when the quotation marks are
// gone, so the two have to change together.
constexpr CitationRow kChicagoHumanitiesRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "\"", ".\"", " ", Cite::Present(kSeries)),
    Cite::Field(kTitle, "", ".", " ", Cite::Absent(kSeries)),
    Cite::Field(kSeries, "", ".", " ", Cite::Present(kSeries)),
    Cite::Field(kCity, "", ":", " "),
    Cite::Field(kPublisher, "", ",", " "),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kMedium, "", ".", " "),
};
constexpr CitationFormatter kChicagoHumanities{
    {"%B %d, %Y", "%Y"}, kChicagoHumanitiesRows, kTitleOrSeriesItalic};

// The year leads; month and day close the citation whatever year-only says.
constexpr CitationRow kChicagoAuthorDateRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kTitle, "", ".", " "),
    Cite::Field(kSeries, "", ".", " "),
    Cite::Field(kCity, "", ":", " "),
    Cite::Field(kPublisher, "", ",", " "),
    Cite::Field(kMedium, "", ".", " "),
    Cite::Date("%B %d.", Cite::DateValid),
};
// The single pattern makes the date slot print only the year. For 12 March 2020 the citation has
// "2020." after the authors and "March 12." at the end; the Date row's period is inside its
// pattern because that row takes no closing text.
constexpr CitationFormatter kChicagoAuthorDate{{"%Y"}, kChicagoAuthorDateRows, kTitleOrSeriesItalic};

// Commas link the parts up to the date, which holds the final period; the colon after the city
// ties it to the publisher.
constexpr CitationRow kOxfordRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "'", "',", " "),
    Cite::Field(kSeries, "", ",", " "),
    Cite::Field(kMedium, "", ",", " "),
    Cite::Field(kCity, "", ":", " "),
    Cite::Field(kPublisher, "", ",", " "),
    Cite::Field(kDate, "", ".", " "),
};
constexpr CitationFormatter kOxford{{"%d %b. %Y", "%Y"}, kOxfordRows, kSeriesItalic};
// clang-format on
} // namespace

// Callers get a reference to one shared, constant set. Its pointers lead to the constants above,
// which exist for the whole run of the program.
const CitationFormatterSet& MultimediaCitations()
{
    // Position decides which style a formatter serves. All entries have the same type, so the
    // compiler would not notice two in the wrong order; a new style needs its place in this list
    // as well as its tables.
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
