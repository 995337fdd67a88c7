/*
 * Holds the punctuation and order of a book citation in fourteen styles as constant tables, and
 * hands them out as one array indexed by style. Rows run from top to bottom and each appends to
 * the same growing text, so the row order is the output order. Where a slot's wording depends on
 * other slots, it has several rows whose conditions exclude each other and together cover every
 * case, so a filled slot prints once. Most tables differ in where the year stands and in how
 * chapter, editors and title are joined.
 */
#include "citation/CitationTables.h"

// Book slots: 0 Title, 1 Publisher, 2 Date, 3 Vol./No., 4 Page #s,
// 5 Edition/Series, 6 City Published, 7 Chapter, 8 Editors. Every style cites
// the year alone, whatever year-only says.

namespace
{
using namespace Cite;

// clang-format off

constexpr CitationDateRule kYear{"%Y"};

// Styles that put a chapter's "In" onto the editors give it to the title only
// when there are none.
constexpr CitationCondition kTitlePlain = Absent(7) || Present(8);
// The exact opposite of kTitlePlain: a chapter but no editors. Change the two together, or a title
// would print twice or vanish.
constexpr CitationCondition kTitleIn = Present(7) && Absent(8);

// MLA underlines the title instead, and generic by title and CSE mark nothing.
constexpr CitationRunRule kTitleItalic[] = {{0, RunItalic}};

// The ordinal row's separator carries the word, so edition 2 gives "2nd ed. " and an empty edition
// leaves no stray "ed.".
constexpr CitationRow kGenericByTitleRows[] = {
    Field(0, "", ".", " "),
    Field(7, "'", "',", " "),
    Authors(),
    Field(8, "edited by: ", "", ". "),
    Ordinal(5, "", "", " ed. "),
    Field(3, "Vol. ", ".", " "),
    Field(6, "", ":", " "),
    Field(1, "", ",", " "),
    Field(2, "", ".", " "),
    Field(4, "", "", "."),
};
// The formatter only views the row array through a span, so the array must have static storage, as
// a namespace-scope constant does.
constexpr CitationFormatter kGenericByTitle{kYear, kGenericByTitleRows, {}};

// Chapter Owls in title Birds gives "'Owls', in Birds. "; without a chapter only "Birds. "
// remains.
constexpr CitationRow kGenericByAuthorRows[] = {
    Authors(),
    Field(7, "'", "'", ", "),
    Field(0, "", "", ". ", Absent(7)),
    Field(0, "in ", "", ". ", Present(7)),
    Field(8, "Ed. ", "", ". "),
    Ordinal(5, "", "", " ed. "),
    Field(3, "Vol. ", ".", " "),
    Field(6, "", ":", " "),
    Field(1, "", ",", " "),
    Field(2, "", ".", " "),
    Field(4, "", "", "."),
};
constexpr CitationFormatter kGenericByAuthor{kYear, kGenericByAuthorRows, kTitleItalic};

// The city looks ahead: it ends in a comma when volume, edition or pages follow, as in "York,
// 12.", and in a full stop otherwise.
constexpr CitationRow kAcmRows[] = {
    Authors(),
    Field(2, "", ".", " "),
    Field(7, "", ".", " "),
    Field(0, "", ".", " ", Absent(7)),
    Field(0, "In ", ".", " ", Present(7)),
    Field(8, "", ",", " Eds. "),
    Field(1, "", ",", " "),
    Field(6, "", ",", " ", AnyPresent({3, 4, 5})),
    Field(6, "", ".", " ", AllAbsent({3, 4, 5})),
    Field(3, "", ",", " "),
    Ordinal(5, "", " ed,", " "),
    Field(4, "", "", "."),
};
constexpr CitationFormatter kAcm{kYear, kAcmRows, kTitleItalic};

// The edition is a plain field here, so 2 stays "2; " and does not become 2nd. The year ends in
// ";" before a volume or pages: "2001; Vol. 3, pp 12."
constexpr CitationRow kAcsRows[] = {
    Authors(),
    Field(7, "", ".", " "),
    Field(0, "", ";", " ", Absent(7)),
    Field(0, "In ", ";", " ", Present(7)),
    Field(8, "", ",", " Eds.; "),
    Field(5, "", ";", " "),
    Field(1, "", ":", " "),
    Field(6, "", ",", " "),
    Field(2, "", ";", " ", AnyPresent({3, 4})),
    Field(2, "", ".", " ", AllAbsent({3, 4})),
    Field(3, "Vol. ", ",", " "),
    Field(4, "pp ", "", "."),
};
constexpr CitationFormatter kAcs{kYear, kAcsRows, kTitleItalic};

constexpr CitationRow kApsaRows[] = {
    Authors(),
    Field(2, "", ".", " "),
    Field(7, "\"", ".\"", " "),
    Field(0, "", ",", " ", Absent(7)),
    Field(0, "In ", ",", " ", Present(7)),
    Ordinal(5, "", " ed.", " "),
    Field(3, "Vol. ", ".", " "),
    Field(8, "ed. ", ",", " "),
    Field(6, "", ":", " "),
    Field(1, "", ".", " "),
    Field(4, "", "", "."),
};
constexpr CitationFormatter kApsa{kYear, kApsaRows, kTitleItalic};

// Year, volume and pages have no separators, so they join without spaces: "2001;3:12." with all
// three, "2001:12." without a volume, "2001." with the year alone. The ":" row must also require
// an absent volume, or a year with both would print twice. The "In: " goes to the editors when
// there are any: "Owls. In: Lee, eds. Birds. ".
constexpr CitationRow kAmaRows[] = {
    Authors(),
    Field(7, "", ".", " "),
    Field(8, "", ", eds.", " ", Absent(7)),
    Field(8, "In: ", ", eds.", " ", Present(7)),
    Field(0, "", ".", " ", kTitlePlain),
    Field(0, "In: ", ".", " ", kTitleIn),
    Ordinal(5, "", " ed.", " "),
    Field(6, "", ":", " "),
    Field(1, "", ";", " "),
    Field(2, "", ".", "", AllAbsent({3, 4})),
    Field(2, "", ";", "", Present(3)),
    Field(2, "", ":", "", Absent(3) && Present(4)),
    Field(3, "", ".", "", Absent(4)),
    Field(3, "", ":", "", Present(4)),
    Field(4, "", "", "."),
};
constexpr CitationFormatter kAma{kYear, kAmaRows, kTitleItalic};

// Pages stand before the title and end in a bare space, so that the title's "in" reads on: "Pp. 12
// in Birds, ".
constexpr CitationRow kAsaRows[] = {
    Authors(),
    Field(2, "", ".", " "),
    Field(7, "\"", ".\"", " "),
    Field(4, "Pp. ", "", " "),
    Field(0, "", ",", " ", Absent(7)),
    Field(0, "in ", ",", " ", Present(7)),
    Field(3, "vol. ", ".", " "),
    Ordinal(5, "", " ed.", " "),
    Field(8, "edited by ", ".", " "),
    Field(6, "", ":", " "),
    Field(1, "", ".", " "),
};
constexpr CitationFormatter kAsa{kYear, kAsaRows, kTitleItalic};

// The publisher comes before the city, so the city decides the ending: "Ace, York. " without
// pages, "Ace, York, pp. 12." with them.
constexpr CitationRow kHarvardRows[] = {
    Authors(),
    Field(2, "", ",", " "),
    Field(7, "'", "',", " "),
    Field(8, "", " (eds),", " ", Absent(7)),
    Field(8, "in ", " (eds),", " ", Present(7)),
    Field(0, "", ",", " ", kTitlePlain),
    Field(0, "in ", ",", " ", kTitleIn),
    Field(3, "vol. ", ",", " "),
    Ordinal(5, "", " edn,", " "),
    Field(1, "", ",", " "),
    Field(6, "", ".", " ", Absent(4)),
    Field(6, "", ",", " ", Present(4)),
    Field(4, "pp. ", "", "."),
};
constexpr CitationFormatter kHarvard{kYear, kHarvardRows, kTitleItalic};

constexpr CitationRow kMlaRows[] = {
    Authors(),
    Field(7, "\"", ".\"", " "),
    Field(0, "", ".", " "),
    Field(8, "Eds. ", ".", " "),
    Field(3, "Vol. ", ".", " "),
    Ordinal(5, "", " ed.", " "),
    Field(6, "", ":", " "),
    Field(1, "", ",", " "),
    Field(2, "", ".", " "),
    Field(4, "", "", "."),
};
constexpr CitationRunRule kMlaRuns[] = {{0, RunUnderline}};
constexpr CitationFormatter kMla{kYear, kMlaRows, kMlaRuns};

// Volume, edition and pages share one parenthesised group.
constexpr CitationCondition kApaGroup = AnyPresent({3, 4, 5});
// Each group member leaves its own trailing punctuation, which Trim removes before the bracket
// closes: volume 3 and edition 2 build "(Vol. 3, 2nd ed., " and end as "(Vol. 3, 2nd ed.). ". Both
// Text rows and the Trim need the same condition; otherwise a bracket could stand alone or Trim
// could cut text before the group.
constexpr CitationRow kApaRows[] = {
    Authors(),
    Field(2, "(", ").", " "),
    Field(7, "", ".", " "),
    Field(8, "", " (Eds.),", " ", Absent(7)),
    Field(8, "In ", " (Eds.),", " ", Present(7)),
    Field(0, "", ".", " ", kTitlePlain),
    Field(0, "In ", ".", " ", kTitleIn),
    Text("(", kApaGroup),
    Field(3, "Vol. ", ",", " "),
    Ordinal(5, "", " ed.,", " "),
    Field(4, "pp. ", "", " "),
    Trim(kApaGroup),
    Text("). ", kApaGroup),
    Field(6, "", ":", " "),
    Field(1, "", ".", " "),
};
constexpr CitationFormatter kApa{kYear, kApaRows, kTitleItalic};

constexpr CitationRow kCseRows[] = {
    Authors(),
    Field(2, "", ".", " "),
    Field(7, "", ".", " "),
    Field(8, "", ", editors.", " ", Absent(7)),
    Field(8, "In: ", ", editors.", " ", Present(7)),
    Field(0, "", ".", " ", kTitlePlain),
    Field(0, "In: ", ".", " ", kTitleIn),
    Field(3, "Vol. ", ".", " "),
    Ordinal(5, "", " ed.", " "),
    Field(6, "", ":", " "),
    Field(1, "", ".", " "),
    Field(4, "p ", "", "."),
};
constexpr CitationFormatter kCse{kYear, kCseRows, {}};

constexpr CitationRow kChicagoHumanitiesRows[] = {
    Authors(),
    Field(7, "\"", ".\"", " "),
    Field(0, "", ".", " ", Absent(7)),
    Field(0, "in ", ".", " ", Present(7)),
    Field(8, "Edited by ", ".", " "),
    Ordinal(5, "", " ed.", " "),
    Field(3, "vol. ", ".", " "),
    Field(4, "", ".", " "),
    Field(6, "", ":", " "),
    Field(1, "", ",", " "),
    Field(2, "", ".", " "),
};
constexpr CitationFormatter kChicagoHumanities{kYear, kChicagoHumanitiesRows, kTitleItalic};

// With the year moved up behind the authors, the publisher takes the closing full stop: "York:
// Ace. ".
constexpr CitationRow kChicagoAuthorDateRows[] = {
    Authors(),
    Field(2, "", ".", " "),
    Field(7, "", ".", " "),
    Field(0, "", ".", " ", Absent(7)),
    Field(0, "In ", ".", " ", Present(7)),
    Field(8, "Edited by ", ".", " "),
    Ordinal(5, "", " ed.", " "),
    Field(3, "vol. ", ".", " "),
    Field(4, "", ".", " "),
    Field(6, "", ":", " "),
    Field(1, "", ".", " "),
};
constexpr CitationFormatter kChicagoAuthorDate{kYear, kChicagoAuthorDateRows, kTitleItalic};

// Volume, edition, city, publisher and year share one parenthesised group;
// the pages follow it.
constexpr CitationCondition kOxfordGroup = AnyPresent({1, 2, 3, 5, 6});
// The title ends in a space only, because the bracket follows it: "Birds (vol. 3, York: Ace,
// 2001), p. 12." Trim also covers a group that stops early: a city alone builds "(York: " and
// closes as "(York). ". The two closing rows differ only in whether pages follow.
constexpr CitationRow kOxfordRows[] = {
    Authors(),
    Field(7, "'", "',", " "),
    Field(8, "", " (eds),", " ", Absent(7)),
    Field(8, "in ", " (eds),", " ", Present(7)),
    Field(0, "", "", " ", kTitlePlain),
    Field(0, "in ", "", " ", kTitleIn),
    Text("(", kOxfordGroup),
    Field(3, "vol. ", ",", " "),
    Ordinal(5, "", " edn,", " "),
    Field(6, "", ":", " "),
    Field(1, "", ",", " "),
    Field(2, "", "", " "),
    Trim(kOxfordGroup),
    Text("). ", kOxfordGroup && Absent(4)),
    Text("), ", kOxfordGroup && Present(4)),
    Field(4, "p. ", "", "."),
};
constexpr CitationFormatter kOxford{kYear, kOxfordRows, kTitleItalic};
// clang-format on
} // namespace

const CitationFormatterSet& BookCitations()
{
    // The position is the CitationStyle value, so the order must match that enum. A missing last
    // entry would compile and be null; a swapped pair would silently cite in the wrong style.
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
