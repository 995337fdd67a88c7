#include "mainwnd/NoteSaver.h"

#include "notesdb/AttachmentList.h"
#include "notesdb/AttachmentStore.h"
#include "notesdb/CategoryTreeList.h"
#include "notesdb/DatStream.h"
#include "notesdb/KeyWordList.h"
#include "notesdb/NoteFileIndex.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "notesdb/StoreRecord.h"
#include "platform/AppPaths.h"
#include "platform/Prompts.h"
#include "platform/WorkFolder.h"

#include <QFile>

namespace
{
void Report(const QString& text, const QString& caption)
{
    Prompts().MessageBox(text, caption, PromptButtons::Ok, PromptIcon::Warning);
}

// Whether every text of the note fits its field: one that does not is
// refused as the note file is written, so try the note's record alone first.
bool FitsInNoteFile(const CNote& note)
{
    CNote stored = note;
    stored.m_strKeyWords = stored.m_strKeyWords.trimmed();
    DatStream trial;
    trial.OpenWrite(QString());
    stored.Write(&trial);
    return !trial.IsRefused();
}

// The file that holds a stored note, as the note-file index knows it: the
// note's own source id may have been reset since it was written there.
QString HoldingFile(const CNote& note, const CNoteFileIndex& index)
{
    CNoteFileEntry entry;
    return index.FindFileOfNote(entry, CIdList::Id(note.m_nId)) ? entry.m_strPath : QString();
}

// The file the note belongs in: its source's or its creation day's; an undated
// note that stays without a source stays in the file that holds it.
QString TargetFile(const CNote& note, const CNote* previous, const QString& holding)
{
    const bool sameSource = previous && previous->GetSourceId() == note.GetSourceId();
    if (sameSource && note.GetSourceId() < 1 && !note.m_dtCreated.IsValid() && !holding.isEmpty())
        return holding;
    return note.GetFilePath();
}

// Reads a note file the save will rewrite; one not read whole is reported and
// left alone.
bool ReadForRewrite(CNoteList& file, const QString& path, NoteFileStatus* status = nullptr)
{
    const NoteFileStatus read = file.ReadNoteFile(path);
    if (status)
        *status = read;
    if (MayRewrite(read))
        return true;
    Report(QStringLiteral("The note file\n%1\ncould not be read completely or is of a newer version. "
                          "The note was not saved.")
               .arg(path),
           QStringLiteral("Note Not Saved"));
    return false;
}

// Says, before anything is written, which files the save rewrites and which
// stored files it deletes, so that a kill never leaves the note in two files
// nor a stored file in none (Leftovers).
bool RecordSave(CStoreRecord& record, const CNote& note, const QString& path, const QString& oldPath,
                const QString& store, QString& error)
{
    if (!record.NoteFile(path, true, &error) ||
        (!oldPath.isEmpty() && oldPath != path && !record.NoteFile(oldPath, false, &error)))
        return false;
    const CAttachmentStore files(store);
    for (const QString& queued : note.m_Attachments.DeletionQueue().Texts())
    {
        const QString name = AppPaths::FileNameOf(queued);
        if (files.PathOf(name) == AppPaths::NormalizeSeparators(queued) && !record.ToDelete(name, &error))
            return false;
    }
    return true;
}

// Writes the note into the file it belongs in (path), and takes it out of the
// file that held it (oldPath, empty for a new note). Both files must be
// readable whole before either is written, and the new one is written first,
// so a failure never loses the note nor leaves it in two files.
bool WriteNoteFiles(const CNote& note, bool isNew, const QString& path, const QString& oldPath)
{
    const bool moved = !oldPath.isEmpty() && oldPath != path;

    CNoteList old;
    NoteFileStatus oldStatus = NoteFileStatus::Missing;
    CNoteList file;
    if ((moved && !ReadForRewrite(old, oldPath, &oldStatus)) || !ReadForRewrite(file, path))
        return false;
    if (!isNew && !moved && file.FindNote(note.m_nId))
        file.ReplaceNote(note);
    else
        file.AddNote(note);
    QString error;
    if (!file.WriteNoteFile(path, &error))
    {
        Report(QStringLiteral("The note file\n%1\ncould not be written (%2). The note was not saved.")
                   .arg(path, error),
               QStringLiteral("Note Not Saved"));
        return false;
    }
    if (!moved || oldStatus == NoteFileStatus::Missing)
        return true;
    while (old.FindNote(note.m_nId))
        old.RemoveNote(note.m_nId);
    if (!old.WriteNoteFile(oldPath, &error))
        Report(QStringLiteral("The note was saved, but its old note file\n%1\ncould not be rewritten "
                              "without it (%2).")
                   .arg(oldPath, error),
               QStringLiteral("Note File Not Updated"));
    return true;
}
} // namespace

bool CNoteSaver::CheckSize(const CNote& note)
{
    // A stored text holds at most 99,999 bytes; a note with a longer one is
    // refused, never cut, whichever of its texts it is.
    if (FitsInNoteFile(note))
        return true;
    Report(QStringLiteral("This note is too large to be saved. Please shorten it or move some of its text "
                          "into another note."),
           QStringLiteral("Note Too Large"));
    return false;
}

CNoteSaver::Result CNoteSaver::Save(CNote& note, CNote* previous, const NoteIndexes& indexes,
                                    const IdProvider& nextId, const BusyNotice& busy)
{
    const auto show = [&](const QString& text)
    {
        if (busy)
            busy(text);
    };
    if (note.m_strPlainText.isEmpty())
    {
        Prompts().MessageBox(QStringLiteral("Note must contain some text."),
                             QStringLiteral("No Text In Note"), PromptButtons::Ok, PromptIcon::Warning);
        return Result::NoText;
    }
    if (!CheckSize(note))
        return Result::TooLong;

    show(QStringLiteral("Saving Information...."));
    const bool isNew = note.m_nId < 0;
    const OleDate now = OleDate::CurrentTime();
    if (isNew)
        note.m_dtCreated = now;
    note.m_dtModified = now;
    note.m_strKeyWords = note.m_strKeyWords.trimmed();
    if (isNew)
    {
        note.m_nId = nextId();
        if (note.m_nId <= 0)
        {
            show(QString());
            Report(QStringLiteral("Every note number this database can give has been handed out, so no new "
                                  "note can be saved. The note was not saved."),
                   QStringLiteral("Note Not Saved"));
            return Result::NoId;
        }
    }

    show(QStringLiteral("Copying in new attachments...."));
    const QString store = CAttachmentList::StoreFolder();
    const QString oldPath = isNew ? QString() : HoldingFile(note, indexes.fileIndex);
    const QString path = TargetFile(note, previous, oldPath);
    CStoreRecord record;
    QString error;
    if (!RecordSave(record, note, path, oldPath, store, error))
    {
        show(QString());
        Report(QStringLiteral("The note was not saved: Tallowin could not write in its folder\n%1\n(%2).")
                   .arg(WorkFolder::Path(), error),
               QStringLiteral("Note Not Saved"));
        return Result::WriteFailed;
    }
    const CAttachmentList::StoreResult stored = note.m_Attachments.StoreFiles(store, &record);
    if (!stored.Ok())
    {
        show(QString());
        Report(QStringLiteral(
                   "The attached file\n%1\ncould not be copied into the attachment store (%2). The note "
                   "was not saved.")
                   .arg(stored.failedFile, stored.error),
               QStringLiteral("Note Not Saved"));
        return Result::WriteFailed;
    }

    show(QStringLiteral("Saving Final Information...."));
    if (!WriteNoteFiles(note, isNew, path, oldPath))
    {
        note.m_Attachments.UndoStore(stored, store);
        show(QString());
        return Result::WriteFailed;
    }
    // Removed attachments go only once the note that no longer names them is written.
    note.m_Attachments.DeleteQueuedFiles();
    record.Close();

    const auto id = CIdList::Id(note.m_nId);
    if (!isNew && previous)
    {
        indexes.forest.RemoveNote(previous->m_Categories, previous->m_nId);
        indexes.sources.RemoveNoteLink(previous->GetSourceId(), previous->m_nId);
        indexes.keyWords.RemoveNote(CIdList::Id(previous->m_nId));
    }
    if (note.m_Categories.GetAssignedLevelCount() == 0 ||
        !indexes.forest.AddNote(note.m_Categories, note.m_nId))
        indexes.unassigned.AddUnique(id);
    else
        indexes.unassigned.Remove(id);
    // A source the list lacks cannot list the note: it goes with the notes without one.
    if (note.GetSourceId() > 0 && indexes.sources.GetSource(note.GetSourceId()))
    {
        indexes.sources.AddNoteLink(note.GetSourceId(), note.m_nId);
        indexes.noSource.Remove(id);
    }
    else
    {
        indexes.noSource.AddUnique(id);
    }
    indexes.keyWords.AddNote(note.m_strKeyWords, id);
    indexes.fileIndex.RemoveNoteId(id);
    CIdList ids;
    ids.AddTail(id);
    indexes.fileIndex.Add(CNoteFileEntry(path, ids));

    if (previous)
        *previous = note;
    show(QString());
    return Result::Saved;
}
