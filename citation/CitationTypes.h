#pragma once

// The kinds of work a source can be; stored in the source record.
enum SourceType
{
    SourceBook = 1,
    SourceJournalArticle = 2,
    SourcePeriodical = 3,
    SourceOnline = 4,
    SourceThesis = 5, // Dissertation/Thesis
    SourceMultimedia = 6,
    SourceLectureSpeech = 7
};

// The bibliography styles; stored in the source record.
enum CitationStyle
{
    StyleGenericByTitle = 0,
    StyleGenericByAuthor = 1,
    StyleAcm = 2,
    StyleAcs = 3,
    StyleApsa = 4,
    StyleAma = 5,
    StyleAsa = 6,
    StyleHarvard = 7,
    StyleMla = 8,
    StyleApa = 9,
    StyleCse = 10,
    StyleChicagoHumanities = 11,
    StyleChicagoAuthorDate = 12,
    StyleOxford = 13
};
constexpr int CITATION_STYLE_COUNT = 14;

// How a formatting run shows its characters.
enum FormattingRunKind
{
    RunItalic = 1,
    RunBold = 2,
    RunUnderline = 3
};

// The field slots of a source. Slots 0-2 mean the same for every type; what
// 3-8 hold depends on the type (CSource::GetFieldLabel); 9-14 are stored and
// copied but unused.
enum SourceFieldId
{
    FieldTitle = 0,
    FieldPublication = 1, // Organization for Lecture/Speech
    FieldDate = 2,        // the date as rendered by the last formatting
    FieldSlot3 = 3,
    FieldSlot4 = 4,
    FieldSlot5 = 5,
    FieldSlot6 = 6,
    FieldSlot7 = 7,
    FieldSlot8 = 8
};
constexpr int SOURCE_FIELD_COUNT = 15;
