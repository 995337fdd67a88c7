/*
 * Keeps the key words and their note ids in a list, with a hash from each word to its position in
 * that list. A change of the list must keep the hash in step: adding records the new position, and
 * removing sets all positions anew. Key-word texts come in through AddNote, which cuts them with
 * SplitWords.
 */
#include "notesdb/KeyWordList.h"

#include <algorithm>

void CKeyWordList::RemoveAll()
{
    m_Words.clear();
    m_PositionOfWord.clear();
}

void CKeyWordList::AddWord(const CKeyWord& entry)
{
    const auto found = m_PositionOfWord.constFind(entry.m_strWord);
    if (found != m_PositionOfWord.constEnd())
    {
        m_Words[*found].m_NoteIds.Merge(entry.m_NoteIds);
        return;
    }
    m_PositionOfWord.insert(entry.m_strWord, m_Words.size());
    m_Words.append(entry);
}

// ", red, blue," loses its outer commas and then its leading blanks, and the remaining "red, blue"
// gives "red" and "blue". A text without an inner comma gives one word, an empty one none.
QStringList CKeyWordList::SplitWords(const QString& source)
{
    QString text = source;
    qsizetype commas = 0;
    while (commas < text.size() && text[commas] == u',')
        ++commas;
    text.remove(0, commas);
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
    // AddWord of a one-id entry per word, without building the entry first.
    for (const QString& word : SplitWords(text))
    {
        const auto found = m_PositionOfWord.constFind(word);
        if (found != m_PositionOfWord.constEnd())
        {
            // A word repeated within one text finds its own entry here, and the id is not added
            // twice.
            m_Words[*found].m_NoteIds.AddUnique(noteId);
            continue;
        }
        m_PositionOfWord.insert(word, m_Words.size());
        CKeyWord& entry = m_Words.emplaceBack();
        entry.m_strWord = word;
        entry.m_NoteIds.AddTail(noteId);
    }
}

void CKeyWordList::RemoveNote(CIdList::Id noteId)
{
    for (CKeyWord& w : m_Words)
        w.m_NoteIds.Remove(noteId);
    const auto kept = std::remove_if(m_Words.begin(), m_Words.end(),
                                     [](const CKeyWord& w) { return w.m_NoteIds.IsEmpty(); });
    // When no word lost its last note, the positions still hold. After an erase the later words
    // have moved up, so the hash is built again.
    if (kept == m_Words.end())
        return;
    m_Words.erase(kept, m_Words.end());
    m_PositionOfWord.clear();
    for (qsizetype i = 0; i < m_Words.size(); ++i)
        m_PositionOfWord.insert(m_Words[i].m_strWord, i);
}

const CKeyWord* CKeyWordList::Find(const QString& word) const
{
    const qsizetype at = m_PositionOfWord.value(word, -1);
    return at < 0 ? nullptr : &m_Words[at];
}
