#pragma once

#include "notesdb/IdList.h"
#include "notesdb/NoteList.h"

#include <QString>
#include <QStringList>
#include <functional>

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
};

// The notes the user checked, as they are to be stored, and whether they are
// shown as the current list afterwards.
struct ImportChoice
{
    CNoteList chosen;
    bool displayImported = true;
};

// Shows the archive's notes beside the database's (the files unpacked from
// the archive lie in tempFolder) and fills the choice; false when the user
// imports nothing.
using ImportChooser = std::function<bool(CNoteList& imported, CNoteList& existing, const QString& tempFolder,
                                         ImportChoice& choice)>;

// What the caller reports after an import.
struct ImportReport
{
    CIdList storedIds; // the chosen notes' ids as stored, in order
    bool displayImported = true;
    QStringList skipped; // parts of the archive that could not be taken
    QString failure;     // why the database was left as it was
};
