/*
 * Adds a key word to the notes of a list that lack it, or takes it from those that carry it, and
 * reports which notes changed. The new texts are worked out first and grouped by file, so that
 * each file is read and written once. The notes in memory and the key-word index follow after
 * their file was written, so a failed write leaves both as they were.
 */
#include "notesdb/KeyWordApply.h"

#include "notesdb/KeyWordList.h"
#include "notesdb/KeyWordText.h"
#include "notesdb/NoteFileIndex.h"
#include "notesdb/NoteList.h"

#include <QHash>
#include <QList>
#include <QSet>

namespace KeyWordApply
{
Result Apply(CNoteList& list, CKeyWordList& index, const CNoteFileIndex& files, const CKeyWord& word,
             bool attach)
{
    Result result;
    // Carriers and new texts are taken from word before the index changes, so word may itself be
    // an entry of that index.
    QSet<CIdList::Id> carriers;
    for (int i = 0; i < word.m_NoteIds.GetCount(); ++i)
        carriers.insert(word.m_NoteIds.GetAt(i));

    // The new texts, by file, in list order.
    QHash<QString, QList<QPair<CNote*, QString>>> byFile;
    QStringList fileOrder;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        CNote* note = list.GetAt(i);
        const bool carries = carriers.contains(CIdList::Id(note->m_nId));
        // Attaching skips a note that has the word, detaching one that lacks it; skipped notes
        // appear in neither result list.
        if (carries == attach)
            continue;
        const QString text = attach ? KeyWordText::Attach(note->m_strKeyWords, word.m_strWord)
                                    : KeyWordText::Detach(note->m_strKeyWords, word.m_strWord);
        CNoteFileEntry entry;
        if (!files.FindFileOfNote(entry, CIdList::Id(note->m_nId)))
        {
            result.notChanged.AddTail(CIdList::Id(note->m_nId));
            continue;
        }
        if (!byFile.contains(entry.m_strPath))
            fileOrder.append(entry.m_strPath);
        byFile[entry.m_strPath].append({note, text});
    }

    for (const QString& path : fileOrder)
    {
        const QList<QPair<CNote*, QString>>& changes = byFile[path];
        CNoteList stored;
        // A file that may not be rewritten gives no copies: inFile stays empty, nothing is written
        // and its notes end in notChanged.
        const bool whole = MayRewrite(stored.ReadNoteFile(path));
        QSet<int> inFile;
        for (const auto& [note, text] : changes)
            if (CNote* copy = whole ? stored.FindNote(note->m_nId) : nullptr)
            {
                copy->m_strKeyWords = text;
                inFile.insert(note->m_nId);
            }
        const bool written = !inFile.isEmpty() && stored.WriteNoteFile(path);
        for (const auto& [note, text] : changes)
        {
            const CIdList::Id id(note->m_nId);
            if (!written || !inFile.contains(note->m_nId))
            {
                result.notChanged.AddTail(id);
                continue;
            }
            note->m_strKeyWords = text;
            // Taking the note out of every word first is what drops a detached word; AddNote only
            // adds.
            index.RemoveNote(id);
            index.AddNote(text, id);
            result.changed.AddTail(id);
        }
    }
    return result;
}
} // namespace KeyWordApply
