#include "mainwnd/NoteDeleter.h"

#include "notesdb/CategoryTreeList.h"
#include "notesdb/KeyWordList.h"
#include "notesdb/NoteFileIndex.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>

QList<int> CNoteDeleter::DeleteNotes(const QList<CNote>& notes, const NoteIndexes& indexes)
{
    // A note's file is the one the index names: the note's own source id may
    // have been reset since it was written there.
    QStringList paths;
    QHash<QString, QList<int>> idsByPath;
    for (const CNote& note : notes)
    {
        CNoteFileEntry entry;
        if (note.m_nId <= 0 || !indexes.fileIndex.FindFileOfNote(entry, CIdList::Id(note.m_nId)))
            continue;
        if (!idsByPath.contains(entry.m_strPath))
            paths.append(entry.m_strPath);
        idsByPath[entry.m_strPath].append(note.m_nId);
    }
    // Only notes taken out of their file go from the indexes, with their
    // attachments; a note no file was found to hold stays everywhere.
    QSet<int> removed;
    for (const QString& path : paths)
    {
        const QList<int>& ids = idsByPath[path];
        CNoteList file;
        const NoteFileStatus status = file.ReadNoteFile(path);
        // A file not read whole is never rewritten: its notes stay where they are.
        if (!MayRewrite(status))
            continue;
        QList<int> taken;
        for (int id : ids)
            while (file.FindNote(id))
            {
                file.RemoveNote(id);
                taken.append(id);
            }
        if (!taken.isEmpty() && file.WriteNoteFile(path))
            for (int id : taken)
                removed.insert(id);
    }

    QList<int> deleted;
    QSet<int> done;
    for (const CNote& note : notes)
    {
        const int id = note.m_nId;
        if (!removed.contains(id) || done.contains(id))
            continue;
        done.insert(id);
        RemoveFromIndexes(note, indexes);
        for (const CAttachment& attachment : note.m_Attachments.m_Items)
            if (!attachment.IsNotStored())
                QFile::remove(attachment.GetStoredFilePath());
        deleted.append(id);
    }
    return deleted;
}

void CNoteDeleter::RemoveFromIndexes(const CNote& note, const NoteIndexes& indexes)
{
    const int id = note.m_nId;
    if (note.m_Categories.GetAssignedLevelCount() == 0)
        indexes.unassigned.Remove(CIdList::Id(id));
    // A note whose source the list lacks is listed with the notes without one.
    indexes.noSource.Remove(CIdList::Id(id));
    // Sources.dat keeps the link until it is next rewritten.
    indexes.sources.RemoveNoteLink(note.GetSourceId(), id);
    indexes.forest.RemoveNote(note.m_Categories, id);
    indexes.keyWords.RemoveNote(CIdList::Id(id));
    indexes.fileIndex.RemoveNoteId(CIdList::Id(id));
}
