/*
 * Lays out citations of online sources, one constant formatter per style. The rows place title,
 * publisher, date, volume, address and access date in the order the style wants, with the words
 * that introduce them, such as "accessed" or "Retrieved", stored as leading text in the row. Where
 * the date or the address is followed by an optional slot, it has several rows with different
 * endings, and the conditions let one of them apply. OnlineCitations exposes the formatters as a
 * set.
 */
#include "citation/CitationTables.h"

namespace
{
// clang-format off

constexpr int kTitle = FieldTitle;
// The publisher sits in the shared publication slot, and it is the part most styles here
// italicise.
constexpr int kPublisher = FieldPublication;
constexpr int kDate = FieldDate;
constexpr int kVolume = 3; // Vol./No.
// Slot 4 holds the access date here; the same number means something else for other source types,
// so these constants must not be shared between the files.
constexpr int kAccessed = 4;
constexpr int kUrl = 7;

// Has no condition: the title is not italicised in its place when the publisher is missing.
constexpr CitationRunRule kPublisherItalic[] = {{kPublisher, RunItalic}};

// The angle brackets belong to the row's text, not to the stored address, and the period comes
// after the closing bracket so that it cannot be read as part of the address.
constexpr CitationRow kGenericByTitleRows[] = {
    Cite::Field(kTitle, "", ",", " "),
    Cite::Authors(),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kVolume, "", ".", " "),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kUrl, "<", ">.", " "),
    Cite::Field(kAccessed, "accessed ", ".", " "),
};
constexpr CitationFormatter kGenericByTitle{{"%Y, %B %d", "%Y"}, kGenericByTitleRows, kPublisherItalic};

constexpr CitationRow kGenericByAuthorRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "\"", ".\"", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kVolume, "", ".", " "),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kUrl, "<", ">.", " "),
    Cite::Field(kAccessed, "accessed ", ".", " "),
};
constexpr CitationFormatter kGenericByAuthor{{"%Y, %B %d", "%Y"}, kGenericByAuthorRows, kPublisherItalic};

constexpr CitationRow kAcmRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kTitle, "", ".", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kVolume, "", ".", " "),
    Cite::Field(kUrl, "", ".", " "),
    Cite::Field(kAccessed, "accessed ", ".", " "),
};
constexpr CitationFormatter kAcm{{"%B %d, %Y", "%Y"}, kAcmRows, kPublisherItalic};

// Date and volume each end in a comma and lead on to the address, and the access date closes the
// citation inside parentheses.
constexpr CitationRow kAcsRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "", ".", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kDate, "", ",", " "),
    Cite::Field(kVolume, "", ",", " "),
    Cite::Field(kUrl, "", ".", " "),
    Cite::Field(kAccessed, "(accessed ", ").", " "),
};
constexpr CitationFormatter kAcs{{"%B %d, %Y", "%Y"}, kAcsRows, kPublisherItalic};

constexpr CitationRow kApsaRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kTitle, "\"", ".\"", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kVolume, "", ",", " "),
    Cite::Field(kUrl, "", "", " "),
    Cite::Field(kAccessed, "(", ").", " "),
};
constexpr CitationFormatter kApsa{{"%Y, %B %d", "%Y"}, kApsaRows, kPublisherItalic};

// The date has two endings. Followed by volume 4 it prints "March 12, 2020;4." with no space,
// because that row's separator is empty; without a volume it prints "March 12, 2020." and a normal
// space follows.
constexpr CitationRow kAmaRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "", ".", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kDate, "", ".", " ", Cite::Absent(kVolume)),
    Cite::Field(kDate, "", ";", "", Cite::Present(kVolume)),
    Cite::Field(kVolume, "", ".", " "),
    Cite::Field(kUrl, "Available at: ", ".", " "),
    Cite::Field(kAccessed, "Accessed ", ".", " "),
};
constexpr CitationFormatter kAma{{"%B %d, %Y", "%Y"}, kAmaRows, kPublisherItalic};

// The access date ends without punctuation because the address follows in parentheses, whose
// closing text supplies the period.
constexpr CitationRow kAsaRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kTitle, "\"", ".\"", " "),
    Cite::Field(kPublisher, "", ",", " "),
    Cite::Field(kVolume, "", ".", " "),
    Cite::Field(kAccessed, "Retrieved ", "", " "),
    Cite::Field(kUrl, "(", ").", " "),
};
constexpr CitationFormatter kAsa{{"%B %d, %Y", "%Y"}, kAsaRows, kPublisherItalic};

// The last two rows form one phrase, "Retrieved ..., from ...", so they have to stay next to each
// other and in this order.
constexpr CitationRow kHarvardRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ",", " "),
    Cite::Field(kTitle, "'", "',", " "),
    Cite::Field(kPublisher, "", ",", " "),
    Cite::Field(kVolume, "", ",", " "),
    Cite::Field(kAccessed, "Retrieved ", ",", " "),
    Cite::Field(kUrl, "from ", ".", " "),
};
constexpr CitationFormatter kHarvard{{"%d %b. %Y", "%Y"}, kHarvardRows, kPublisherItalic};

constexpr CitationRow kMlaRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "\"", ".\"", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kVolume, "", ".", " "),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kAccessed, "", "", " "),
    Cite::Field(kUrl, "<", ">.", " "),
};
// Replaces the italics of the other styles with an underline on the same slot, the publisher.
constexpr CitationRunRule kMlaRuns[] = {{kPublisher, RunUnderline}};
constexpr CitationFormatter kMla{{"%d %b. %Y", "%Y"}, kMlaRows, kMlaRuns};

// The access date ends in a comma when an address follows, giving "Retrieved ..., from ...", and
// in a period when it is the last part.
constexpr CitationRow kApaRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "(", ").", " "),
    Cite::Field(kTitle, "", ".", " "),
    Cite::Field(kPublisher, "", ",", " "),
    Cite::Field(kVolume, "", ".", " "),
    Cite::Field(kAccessed, "Retrieved ", ".", " ", Cite::Absent(kUrl)),
    Cite::Field(kAccessed, "Retrieved ", ",", " ", Cite::Present(kUrl)),
    Cite::Field(kUrl, "from ", "", " "),
};
constexpr CitationFormatter kApa{{"%Y, %B %d", "%Y"}, kApaRows, kPublisherItalic};

// One of the three date rows applies in any case. With neither volume nor access date it is "2020,
// March 12."; with an access date it has no mark, since the bracket comes next; with only volume 4
// it is "2020, March 12; 4." When both are present the access date wins, and the semicolon after
// its bracket leads on to the volume.
constexpr CitationRow kCseRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "", ".", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kDate, "", ".", " ", Cite::AllAbsent({kVolume, kAccessed})),
    Cite::Field(kDate, "", "", " ", Cite::Present(kAccessed)),
    Cite::Field(kDate, "", ";", " ", Cite::Present(kVolume) && Cite::Absent(kAccessed)),
    Cite::Field(kAccessed, "[", "];", " "),
    Cite::Field(kVolume, "", ".", " "),
    Cite::Field(kUrl, "Available from: ", "", " "),
};
// Nothing is italic in this style, so the run rules are empty.
constexpr CitationFormatter kCse{{"%Y, %B %d", "%Y"}, kCseRows, {}};

// Two independent pairs: the date looks ahead to the volume, the address to the access date. An
// address followed by an access date has no period of its own, because the closing parenthesis
// brings it.
constexpr CitationRow kChicagoHumanitiesRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "\"", ".\"", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kDate, "", ".", " ", Cite::Absent(kVolume)),
    Cite::Field(kDate, "", ",", " ", Cite::Present(kVolume)),
    Cite::Field(kVolume, "", ".", " "),
    Cite::Field(kUrl, "", ".", " ", Cite::Absent(kAccessed)),
    Cite::Field(kUrl, "", "", " ", Cite::Present(kAccessed)),
    Cite::Field(kAccessed, "(accessed ", ").", " "),
};
constexpr CitationFormatter kChicagoHumanities{{"%B %d, %Y", "%Y"}, kChicagoHumanitiesRows, kPublisherItalic};

constexpr CitationRow kChicagoAuthorDateRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kTitle, "", ".", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kVolume, "", ".", " "),
    Cite::Field(kUrl, "", ".", " ", Cite::Absent(kAccessed)),
    Cite::Field(kUrl, "", "", " ", Cite::Present(kAccessed)),
    Cite::Field(kAccessed, "(accessed ", ").", " "),
};
// The date slot prints the whole date after the authors, "March 12, 2020.", so there is no
// separate Date row for month and day at the end.
constexpr CitationFormatter kChicagoAuthorDate{{"%B %d, %Y", "%Y"}, kChicagoAuthorDateRows, kPublisherItalic};

// The volume precedes the date here, so the date looks ahead to the access date instead: a comma
// if there is one, a period if not.
constexpr CitationRow kOxfordRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "", ",", " "),
    Cite::Field(kPublisher, "", ",", " "),
    Cite::Field(kVolume, "", ",", " "),
    Cite::Field(kDate, "", ".", " ", Cite::Absent(kAccessed)),
    Cite::Field(kDate, "", ",", " ", Cite::Present(kAccessed)),
    Cite::Field(kAccessed, "retrieved ", ",", " "),
    Cite::Field(kUrl, "<", ">.", " "),
};
// This style italicises the title and leaves the publisher plain, so kPublisherItalic does not
// fit.
constexpr CitationRunRule kOxfordRuns[] = {{kTitle, RunItalic}};
constexpr CitationFormatter kOxford{{"%d %b. %Y", "%Y"}, kOxfordRows, kOxfordRuns};
// clang-format on
} // namespace

// The reference stays valid for the life of the program, as do the constants its pointers lead to.
const CitationFormatterSet& OnlineCitations()
{
    // The order is the contract with whoever reads the set: an entry in the wrong place compiles
    // and simply formats with another style's rules.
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
