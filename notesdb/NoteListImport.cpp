// Reading an export archive back in: its notes are shown beside the
// database's, and the notes the user chose are stored with their sources,
// authors and attached files.
#include "notesdb/NoteList.h"

#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "notesdb/ImportBatch.h"
#include "notesdb/ImportTypes.h"
#include "notesdb/NoteText.h"
#include "platform/AppPaths.h"
#include "platform/Progress.h"
#include "platform/WorkFolder.h"
#include "platform/zip/ZipHelper.h"

#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <limits>

namespace
{
// ImportArchive looks for the notes under this name in the unpacked folder. It must stay equal to
// the name ExportNotes writes, or every archive would be refused as no export.
const QString kNotesFileName = QStringLiteral("_ExpNotes.dat");
} // namespace

// Reads the header (version, export time, count), then note and source records in turn, in the
// order ExportNotes writes them. The list is not cleared here: the caller passes an empty one,
// since the success test at the end only asks whether it holds any note.
int CNoteList::ReadArchiveNotes(const QString& path, CNoteList& list, IProgress& progress,
                                QStringList& skipped, QString& why)
{
    DatStream stream;
    if (!QFileInfo(path).isFile() || !stream.OpenRead(path))
    {
        why = QStringLiteral("The archive holds no notes file (%1): it is not an export of Tallowin, or it "
                             "is damaged.")
                  .arg(kNotesFileName);
        return -1;
    }
    double version = 0.0;
    OleDate exported;
    int count = 0;
    ReadDoubleField(&version, &stream);
    // Tested before anything else is read, so a newer file is reported as newer and not as
    // damaged. The small tolerance keeps a rounding difference in the stored number from making an
    // equal version look newer.
    if (version > DATA_VERSION + 1e-9)
        return kImportNewerVersion;
    ReadTimeField(&exported, &stream);
    ReadIntField(&count, &stream);
    if (stream.IsDamaged() || count < 0)
    {
        why = QStringLiteral("The notes file of the archive is damaged: its first lines are not those of an "
                             "export.");
        return -1;
    }
    // At least 1, so that a count of 0 still gives the progress display a range that is not empty.
    progress.SetRange(0, std::max(count, 1));
    int read = 0;
    // The count is only what the header claims, so the loop also ends at damage or at the end of
    // the file.
    for (int i = 0; i < count && !stream.IsDamaged() && !stream.AtEnd(); ++i)
    {
        const int cutBefore = stream.CutFields();
        CNote note;
        note.Read(&stream, version);
        note.m_Source.ReadExportRecord(&stream, version);
        // Leaves before the note is counted, so a half-read record is among those reported. With 5
        // notes listed and damage in the third, read is 2 and the line says 3 of the 5.
        if (stream.IsDamaged())
            break;
        // A text beyond the field limit would be stored cut: the note is left out.
        if (stream.CutFields() == cutBefore)
        {
            ++read;
            note.m_strPlainText = WithoutStrayControls(note.m_strPlainText);
            if (note.m_nId > 0)
                list.AddNote(note);
        }
        progress.StepIt();
    }
    if (read < count)
        skipped.append(QStringLiteral("%1 of the %2 notes the archive lists, which it does not hold whole")
                           .arg(count - read)
                           .arg(count));
    // One usable note is enough for success; the losses are then told through skipped alone, and
    // why stays unset.
    if (list.GetCount() > 0)
        return 0;
    why = count == 0 ? QStringLiteral("The archive holds no notes.")
                     : QStringLiteral("None of the %1 notes the archive lists could be read: the archive is "
                                      "damaged.")
                           .arg(count);
    return -1;
}

namespace
{
// Unpacking needs room for the archive's files twice (the unpacked copy and
// the stored one) and for the rewritten note files; false, with why, when the
// data root's disk does not have it.
bool RoomToUnpack(const QString& archivePath, const QString& dataFiles, QString& why)
{
    qint64 declared = 0;
    QString error;
    if (!CZipHelper::DeclaredSize(archivePath, declared, error))
    {
        why = QStringLiteral("The file\n%1\ncould not be read as an archive: %2.").arg(archivePath, error);
        return false;
    }
    const QLocale c = QLocale::c();
    // 16 MiB of headroom, for the note files that are written anew beside the attachments.
    constexpr qint64 kMargin = qint64(16) << 20;
    // An archive of 100 MiB needs 2 * 100 + 16 = 216 MiB. A declared size whose double plus margin
    // would overflow qint64 is taken as the largest value instead, so it cannot wrap round to a
    // small or negative need.
    const qint64 needed = declared > (std::numeric_limits<qint64>::max() - kMargin) / 2
                              ? std::numeric_limits<qint64>::max()
                              : 2 * declared + kMargin;
    QStorageInfo disk(dataFiles);
    disk.refresh();
    const qint64 available = disk.bytesAvailable();
    // When the disk or its free space cannot be determined, the import is not refused on that
    // ground.
    if (disk.isValid() && available >= 0 && available < needed)
    {
        why =
            QStringLiteral("The archive unpacks to %1, but the disk of\n%2\nhas only %3 free, and an import "
                           "of this archive needs %4. Make room on that disk, then import again.")
                .arg(c.formattedDataSize(declared), dataFiles, c.formattedDataSize(available),
                     c.formattedDataSize(needed));
        return false;
    }
    // Comes after the disk test, so an archive that fails both is reported as lacking room.
    if (declared > CZipHelper::kMaxUnpackedBytes)
    {
        why = QStringLiteral("The archive unpacks to %1, more than the %2 an import may unpack.")
                  .arg(c.formattedDataSize(declared), c.formattedDataSize(CZipHelper::kMaxUnpackedBytes));
        return false;
    }
    return true;
}
} // namespace

// Runs the import in stages: size check, unpacking, reading into this list, the user's choice,
// then storing through one CImportBatch. The result starts at -1, becomes 0 once the notes are
// read, and becomes the number of chosen notes only after the batch has committed. Failures after
// the temporary folder exists fall through to the clean-up at the end instead of returning early.
int CNoteList::ImportArchive(const QString& archivePath, const ImportDatabase& database,
                             const ImportChooser& choose, IProgress* progress, ImportReport* report)
{
    NullProgress none;
    IProgress& p = progress ? *progress : none;
    ImportReport own;
    ImportReport& r = report ? *report : own;
    // A report the caller uses again must not carry over lines or ids from an earlier import.
    r = ImportReport();

    int result = -1;
    Clear();
    const QString dataFiles = AppPaths::GetFullPath(QStringLiteral("Data Files"));
    // Refused before anything is written.
    if (!RoomToUnpack(archivePath, dataFiles, r.failure))
        return -1;
    // A folder of its own for every import; whatever happens, it goes at the
    // end (and at the next start, after a kill).
    QString tempError;
    const std::unique_ptr<QTemporaryDir> tempFolder =
        WorkFolder::NewFolder(QStringLiteral("Import"), tempError);
    if (!tempFolder)
    {
        r.failure = QStringLiteral("A temporary folder could not be created in\n%1\n(%2).")
                        .arg(WorkFolder::PathIn(dataFiles), tempError);
        return -1;
    }
    QTemporaryDir& temp = *tempFolder;

    p.SetRange(0, 2);
    p.ShowProgress(true);
    p.SetMessage(QStringLiteral("Decompressing export file..."));
    p.StepIt();
    QString unpackError;
    if (CZipHelper().UnzipToDirectory(archivePath, temp.path(), r.skipped, unpackError))
    {
        p.StepIt();
        p.SetMessage(QStringLiteral("Reading in notes..."));
        result =
            ReadArchiveNotes(AppPaths::JoinPath(temp.path(), kNotesFileName), *this, p, r.skipped, r.failure);
    }
    else
    {
        r.failure =
            QStringLiteral("The archive\n%1\ncould not be unpacked: %2.").arg(archivePath, unpackError);
    }
    if (result == 0)
    {
        p.SetRange(0, 25);
        p.ShowProgress(true);
        p.SetMessage(QStringLiteral("Loading exsisting notes..."));
        p.SetPosition(20);
        CNoteList existing;
        existing.LoadAllNotes();
        p.ShowProgress(false);

        ImportChoice choice;
        // With no chooser, a refusal or an empty choice, result keeps the 0 from reading, which
        // tells the caller that nothing was imported.
        if (choose && choose(*this, existing, temp.path(), choice) && choice.chosen.GetCount() > 0)
        {
            // Owns the chosen notes until the batch is done. The map below holds plain pointers to
            // them, so this vector must outlive its use.
            const std::vector<std::unique_ptr<CNote>> chosen = choice.chosen.TakeAll();
            const int n = int(chosen.size());
            p.SetRange(1, n + 1);
            p.ShowProgress(true);
            p.SetMessage(QStringLiteral("Integrating notes into database..."));

            // The database note each chosen note replaces, by GUID; a chosen
            // note stored here takes the place of its twin, so a later one
            // with the same GUID replaces it in turn.
            QHash<QString, const CNote*> twinOf;
            // Runs backwards because insert overwrites: if notes 2 and 7 share a GUID, 7 goes in
            // first and 2 replaces it. The first note in the list thus wins.
            for (int i = existing.GetCount() - 1; i >= 0; --i)
                twinOf.insert(existing.GetAt(i)->m_strGuid, existing.GetAt(i));
            CImportBatch batch(temp.path(), database.sources, database.authors, database.fileIndex,
                               database.maxNoteId, database.maxAuthorId, database.highestSourceId);
            for (int i = 0; i < n && !batch.Failed(); ++i)
            {
                CNote& note = *chosen[i];
                const CNote* twin = twinOf.value(note.m_strGuid);
                // The order matters: the last step adds the note to its file's list, so its source
                // and its attachments' stored names must be final by then.
                ResolveImportedSource(note, twin, batch);
                CopyImportedAttachments(note, twin, batch);
                StoreImportedNote(note, twin, batch);
                // Done after storing, when the note has its database id. If two chosen notes share
                // a GUID the database lacks and the first gets id 41, the second finds it as its
                // twin, takes 41 too and replaces it.
                twinOf.insert(note.m_strGuid, &note);
                r.storedIds.AddTail(CIdList::Id(note.m_nId));
                p.StepIt();
            }
            r.skipped += batch.Skipped();
            if (batch.Commit())
            {
                result = n;
                r.displayImported = choice.displayImported;
                // The highest ids move on only after a commit, so a failed import uses up no
                // numbers.
                database.maxNoteId = batch.MaxNoteId();
                database.maxAuthorId = batch.MaxAuthorId();
            }
            else
            {
                result = -1;
                r.failure = batch.Failure();
                // The ids were gathered while the notes were being prepared; without a commit none
                // of them is stored.
                r.storedIds.RemoveAll();
            }
            p.ShowProgress(false);
        }
    }

    p.SetRange(0, 25);
    p.ShowProgress(true);
    p.SetMessage(QStringLiteral("Cleaning up temp files..."));
    p.SetPosition(23);
    temp.remove();
    p.ShowProgress(false);
    return result;
}

// Replaces the archive's numbering of sources and authors with this database's. A source is
// recognised by its GUID key, not by its number, and a note without a source is left as it is.
void CNoteList::ResolveImportedSource(CNote& note, const CNote* databaseNote, CImportBatch& batch)
{
    Q_UNUSED(databaseNote);
    CSource& source = note.m_Source;
    if (source.m_nId <= 0)
        return;
    if (const CSource* known = batch.FindSourceByGuidKey(source.m_strGuidKey))
    {
        // The database's source replaces the archive's as a whole, so differences in the archive's
        // copy are dropped.
        source = *known;
        return;
    }
    // New to this database: its authors are matched by name, or added.
    source.m_AuthorIds.RemoveAll();
    for (int i = 0; i < source.m_Authors.GetCount(); ++i)
    {
        CAuthor* author = source.m_Authors.GetAt(i);
        const int match = batch.Authors().FindMatchingAuthor(*author);
        // The author takes the id of the match, or the new one the batch gives out, so the
        // embedded author and the id list agree.
        author->m_nId = match > 0 ? match : batch.AddAuthor(*author);
        // Two archive authors may match the same database author; its id is then listed once.
        source.m_AuthorIds.AddUnique(CIdList::Id(author->m_nId));
    }
    // These ids number notes in the archive and would point at unrelated notes here.
    source.m_NoteIds.RemoveAll();
    source.m_nId = batch.AddSource(source);
    // Must come before the lookup below, whose result is dereferenced without a null test.
    if (batch.Failed())
        return;
    source = *batch.FindSourceByGuidKey(source.m_strGuidKey);
}

// Copies the note's attached files from the unpacked folder into the store and renames them in the
// note to match. Must run before StoreImportedNote, which stores the note with these names.
void CNoteList::CopyImportedAttachments(CNote& note, const CNote* databaseNote, CImportBatch& batch)
{
    // Where the note goes and what it leaves are recorded before its files are stored.
    batch.WillWrite(note.GetFilePath(), true);
    if (const QString old = databaseNote ? batch.FileOfNote(databaseNote->m_nId) : QString(); !old.isEmpty())
        batch.WillWrite(old, false);
    // The replaced note's files are only queued here: until the commit the database still refers
    // to them. This also covers a twin stored earlier in the same import, whose fresh copies are
    // no longer needed once it is replaced.
    if (databaseNote)
        for (const CAttachment& old : databaseNote->m_Attachments.m_Items)
            if (!old.IsNotStored())
                batch.DeleteAfterCommit(old.m_strStoredFileName);
    for (CAttachment& a : note.m_Attachments.m_Items)
    {
        // After a failure the remaining attachments are passed over, as the batch will not be
        // stored.
        if (a.IsNotStored() || batch.Failed())
            continue;
        // Stored names were cut to bare names on reading: only the unpacked
        // files themselves are read, never a link.
        const QString unpacked = CAttachmentStore(batch.TempFolder()).RegularFileOf(a.m_strStoredFileName);
        if (unpacked.isEmpty())
        {
            // A name the store may hand to another note's file must not stay.
            batch.Skip(QStringLiteral("The attached file \"%1\" (%2), which the archive does not hold")
                           .arg(a.m_strTitle.isEmpty() ? a.m_strAttachedFileName : a.m_strTitle,
                                a.m_strStoredFileName));
            a.m_strStoredFileName.clear();
            continue;
        }
        // The store picks the name, so a file from the archive does not depend on its old name
        // being free here; only the extension is carried over.
        const CAttachmentStore::Result copy =
            batch.Store().StoreCopy(unpacked, CAttachmentStore::ExtensionOf(a.m_strStoredFileName));
        if (!copy.Ok())
        {
            batch.Fail(
                QStringLiteral("The attached file %1 could not be copied into the attachment store (%2).")
                    .arg(a.m_strStoredFileName, copy.error));
            continue;
        }
        batch.Copied(copy.storedName);
        a.m_strStoredFileName = copy.storedName;
    }
}

// Puts the note into the batch's copy of its note file, under its twin's id or a new one, and
// removes earlier notes with that id. Each step that can fail is followed by a return, leaving the
// outcome to the batch.
void CNoteList::StoreImportedNote(CNote& note, const CNote* databaseNote, CImportBatch& batch)
{
    if (batch.Failed())
        return;
    note.m_nId = databaseNote ? databaseNote->m_nId : batch.NextNoteId();
    if (batch.Failed())
        return;
    const QString path = note.GetFilePath();
    const QString oldPath = databaseNote ? batch.FileOfNote(note.m_nId) : QString();
    // The note may now belong in another file than its twin. It must leave the old one, or the
    // same id would stand in two files; when both paths are equal, the removal further down does
    // this.
    if (!oldPath.isEmpty() && oldPath != path)
    {
        CNoteList* old = batch.NoteFile(oldPath, false);
        if (!old)
            return;
        // A loop, since a file may hold the same id more than once.
        while (old->FindNote(note.m_nId))
            old->RemoveNote(note.m_nId);
    }
    CNoteList* file = batch.NoteFile(path, true);
    if (!file)
        return;
    while (file->FindNote(note.m_nId))
        file->RemoveNote(note.m_nId);
    file->AddNote(note);
    // Lets FileOfNote find the note here if a later chosen note with the same GUID replaces it.
    batch.NoteStoredIn(note.m_nId, path);
}
