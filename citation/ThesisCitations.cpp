#include "citation/CitationTables.h"

namespace
{
// clang-format off

constexpr int kTitle = FieldTitle;
constexpr int kPublisher = FieldPublication;
constexpr int kDate = FieldDate;
constexpr int kPages = 4;
constexpr int kCity = 6;
constexpr int kSchool = 7;
constexpr int kDegree = 8;

// A thesis is cited by its year alone in every style.
constexpr CitationDateRule kYear{"%Y"};

constexpr CitationRunRule kPublisherItalic[] = {{kPublisher, RunItalic}};

constexpr CitationRow kGenericByTitleRows[] = {
    Cite::Field(kTitle, "", ",", " "),
    Cite::Authors(),
    Cite::Field(kDegree, "", ",", " "),
    Cite::Field(kSchool, "", ".", " "),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kPublisher, "", ",", " "),
    Cite::Field(kCity, "", ".", " "),
    Cite::Field(kPages, "", ".", " "),
};
constexpr CitationFormatter kGenericByTitle{kYear, kGenericByTitleRows, kPublisherItalic};

constexpr CitationRow kGenericByAuthorRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kTitle, "\"", ".\"", " "),
    Cite::Field(kDegree, "", ",", " "),
    Cite::Field(kSchool, "", ".", " "),
    Cite::Field(kPublisher, "", ",", " "),
    Cite::Field(kCity, "", ".", " "),
    Cite::Field(kPages, "", ".", " "),
};
constexpr CitationFormatter kGenericByAuthor{kYear, kGenericByAuthorRows, kPublisherItalic};

constexpr CitationRow kAcmRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kTitle, "", ",", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kDegree, "", ",", " "),
    Cite::Field(kSchool, "", ".", " ", Cite::Absent(kCity)),
    Cite::Field(kSchool, "", ",", " ", Cite::Present(kCity)),
    Cite::Field(kCity, "", ".", " "),
    Cite::Field(kPages, "", ".", " "),
};
constexpr CitationFormatter kAcm{kYear, kAcmRows, kPublisherItalic};

// ACS cites a thesis without its title.
constexpr CitationRow kAcsRows[] = {
    Cite::Authors(),
    Cite::Field(kDegree, "", ",", " "),
    Cite::Field(kSchool, "", ",", " "),
    Cite::Field(kCity, "", ",", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kDate, "", ".", " ", Cite::Absent(kPages)),
    Cite::Field(kDate, "", ",", " ", Cite::Present(kPages)),
    Cite::Field(kPages, "", ".", " "),
};
constexpr CitationFormatter kAcs{kYear, kAcsRows, kPublisherItalic};

// APSA names the city only together with the school.
constexpr CitationRow kApsaRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kTitle, "\"", ".\"", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kDegree, "", ".", " "),
    Cite::Field(kCity, "", ":", " ", Cite::Present(kSchool)),
    Cite::Field(kSchool, "", ".", " "),
    Cite::Field(kPages, "", ".", " "),
};
constexpr CitationFormatter kApsa{kYear, kApsaRows, kPublisherItalic};

constexpr CitationRow kAmaRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "", ".", " "),
    Cite::Field(kCity, "", ":", " "),
    Cite::Field(kPublisher, "", ";", " "),
    Cite::Field(kDegree, "", ";", " ", Cite::Absent(kSchool)),
    Cite::Field(kDegree, "", ",", " ", Cite::Present(kSchool)),
    Cite::Field(kSchool, "", ";", " "),
    Cite::Field(kDate, "", ".", " ", Cite::Absent(kPages)),
    Cite::Field(kDate, "", ":", "", Cite::Present(kPages)),
    Cite::Field(kPages, "", ".", " "),
};
constexpr CitationFormatter kAma{kYear, kAmaRows, kPublisherItalic};

constexpr CitationRow kAsaRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kTitle, "\"", ".\"", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kDegree, "", ",", " "),
    Cite::Field(kSchool, "", ".", " "),
    Cite::Field(kCity, "", ".", " "),
    Cite::Field(kPages, "", ".", " "),
};
constexpr CitationFormatter kAsa{kYear, kAsaRows, kPublisherItalic};

constexpr CitationRow kHarvardRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ",", " "),
    Cite::Field(kTitle, "'", "',", " "),
    Cite::Field(kDegree, "", ",", " "),
    Cite::Field(kSchool, "", ".", " "),
    Cite::Field(kPublisher, "from ", ",", " ", Cite::AnyPresent({kPages, kCity})),
    Cite::Field(kPublisher, "from ", ".", " ", Cite::AllAbsent({kPages, kCity})),
    Cite::Field(kCity, "", ".", " ", Cite::Absent(kPages)),
    Cite::Field(kCity, "", ",", " ", Cite::Present(kPages)),
    Cite::Field(kPages, "pp. ", ".", " "),
};
constexpr CitationFormatter kHarvard{kYear, kHarvardRows, kPublisherItalic};

constexpr CitationRow kMlaRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "\"", ".\"", " "),
    Cite::Field(kDegree, "", "", " "),
    Cite::Field(kSchool, "", ",", " "),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kCity, "", ":", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kPages, "", ".", " "),
};
constexpr CitationFormatter kMla{kYear, kMlaRows, {}};

// Degree and school share one parenthesised group after the title.
constexpr CitationCondition kDegreeOrSchool = Cite::AnyPresent({kSchool, kDegree});
constexpr CitationRow kApaRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "(", ").", " "),
    Cite::Field(kTitle, "", "", " ", kDegreeOrSchool),
    Cite::Field(kTitle, "", ".", " ", Cite::AllAbsent({kSchool, kDegree})),
    Cite::Text("(", kDegreeOrSchool),
    Cite::Field(kDegree, "", "", "", Cite::Absent(kSchool)),
    Cite::Field(kDegree, "", ",", " ", Cite::Present(kSchool)),
    Cite::Field(kSchool, "", "", ""),
    Cite::Text("). ", kDegreeOrSchool),
    Cite::Field(kCity, "", ":", " "),
    Cite::Field(kPublisher, "", ",", " "),
    Cite::Field(kPages, "", ".", " "),
};
constexpr CitationFormatter kApa{kYear, kApaRows, kPublisherItalic};

constexpr CitationRow kCseRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "", ".", " ", Cite::Absent(kDegree)),
    Cite::Field(kTitle, "", "", " ", Cite::Present(kDegree)),
    Cite::Field(kDegree, "[", "].", " "),
    Cite::Field(kCity, "", ";", " ", Cite::Absent(kSchool)),
    Cite::Field(kCity, "", ":", " ", Cite::Present(kSchool)),
    Cite::Field(kSchool, "", ";", " "),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kPages, "", ".", " "),
    Cite::Field(kPublisher, "Available from: ", ".", " "),
};
constexpr CitationFormatter kCse{kYear, kCseRows, {}};

constexpr CitationRow kChicagoHumanitiesRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "\"", ".\"", " "),
    Cite::Field(kDegree, "", ",", " "),
    Cite::Field(kSchool, "", ",", " "),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kCity, "", ":", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kPages, "", ".", " "),
};
constexpr CitationFormatter kChicagoHumanities{kYear, kChicagoHumanitiesRows, kPublisherItalic};

constexpr CitationRow kChicagoAuthorDateRows[] = {
    Cite::Authors(),
    Cite::Field(kDate, "", ".", " "),
    Cite::Field(kTitle, "", ".", " "),
    Cite::Field(kDegree, "", ",", " "),
    Cite::Field(kSchool, "", ",", " "),
    Cite::Field(kCity, "", ":", " "),
    Cite::Field(kPublisher, "", ".", " "),
    Cite::Field(kPages, "", ".", " "),
};
constexpr CitationFormatter kChicagoAuthorDate{kYear, kChicagoAuthorDateRows, kPublisherItalic};

constexpr CitationRow kOxfordRows[] = {
    Cite::Authors(),
    Cite::Field(kTitle, "'", "',", " "),
    Cite::Field(kPublisher, "", ",", " "),
    Cite::Field(kDegree, "", ",", " "),
    Cite::Field(kSchool, "", ",", " "),
    Cite::Field(kCity, "", ",", " "),
    Cite::Field(kDate, "", ".", " ", Cite::Absent(kPages)),
    Cite::Field(kDate, "", ",", " ", Cite::Present(kPages)),
    Cite::Field(kPages, "pp. ", ".", " "),
};
constexpr CitationFormatter kOxford{kYear, kOxfordRows, kPublisherItalic};
// clang-format on
} // namespace

const CitationFormatterSet& ThesisCitations()
{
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
