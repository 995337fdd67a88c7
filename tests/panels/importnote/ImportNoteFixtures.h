#pragma once

// Archive notes for the tests of the import note dialogs.
#include "mainwnd/NoteEditCtrl.h"
#include "notesdb/Note.h"

namespace ImportNoteFixtures
{
// The note control's RTF of a plain text.
inline QString RtfOf(const QString& text)
{
    CNoteEditCtrl box;
    box.setPlainText(text);
    return box.GetRtf();
}

// A note of the import list with its text, its modified time and the four
// unassigned levels.
inline CNote NoteWith(const QString& text, const OleDate& modified)
{
    CNote note;
    note.m_nId = 5;
    note.m_strGuid = QStringLiteral("{SAME}");
    note.m_strPlainText = text;
    note.m_strRtf = RtfOf(text);
    note.m_dtModified = modified;
    note.m_Categories.Reset(true);
    return note;
}
} // namespace ImportNoteFixtures
