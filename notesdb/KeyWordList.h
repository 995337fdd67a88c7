#pragma once

#include "notesdb/KeyWord.h"

#include <QHash>
#include <QList>

// Every distinct key word with the ids of its notes, in the order words were
// first added. Rebuilt from the notes at every start; never stored. Words are
// found through a hash of their positions.
class CKeyWordList
{
public:
    void RemoveAll();
    void AddWord(const CKeyWord& entry);
    // Adds the note under each word of a comma-separated key-word text.
    void AddNote(const QString& text, CIdList::Id noteId);
    void RemoveNote(CIdList::Id noteId);

    int GetCount() const { return int(m_Words.size()); }
    const CKeyWord* GetAt(int index) const
    {
        return (index >= 0 && index < m_Words.size()) ? &m_Words[index] : nullptr;
    }
    const CKeyWord* Find(const QString& word) const;
    const QList<CKeyWord>& Words() const { return m_Words; }

    // The words a key-word text holds, as AddNote splits it.
    static QStringList SplitWords(const QString& text);

private:
    QList<CKeyWord> m_Words;
    QHash<QString, qsizetype> m_PositionOfWord;
};
