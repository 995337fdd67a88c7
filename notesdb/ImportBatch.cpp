/*
 * Gathers the new sources, authors and changed note files of an import in memory and writes them
 * together in Commit. Ids are taken while the batch is filled, and the first failure is kept and
 * makes Commit write none of these files. During Commit the old bytes of a file are saved before
 * it is replaced, so that PutBack can undo the writes made so far. Discard then removes the copied
 * files and restores the store's counter.
 */
#include "notesdb/ImportBatch.h"

#include "notesdb/IdCounter.h"
#include "notesdb/NoteFileIndex.h"
#include "platform/AppPaths.h"
#include "platform/AtomicFile.h"
#include "platform/WorkFolder.h"

#include <QFile>

#include <algorithm>

namespace
{
const QString kSourcesFile = QStringLiteral("Data Files/Sources.dat");
const QString kAuthorsFile = QStringLiteral("Data Files/Authors.dat");

// The bytes of a file, and whether it exists; false when it exists but
// cannot be read (it could then not be put back).
bool Snapshot(const QString& path, bool& existed, QByteArray& bytes)
{
    QFile file(path);
    existed = file.exists();
    // A missing file is a good snapshot too: putting it back means removing what was written
    // there.
    if (!existed)
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}
} // namespace

CImportBatch::CImportBatch(const QString& tempFolder, const CSourceList& sources, const CAuthorList& authors,
                           const CNoteFileIndex& index, int maxNoteId, int maxAuthorId, int highestSourceId)
    : m_strTempFolder(tempFolder), m_Sources(sources), m_Authors(authors), m_Index(index),
      m_nMaxNoteId(maxNoteId), m_nMaxAuthorId(maxAuthorId),
      m_nMaxSourceId(std::max(sources.GetMaxId(), highestSourceId))
{
    for (int i = 0; i < m_Sources.GetCount(); ++i)
    {
        CSource* source = m_Sources.GetSource(i, true);
        // When several sources share a key, the first in the list is the one found by it.
        if (!m_SourceOfGuid.contains(source->m_strGuidKey))
            m_SourceOfGuid.insert(source->m_strGuidKey, source);
    }
    m_Store.SetRecord(&m_Record);
    // The store's counter moves with every number handed out; a batch that
    // fails puts it back with the files.
    m_strCounterPath = AppPaths::JoinPath(m_Store.Folder(), QLatin1String(CAttachmentStore::kCounterName));
    Snapshot(m_strCounterPath, m_bCounterExisted, m_CounterBytes);
}

CImportBatch::~CImportBatch() = default;

// Moves the counter only when an id is found; otherwise the whole batch fails and the caller gets
// -1. A counter at 41 gives 42 without asking highest; one at -1 with a highest id of 7 gives 8.
int CImportBatch::TakeId(int& counter, const std::function<int()>& highest, const char* kind)
{
    const std::optional<int> id = IdCounter::Next(counter, highest);
    if (!id)
    {
        Fail(QStringLiteral("Every %1 number this database can give has been handed out.")
                 .arg(QLatin1String(kind)));
        return -1;
    }
    counter = *id;
    return *id;
}

int CImportBatch::AddSource(CSource source)
{
    // The counter serves as its own highest value, because the constructor already raised it to
    // the highest known source id. At kMaxId there is therefore no lower number to fall back to,
    // and the source is refused.
    source.m_nId = TakeId(
        m_nMaxSourceId, [this] { return m_nMaxSourceId; }, "source");
    if (source.m_nId < 0)
        return -1;
    // The citation sees the batch's authors as they are now; one added later is not among them.
    source.FormatCitation(m_Authors);
    m_Sources.AddSource(source);
    // The map needs the source inside the list, as the parameter ends with this call. This relies
    // on AddSource putting it last.
    CSource* added = m_Sources.GetSource(m_Sources.GetCount() - 1, true);
    m_SourceOfGuid.insert(added->m_strGuidKey, added);
    m_bSourcesChanged = true;
    return added->m_nId;
}

int CImportBatch::AddAuthor(CAuthor author)
{
    author.m_nId = TakeId(
        m_nMaxAuthorId, [this] { return m_Authors.GetMaxId(); }, "author");
    if (author.m_nId < 0)
        return -1;
    m_Authors.AddAuthor(author);
    m_bAuthorsChanged = true;
    return author.m_nId;
}

int CImportBatch::NextNoteId()
{
    const auto highest = [this]
    {
        int stored = IdCounter::HighestNoteId(m_Index);
        // An id known only to this map must count as well: with 50 the highest in the index and 57
        // here, the next is 58.
        for (auto it = m_FileOfStoredNote.cbegin(); it != m_FileOfStoredNote.cend(); ++it)
            stored = std::max(stored, it.key());
        return stored;
    };
    return TakeId(m_nMaxNoteId, highest, "note");
}

CNoteList* CImportBatch::NoteFile(const QString& path, bool gains)
{
    // A path is read once, and later calls get the same list, so changes from several steps add
    // up. The list lives in its own allocation, so the returned pointer outlasts the loading of
    // other files.
    auto& pending = m_Files[path];
    if (!pending)
    {
        auto file = std::make_unique<PendingFile>();
        // A missing file passes and starts as an empty list.
        if (!MayRewrite(file->notes.ReadNoteFile(path)))
        {
            // Takes out the empty entry made by the lookup above; pending refers to it and must
            // not be used afterwards.
            m_Files.erase(path);
            Fail(QStringLiteral("The note file\n%1\ncould not be read completely or is of a newer version.")
                     .arg(path));
            return nullptr;
        }
        pending = std::move(file);
    }
    // Once a file gains a note it stays among those written first, even if later calls only take
    // notes away.
    pending->gains = pending->gains || gains;
    return &pending->notes;
}

void CImportBatch::WillWrite(const QString& path, bool gains)
{
    QString error;
    if (!Failed() && !m_Record.NoteFile(path, gains, &error))
        RecordFailed(error);
}

// Only queues the name. Commit removes the file after the last write has succeeded, so a failed
// batch leaves it in place.
void CImportBatch::DeleteAfterCommit(const QString& storedName)
{
    QString error;
    if (!Failed() && !m_Record.ToDelete(storedName, &error))
        RecordFailed(error);
    m_ToDelete.append(storedName);
}

void CImportBatch::RecordFailed(const QString& error)
{
    Fail(QStringLiteral("Tallowin could not write in its folder\n%1\n(%2).").arg(WorkFolder::Path(), error));
}

QString CImportBatch::FileOfNote(int id) const
{
    // The batch's own placing of a note goes before the index; a note found in neither gives empty
    // text.
    const auto stored = m_FileOfStoredNote.constFind(id);
    if (stored != m_FileOfStoredNote.constEnd())
        return *stored;
    CNoteFileEntry entry;
    return m_Index.FindFileOfNote(entry, CIdList::Id(id)) ? entry.m_strPath : QString();
}

void CImportBatch::Fail(const QString& why)
{
    if (m_strFailure.isEmpty())
        m_strFailure = why;
}

bool CImportBatch::WriteTracked(const QString& path, const std::function<bool(QString*)>& write)
{
    Written old;
    old.path = path;
    // Without the old bytes the write could not be undone, so it is not even tried.
    if (!Snapshot(path, old.existed, old.bytes))
    {
        Fail(QStringLiteral("The file\n%1\ncould not be read.").arg(path));
        return false;
    }
    QString error;
    const bool written = write(&error);
    // A write that failed may still have replaced the file; putting it back costs nothing.
    m_Written.push_back(std::move(old));
    if (!written)
        Fail(QStringLiteral("The file\n%1\ncould not be written (%2).").arg(path, error));
    return written;
}

bool CImportBatch::Commit()
{
    if (Failed())
    {
        Discard();
        return false;
    }
    // The sources and authors the notes name are in place before the notes.
    bool ok = true;
    if (m_bAuthorsChanged)
        ok = WriteTracked(AppPaths::GetFullPath(kAuthorsFile),
                          [this](QString* error) { return m_Authors.SaveFile(kAuthorsFile, error); });
    if (ok && m_bSourcesChanged)
        ok = WriteTracked(AppPaths::GetFullPath(kSourcesFile), [this](QString* error)
                          { return m_Sources.SaveFile(kSourcesFile, m_Authors, error); });
    // Files that gain notes before those that only lose them: cut short, the
    // database holds a note twice rather than not at all.
    for (bool gains : {true, false})
        for (auto& [path, file] : m_Files)
            if (ok && file->gains == gains)
                ok = WriteTracked(path, [&, p = path](QString* error)
                                  { return file->notes.WriteNoteFile(p, error); });
    if (!ok)
    {
        // Files go back before the copies are removed, so a restored note file no longer names a
        // copy that is about to go.
        PutBack();
        Discard();
        return false;
    }
    // Waits until nothing can fail any more, because PutBack does not bring back files removed
    // from the store.
    for (const QString& name : m_ToDelete)
        m_Store.Remove(name);
    m_Record.Close();
    return true;
}

void CImportBatch::PutBack()
{
    // Only a file that now differs from before is put back and, when that
    // fails, named: a write that failed left its file as it was.
    const auto asBefore = [](const Written& w)
    {
        bool exists = false;
        QByteArray now;
        // A file that cannot be read counts as changed.
        return Snapshot(w.path, exists, now) && exists == w.existed && now == w.bytes;
    };
    QStringList notRestored;
    // Undoes the newest write first, so note files go back before the sources and authors they
    // name.
    for (auto it = m_Written.rbegin(); it != m_Written.rend(); ++it)
    {
        if (asBefore(*it))
            continue;
        if (it->existed)
            AtomicFile::Write(it->path, it->bytes);
        else
            QFile::remove(it->path);
        // Reads the file again to judge the result, which covers both the rewrite and the removal.
        if (!asBefore(*it))
            notRestored.append(it->path);
    }
    m_Written.clear();
    if (!notRestored.isEmpty())
        m_strFailure += QStringLiteral("\n\nThese files could not be put back as they were:\n%1")
                            .arg(notRestored.join(u'\n'));
}

void CImportBatch::Discard()
{
    for (const QString& name : m_Copied)
        m_Store.Remove(name);
    m_Copied.clear();
    bool exists = false;
    QByteArray now;
    // The counter file is touched only when it differs from its state at the start of the batch or
    // cannot be read.
    if (!Snapshot(m_strCounterPath, exists, now) || exists != m_bCounterExisted || now != m_CounterBytes)
    {
        if (m_bCounterExisted)
            AtomicFile::Write(m_strCounterPath, m_CounterBytes);
        else
            QFile::remove(m_strCounterPath);
    }
    m_Record.Close();
}
