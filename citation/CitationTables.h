#pragma once

#include "citation/CitationFormatter.h"

// The formatter set of each source type, one file each (BookCitations.cpp,
// ...), indexed by CitationStyle.
const CitationFormatterSet& BookCitations();
const CitationFormatterSet& JournalArticleCitations();
const CitationFormatterSet& PeriodicalCitations();
const CitationFormatterSet& OnlineCitations();
const CitationFormatterSet& ThesisCitations();
const CitationFormatterSet& MultimediaCitations();
const CitationFormatterSet& LectureSpeechCitations();
