#pragma once

#include "notesdb/IdList.h"

class QWidget;

// Print, export or delete the notes of a side-bar tree's item. The notes need
// not be in the current list: they are loaded from the database, and ids that
// it no longer holds are left out. Without any note left, nothing is done or
// shown. Every tree of the side bar calls these with its item's note ids.
class CSideBarNoteActions
{
public:
    // To the print/save program through the print hand-off file.
    static void PrintNotes(CIdList noteIds);
    // Into an archive the user names.
    static void ExportNotes(CIdList noteIds);
    // From the database, once the user confirms: the note-card view of the
    // main window that holds the tree asks and deletes.
    static void DeleteNotes(const QWidget* tree, CIdList noteIds);
};
