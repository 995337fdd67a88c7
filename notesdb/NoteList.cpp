/*
 * Holds notes in memory, lets callers add, remove, reorder and select them, and carries them to
 * and from the note files. ReadNoteFile brings the data in; LoadAllNotes, LoadNotes and
 * RewriteAllNoteFiles build on it with a temporary list per file, and WriteNoteFile writes a list
 * back. The list owns its notes and deletes a note's card view through DestroyCardView before it
 * drops or replaces the note. Lookups by id take the first match, and AppendList and TakeNotes
 * skip ids that are already present.
 */
#include "notesdb/NoteList.h"

#include "notesdb/CategoryNode.h"
#include "notesdb/CategoryTreeList.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "notesdb/NoteFileIndex.h"
#include "notesdb/NoteSort.h"
#include "notesdb/RecordFile.h"
#include "notesdb/SourceList.h"
#include "platform/AppPaths.h"
#include "platform/Progress.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTextDocument>

CNoteList::CNoteList(const CNoteList& other)
{
    *this = other;
}

CNoteList& CNoteList::operator=(const CNoteList& other)
{
    // Without this check, Clear would empty the very list that is to be copied.
    if (this == &other)
        return *this;
    Clear();
    StructureChanged();
    // Copied after Clear, which resets the search mode and text.
    m_nSearchMode = other.m_nSearchMode;
    m_strSearchText = other.m_strSearchText;
    for (const auto& n : other.m_Notes)
        m_Notes.push_back(std::make_unique<CNote>(*n));
    m_SearchTerms = other.m_SearchTerms;
    return *this;
}

CNoteList::~CNoteList()
{
    // Deletes the card views while the notes that hold their pointers still exist.
    Clear();
}

void CNoteList::DestroyCardView(CNote& note)
{
    delete note.m_pCardCtrl;
    // With the pointer null a second call does nothing, as when Clear follows DestroyCardViews.
    note.m_pCardCtrl = nullptr;
}

void CNoteList::Clear()
{
    m_strSearchText.clear();
    m_nSearchMode = -1;
    for (auto& n : m_Notes)
        DestroyCardView(*n);
    m_Notes.clear();
    StructureChanged();
}

void CNoteList::AddNote(const CNote& note)
{
    m_Notes.push_back(std::make_unique<CNote>(note));
    StructureChanged();
}

void CNoteList::AddNote(std::unique_ptr<CNote> note)
{
    m_Notes.push_back(std::move(note));
    StructureChanged();
}

// The caller becomes the owner of the notes, and this list is left empty but usable.
std::vector<std::unique_ptr<CNote>> CNoteList::TakeAll()
{
    // A card view belongs to the list that shows it.
    for (auto& n : m_Notes)
        DestroyCardView(*n);
    std::vector<std::unique_ptr<CNote>> notes;
    notes.swap(m_Notes);
    StructureChanged();
    return notes;
}

void CNoteList::AppendList(const CNoteList& other)
{
    QSet<int> present;
    for (const auto& n : m_Notes)
        present.insert(n->m_nId);
    for (const auto& n : other.m_Notes)
    {
        if (present.contains(n->m_nId))
            continue;
        // Recording each added id also keeps out repeats within the other list. A list appended to
        // itself adds nothing, as all its ids are present from the start.
        present.insert(n->m_nId);
        AddNote(*n);
    }
}

void CNoteList::RemoveNote(int id)
{
    if (id <= 0)
        return;
    const int index = IndexOfNote(id);
    if (index < 0)
        return;
    DestroyCardView(*m_Notes[index]);
    m_Notes.erase(m_Notes.begin() + index);
    StructureChanged();
}

void CNoteList::RemoveNotes(const CIdList& ids)
{
    // As RemoveNote for each id in turn, in one pass: each occurrence of an
    // id takes the first note with it that is still there.
    QHash<int, int> toRemove;
    for (CIdList::Id id : ids.Ids())
        if (int(id) > 0)
            ++toRemove[int(id)];
    if (toRemove.isEmpty())
        return;
    auto kept = m_Notes.begin();
    for (auto& n : m_Notes)
    {
        auto left = toRemove.find(n->m_nId);
        if (left != toRemove.end() && *left > 0)
        {
            --*left;
            DestroyCardView(*n);
            n.reset();
            continue;
        }
        *kept++ = std::move(n);
    }
    m_Notes.erase(kept, m_Notes.end());
}

// Overwrites every note with this id, not just the first, and adds nothing when there is none.
void CNoteList::ReplaceNote(const CNote& note)
{
    for (auto& n : m_Notes)
    {
        if (n->m_nId == note.m_nId)
        {
            DestroyCardView(*n);
            *n = note;
        }
    }
    // The notes keep their places, so only the content counts as changed.
    ++m_nContentRevision;
}

// Each note is its own heap object, so the pointer survives adding, sorting or moving notes; it
// ends when the note is removed or the list is cleared.
CNote* CNoteList::GetAt(int index)
{
    return (index >= 0 && index < GetCount()) ? m_Notes[index].get() : nullptr;
}

const CNote* CNoteList::GetAt(int index) const
{
    return (index >= 0 && index < GetCount()) ? m_Notes[index].get() : nullptr;
}

CNote* CNoteList::FindNote(int id)
{
    const int index = IndexOfNote(id);
    return index < 0 ? nullptr : m_Notes[index].get();
}

const CNote* CNoteList::FindNote(int id) const
{
    const int index = IndexOfNote(id);
    return index < 0 ? nullptr : m_Notes[index].get();
}

CNote* CNoteList::FindNoteByGuid(const QString& guid)
{
    for (auto& n : m_Notes)
        if (n->m_strGuid == guid)
            return n.get();
    return nullptr;
}

int CNoteList::IndexOfNote(int id) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_Notes[i]->m_nId == id)
            return i;
    return -1;
}

CIdList CNoteList::GetNoteIds() const
{
    CIdList ids;
    QSet<int> seen;
    for (const auto& n : m_Notes)
        if (!seen.contains(n->m_nId))
        {
            seen.insert(n->m_nId);
            ids.AddTail(CIdList::Id(n->m_nId));
        }
    return ids;
}

// Selects the first note with the id and unselects all others in one pass; returns the id, or -1
// if no note has it, which leaves nothing selected.
int CNoteList::SelectNote(int id)
{
    int found = -1;
    CCardStackHeights::Flagged& selected = m_CardHeights.m_selected;
    selected.positions.clear();
    for (int i = 0; i < GetCount(); ++i)
    {
        CNote& n = *m_Notes[size_t(i)];
        n.m_bSelected = false;
        if (found < 0 && n.m_nId == id)
        {
            n.m_bSelected = true;
            n.m_bNew = false;
            found = id;
            selected.positions.push_back(i);
        }
    }
    selected.known = true;
    // The recorded positions are indexes and mean nothing once notes are added or moved, so they
    // are stored with the structure revision they belong to.
    selected.structure = m_nStructureRevision;
    return found;
}

void CNoteList::SetNewFlags()
{
    for (auto& n : m_Notes)
        n->m_bNew = true;
}

void CNoteList::ClearNewFlags()
{
    for (auto& n : m_Notes)
        n->m_bNew = false;
}

void CNoteList::ClearHighlights()
{
    for (auto& n : m_Notes)
        n->m_strHighlightRtf.clear();
    ++m_nContentRevision;
}

void CNoteList::DestroyCardViews()
{
    for (auto& n : m_Notes)
        DestroyCardView(*n);
    ++m_nContentRevision;
}

NoteFileStatus CNoteList::ReadNoteFile(const QString& path)
{
    Clear();
    const NoteFileStatus status = ReadRecordFile(path,
                                                 [this](DatStream& stream, double version)
                                                 {
                                                     auto note = std::make_unique<CNote>();
                                                     note->Read(&stream, version);
                                                     // A record hit by damage or without a positive id is
                                                     // dropped; the notes read before it stay in the
                                                     // list, so a failed status can still come with
                                                     // notes.
                                                     if (!stream.IsDamaged() && note->m_nId > 0)
                                                         m_Notes.push_back(std::move(note));
                                                 });
    StructureChanged();
    return status;
}

bool CNoteList::WriteNoteFile(const QString& path, QString* error) const
{
    DatStream stream;
    stream.OpenWrite(path);
    // The version and the number of notes go ahead of the notes themselves; the count has to match
    // the records that follow.
    WriteDoubleField(DATA_VERSION, &stream);
    WriteIntField(GetCount(), &stream);
    for (const auto& n : m_Notes)
        n->Write(&stream);
    return stream.Commit(error);
}

QStringList CNoteList::ListNoteFiles()
{
    const QString folder = AppPaths::GetFullPath("Data Files/Notes/");
    QDir dir(folder);
    QStringList files;
    // Hidden and system files are listed too. The name order matters to LoadAllNotes, where the
    // first file holding an id provides the note.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // The ending is compared with its case, so a name ending in "DAT" is passed over.
    for (const QString& name : names)
        if (name.endsWith(QLatin1String("dat")))
            files.append(AppPaths::JoinPath(folder, name));
    return files;
}

void CNoteList::TakeNotes(CNoteList& other, QSet<int>& present)
{
    for (auto& n : other.m_Notes)
    {
        if (present.contains(n->m_nId))
            continue;
        present.insert(n->m_nId);
        m_Notes.push_back(std::move(n));
    }
    // Moved notes leave null pointers behind, so the other list must be emptied before anything
    // walks it. The skipped duplicates are freed here.
    other.m_Notes.clear();
    StructureChanged();
    other.StructureChanged();
}

QStringList CNoteList::LoadAllNotes()
{
    Clear();
    // Shared by all files, so an id met again in a later file is skipped.
    QSet<int> present;
    QStringList unread;
    for (const QString& path : ListNoteFiles())
    {
        CNoteList file;
        // A file reported as unread still hands over the notes that could be read from it.
        if (!MayRewrite(file.ReadNoteFile(path)))
            unread.append(path);
        TakeNotes(file, present);
    }
    return unread;
}

void CNoteList::LoadNotes(const CIdList& ids, const CNoteFileIndex& index, IProgress* progress)
{
    NullProgress none;
    IProgress& p = progress ? *progress : none;
    // One step for the start and one for each id: three ids make a range of 0 to 4.
    p.SetRange(0, ids.GetCount() + 1);
    p.SetMessage(QStringLiteral("Loading Notes..."));
    p.ShowProgress(true);
    p.StepIt();
    Clear();
    // Each file is read once per call, however many of the ids it holds.
    QHash<QString, std::shared_ptr<CNoteList>> files;
    for (CIdList::Id id : ids.Ids())
    {
        CNoteFileEntry entry;
        if (index.FindFileOfNote(entry, id))
        {
            auto& file = files[entry.m_strPath];
            if (!file)
            {
                file = std::make_shared<CNoteList>();
                file->ReadNoteFile(entry.m_strPath);
            }
            // Copied rather than moved, so the file's list still has the note if the id comes
            // again. The notes end up in the order of the ids; an id that is not found is left out
            // without a message.
            if (const CNote* note = file->FindNote(int(id)))
                AddNote(*note);
        }
        p.StepIt();
    }
    p.ShowProgress(false);
}

void CNoteList::MoveNote(int movedId, int targetId)
{
    if (movedId <= 0 || targetId <= 0 || movedId == targetId)
        return;
    const int from = IndexOfNote(movedId);
    const int target = IndexOfNote(targetId);
    if (from < 0 || target < 0)
        return;
    std::unique_ptr<CNote> moved = std::move(m_Notes[from]);
    DestroyCardView(*moved);
    m_Notes.erase(m_Notes.begin() + from);
    // The target's index is looked up again because the erase may have shifted it. A note moved
    // down lands after its target, one moved up before it: in 1, 2, 3, 4, moving 1 to 3 gives 2,
    // 3, 1, 4, and moving 4 to 2 gives 1, 4, 2, 3.
    const int targetNow = IndexOfNote(targetId);
    const int insertAt = from < target ? targetNow + 1 : targetNow;
    m_Notes.insert(m_Notes.begin() + insertAt, std::move(moved));
    StructureChanged();
}

void CNoteList::Sort(int sortId, int sortSetting, const CAuthorList& authors)
{
    DestroyCardViews();
    RefreshSources(authors);
    // These two settings keep the present order, yet the card views are gone and the sources
    // refreshed by then.
    if (sortSetting == SortAddToTop || sortSetting == SortAddToBottom)
        return;
    SortNotes(m_Notes, sortId, sortSetting);
    StructureChanged();
}

// A note id of 1 or more decides alone, and the source id is then ignored. With note id 0 and
// source id 5, every note of source 5 gets the date; with both below 1, none does.
void CNoteList::SetModifiedDate(int noteId, int sourceId, const OleDate& date)
{
    for (auto& n : m_Notes)
    {
        if (noteId >= 1 ? n->m_nId == noteId : (sourceId >= 1 && n->GetSourceId() == sourceId))
            n->m_dtModified = date;
    }
}

QStringList CNoteList::RewriteAllNoteFiles(const std::function<void(CNoteList&)>& change)
{
    QStringList failed;
    for (const QString& path : ListNoteFiles())
    {
        CNoteList file;
        // Writing would replace the file with just the notes that were read, so a file MayRewrite
        // turns down is left as it is and reported. The remaining files are still processed.
        if (!MayRewrite(file.ReadNoteFile(path)))
        {
            failed.append(path);
            continue;
        }
        change(file);
        if (!file.WriteNoteFile(path))
            failed.append(path);
    }
    return failed;
}

// Works on a temporary list for each file; the notes held in this list keep their dates.
QStringList CNoteList::SetModifiedDateInAllFiles(int noteId, int sourceId, const OleDate& date)
{
    return RewriteAllNoteFiles([&](CNoteList& file) { file.SetModifiedDate(noteId, sourceId, date); });
}

void CNoteList::RefreshSources(const CAuthorList& authors)
{
    CSourceList sources;
    // Only a file read whole can tell that a source is gone; otherwise a note
    // keeps the copy it has, and with it the id that names its note file.
    const bool whole =
        sources.LoadFile(QStringLiteral("Data Files/Sources.dat"), authors) == NoteFileStatus::Ok;
    // The pointers lead into the local source list, so each note takes a copy of its source.
    const QHash<int, CSource*> byId = sources.SourcesById();
    for (auto& n : m_Notes)
    {
        if (n->GetSourceId() < 1)
            continue;
        if (const CSource* source = byId.value(n->GetSourceId()))
            n->m_Source = *source;
        else if (whole)
            n->m_Source.Reset();
    }
    ++m_nContentRevision;
}

void CNoteList::ApplyCategoryTree(const CCategoryTreeList& forest)
{
    for (auto& n : m_Notes)
    {
        if (const CCategoryNode* tree = forest.FindTreeOfNote(n->m_nId))
        {
            bool matches = false;
            // Has to compare before the reset below, which wipes the old levels. The modified date
            // changes only when the tree and the note disagree.
            tree->MatchesNote(n->m_Categories, 0, n->m_nId, matches);
            if (!matches)
                n->m_dtModified = OleDate::CurrentTime();
            // Starting from the defaults leaves levels the tree does not fill unassigned.
            // BuildPaths comes last because it reads the names just stored.
            n->m_Categories.Reset(true);
            tree->StoreNoteLevels(n->m_Categories, 0, n->m_nId);
            n->m_Categories.BuildPaths();
        }
        else
        {
            // A note that is in no tree loses its categories but keeps its modified date.
            n->m_Categories.Reset(true);
        }
    }
    ++m_nContentRevision;
}

QStringList CNoteList::UpdateCategoriesInAllFiles(const CCategoryTreeList& forest)
{
    return RewriteAllNoteFiles([&](CNoteList& file) { file.ApplyCategoryTree(forest); });
}

void CNoteList::ReloadImages()
{
    for (auto& n : m_Notes)
        n->m_Attachments.ReloadMissingImages();
}
