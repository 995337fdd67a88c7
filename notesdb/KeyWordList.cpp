#include "notesdb/KeyWordList.h"

void CKeyWordList::AddWord(const CKeyWord& entry)
{
    for (CKeyWord& w : m_Words)
    {
        if (w.m_strWord == entry.m_strWord)
        {
            w.m_NoteIds.Merge(entry.m_NoteIds);
            return;
        }
    }
    m_Words.append(entry);
}

QStringList CKeyWordList::SplitWords(const QString& source)
{
    QString text = source;
    while (text.startsWith(u','))
        text.remove(0, 1);
    while (text.endsWith(u','))
        text.chop(1);
    qsizetype lead = 0;
    while (lead < text.size() && text[lead].isSpace())
        ++lead;
    text.remove(0, lead);

    QStringList words;
    if (text.indexOf(u',', 1) > 0 && text.size() > 1)
    {
        for (const QString& piece : (text + u',').split(u','))
            words.append(piece.trimmed());
        words.removeLast(); // the piece after the appended comma
    }
    else if (!text.isEmpty())
    {
        words.append(text.trimmed());
    }
    return words;
}

void CKeyWordList::AddNote(const QString& text, CIdList::Id noteId)
{
    for (const QString& word : SplitWords(text))
    {
        CKeyWord entry;
        entry.m_strWord = word;
        entry.m_NoteIds.AddTail(noteId);
        AddWord(entry);
    }
}

void CKeyWordList::RemoveNote(CIdList::Id noteId)
{
    for (qsizetype i = m_Words.size() - 1; i >= 0; --i)
    {
        m_Words[i].m_NoteIds.Remove(noteId);
        if (m_Words[i].m_NoteIds.IsEmpty())
            m_Words.removeAt(i);
    }
}

const CKeyWord* CKeyWordList::Find(const QString& word) const
{
    for (const CKeyWord& w : m_Words)
        if (w.m_strWord == word)
            return &w;
    return nullptr;
}
