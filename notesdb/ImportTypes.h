#pragma once

#include "notesdb/IdList.h"
#include "notesdb/NoteList.h"

#include <QString>
#include <QStringList>

class CAuthorList;
class CNoteFileIndex;
class CSourceList;

// What an archive import works against: the database's shared collections,
// which it only reads, and the id counters, which it raises once the
// imported notes are stored.
struct ImportDatabase
{
    const CSourceList& sources;
    const CAuthorList& authors;
    const CNoteFileIndex& fileIndex;
    int& maxNoteId;
    int& maxAuthorId;
    // The highest source id that the sources and the notes hold.
    int highestSourceId = 0;
};

// The notes the user checked, as they are to be stored, and whether they are
// shown as the current list afterwards.
struct ImportChoice
{
    CNoteList chosen;
    bool displayImported = true;
};

// What ImportArchive returns for an archive written by a newer version.
constexpr int kImportNewerVersion = -2112;

// What the caller reports after an import.
struct ImportReport
{
    CIdList storedIds; // the chosen notes' ids as stored, in order
    bool displayImported = true;
    QStringList skipped; // parts of the archive that could not be taken
    QString failure;     // why the database was left as it was
};
