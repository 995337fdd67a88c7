#pragma once

#include "mainwnd/NoteSaver.h"

#include <QList>

class CNote;

// Deletes notes for good: from the note files the note-file index names, from
// every index of the database and, with them, their stored attachment files. A
// note that no file was found to hold, or whose file could not be read whole or
// written back, stays everywhere.
class CNoteDeleter
{
public:
    // Each note file is read and written once, however many of its notes go.
    // Returns the ids deleted, in the order of the notes given.
    static QList<int> DeleteNotes(const QList<CNote>& notes, const NoteIndexes& indexes);

private:
    static void RemoveFromIndexes(const CNote& note, const NoteIndexes& indexes);
};
