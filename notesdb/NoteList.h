#pragma once

#include "notesdb/CardStackHeights.h"
#include "notesdb/FileStatus.h"
#include "notesdb/IdList.h"
#include "notesdb/Note.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class CAuthorList;
class CCategoryTreeList;
class CImportBatch;
class CNoteFileIndex;
class IProgress;
struct ImportChoice;
struct ImportDatabase;
struct ImportReport;
class CNoteList;

// Shows an archive's notes beside the database's (the files unpacked from the
// archive lie in tempFolder) and fills the choice; false when the user imports
// nothing.
using ImportChooser = std::function<bool(CNoteList& imported, CNoteList& existing, const QString& tempFolder,
                                         ImportChoice& choice)>;

// The collection of notes passed around the system: the current list shown as
// cards and every temporary list. Notes keep their addresses while in the list.
class CNoteList
{
public:
    CNoteList() = default;
    CNoteList(const CNoteList& other);
    CNoteList& operator=(const CNoteList& other);
    ~CNoteList();

    void Clear();
    void AddNote(const CNote& note);
    // Appends the note, taking it over.
    void AddNote(std::unique_ptr<CNote> note);
    // Takes every note out of the list, which is left empty.
    std::vector<std::unique_ptr<CNote>> TakeAll();
    void AppendList(const CNoteList& other);
    void RemoveNote(int id);
    // RemoveNote of each id, in one pass over the list.
    void RemoveNotes(const CIdList& ids);
    void ReplaceNote(const CNote& note);
    int GetCount() const { return int(m_Notes.size()); }
    CNote* GetAt(int index);
    const CNote* GetAt(int index) const;
    CNote* FindNote(int id);
    const CNote* FindNote(int id) const;
    CNote* FindNoteByGuid(const QString& guid);
    int IndexOfNote(int id) const;
    CIdList GetNoteIds() const;
    int SelectNote(int id);
    void SetNewFlags();
    void ClearNewFlags();
    void ClearHighlights();
    void DestroyCardViews();

    NoteFileStatus ReadNoteFile(const QString& path);
    // Atomic; false when the file could not be written, with the reason in error.
    bool WriteNoteFile(const QString& path, QString* error = nullptr) const;

    // Full paths of the note files, sorted by name so the first file wins a
    // duplicate id on every machine.
    static QStringList ListNoteFiles();

    // Every note of every note file; the files that could not be read whole
    // are returned (what could be read of them is in the list).
    QStringList LoadAllNotes();
    void LoadNotes(const CIdList& ids, const CNoteFileIndex& index, IProgress* progress = nullptr);
    void MoveNote(int movedId, int targetId);

    // Search: ownerWindow says whether a refused text is reported to the user.
    bool ParseSearchString(const QString& text, bool ownerWindow);
    bool MatchNote(CNote* note) const;
    void FilterBySearch();
    void SearchAllNoteFiles();
    // Takes a search's result into this list: a found note already here gives
    // it its coloured text (and, with flagFound, its new flag) and leaves
    // found; the rest of found goes before this list's notes (toTop) or after them.
    void MergeFound(CNoteList& found, bool toTop, bool flagFound);

    // Writes an export archive of the list; the number of notes exported, or
    // -1 when nothing was exported (empty list, unwritable files, failed zip).
    // leftOut receives a line for each thing the archive lacks although the
    // database holds it (sources of an unreadable Sources.dat, attached files
    // that could not be copied).
    int ExportNotes(const QString& archivePath, const CAuthorList& authors, IProgress* progress = nullptr,
                    QStringList* leftOut = nullptr) const;
    // Imports an export archive (ImportTypes.h): unpacks it into a folder of
    // its own, reads its notes into this list, lets choose pick the notes to
    // store and stores them as one change of the database. The number of
    // notes imported; 0 when none was chosen; -1 when the archive could not
    // be read or the notes could not be stored; kImportNewerVersion for an
    // archive of a newer version. The database changes only when every chosen note was
    // stored; report says why not, and what of the archive was left out.
    int ImportArchive(const QString& archivePath, const ImportDatabase& database, const ImportChooser& choose,
                      IProgress* progress = nullptr, ImportReport* report = nullptr);
    // Reads an archive's notes file, unpacked at path, into list. -1 when it
    // cannot be read at all (why says so), kImportNewerVersion for a newer
    // version, else 0; records that could not be read whole are left out and
    // said in skipped.
    static int ReadArchiveNotes(const QString& path, CNoteList& list, IProgress& progress,
                                QStringList& skipped, QString& why);
    // The three steps of storing one chosen note; databaseNote is the stored
    // note of the same GUID it replaces, or null for a new note.
    static void ResolveImportedSource(CNote& note, const CNote* databaseNote, CImportBatch& batch);
    static void CopyImportedAttachments(CNote& note, const CNote* databaseNote, CImportBatch& batch);
    static void StoreImportedNote(CNote& note, const CNote* databaseNote, CImportBatch& batch);
    // Writes the print hand-off file; false when it could not be written.
    bool WritePrintPreviewFile(const QString& fullPath, const CAuthorList& authors) const;
    // Every note with a source takes a fresh copy of it from Sources.dat,
    // formatted with the given author table; a source the file lacks is reset
    // only when the file was read whole.
    void RefreshSources(const CAuthorList& authors);
    // Every note looks again at the stored files of its pictures.
    void ReloadImages();
    // Orders the list; sortSetting is the NoteSortID setting that picks the key.
    void Sort(int sortId, int sortSetting, const CAuthorList& authors);
    // Each note takes the category path that holds its id in the forest.
    void ApplyCategoryTree(const CCategoryTreeList& forest);
    // Rewrites every note file with its notes' paths from the forest; files
    // that could not be read whole are left alone and returned.
    static QStringList UpdateCategoriesInAllFiles(const CCategoryTreeList& forest);
    void SetModifiedDate(int noteId, int sourceId, const OleDate& date);
    // Rewrites every note file; files that could not be read whole are left
    // alone and returned, so the caller can report them.
    static QStringList SetModifiedDateInAllFiles(int noteId, int sourceId, const OleDate& date);

    // Bumped whenever notes join, leave or change places in the list.
    quint64 StructureRevision() const { return m_nStructureRevision; }
    // Bumped whenever the cards are to be made anew (DestroyCardViews, a
    // replaced note, cleared highlights): their heights may have changed.
    quint64 ContentRevision() const { return m_nContentRevision; }
    // The running totals of the card heights; display state, never copied.
    CCardStackHeights& CardHeights() const { return m_CardHeights; }

    int m_nSearchMode = -1;
    QString m_strSearchText;
    QStringList m_SearchTerms;

protected:
    void StructureChanged() { ++m_nStructureRevision; }

    static void DestroyCardView(CNote& note);
    // Reads every note file, changes it and writes it back; files that could
    // not be read whole or written are left alone and returned.
    static QStringList RewriteAllNoteFiles(const std::function<void(CNoteList&)>& change);
    // Appends the notes of other whose ids are not in present, taking them over.
    void TakeNotes(CNoteList& other, QSet<int>& present);
    std::vector<std::unique_ptr<CNote>> m_Notes;

private:
    quint64 m_nStructureRevision = 1;
    quint64 m_nContentRevision = 1;
    mutable CCardStackHeights m_CardHeights;
};
