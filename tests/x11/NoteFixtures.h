#pragma once

// Notes stored for the tests on a display: note i + 1 filed at paths[i]
// ("History/Rome"; an empty path for a note without category), one note file
// each, with "Note n." as text.
#include "notesdb/IdList.h"
#include "notesdb/NoteList.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace OnScreen
{
inline CIdList StoreNotesFiledAt(const QStringList& paths)
{
    CIdList ids;
    for (int i = 0; i < paths.size(); ++i)
    {
        CNote note;
        note.m_nId = i + 1;
        note.m_strRtf = QStringLiteral("{\\rtf1\\ansi\\pard Note %1.\\par}").arg(i + 1);
        note.m_strPlainText = QStringLiteral("Note %1.").arg(i + 1);
        note.m_dtCreated = note.m_dtModified = OleDate(2006, 3, 1 + i, 9, 0, 0);
        note.m_Categories.Reset(true);
        const QStringList levels = paths[i].split('/', Qt::SkipEmptyParts);
        for (int level = 0; level < levels.size(); ++level)
            note.m_Categories.SetLevel(
                CCategoryLevel(level, levels[level], level > 0 ? levels[level - 1] : QString()));
        CNoteList file;
        file.AddNote(note);
        EXPECT_TRUE(file.WriteNoteFile(note.GetFilePath())) << note.m_nId;
        ids.AddTail(CIdList::Id(note.m_nId));
    }
    return ids;
}
} // namespace OnScreen
