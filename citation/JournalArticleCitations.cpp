#include "citation/CitationTables.h"

// No formatter of this type is defined yet: every style formats to nothing.
const CitationFormatterSet& JournalArticleCitations()
{
    static const CitationFormatterSet set{};
    return set;
}
