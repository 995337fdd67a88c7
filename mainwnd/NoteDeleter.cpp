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
    QStringList paths;
    QHash<QString, QList<int>> idsByPath;
    for (const CNote& note : notes)
    {
        if (note.m_nId <= 0)
            continue;
        const QString path = note.GetFilePath();
        if (!idsByPath.contains(path))
            paths.append(path);
        idsByPath[path].append(note.m_nId);
    }
    QSet<int> failed;
    for (const QString& path : paths)
    {
        const QList<int>& ids = idsByPath[path];
        CNoteList file;
        const NoteFileStatus status = file.ReadNoteFile(path);
        bool removed = false;
        for (int id : ids)
            if (file.FindNote(id))
            {
                file.RemoveNote(id);
                removed = true;
            }
        // A file not read whole is never rewritten: its notes stay where they are.
        if (!MayRewrite(status) || (removed && !file.WriteNoteFile(path)))
            for (int id : ids)
                failed.insert(id);
    }

    QList<int> deleted;
    QSet<int> done;
    for (const CNote& note : notes)
    {
        const int id = note.m_nId;
        if (id <= 0 || failed.contains(id) || done.contains(id))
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
    if (note.GetSourceId() <= 0)
        indexes.noSource.Remove(CIdList::Id(id));
    else
        // Sources.dat keeps the link until it is next rewritten.
        indexes.sources.RemoveNoteLink(note.GetSourceId(), id);
    indexes.forest.RemoveNote(note.m_Categories, id);
    indexes.keyWords.RemoveNote(CIdList::Id(id));
    indexes.fileIndex.RemoveNoteId(CIdList::Id(id));
}
