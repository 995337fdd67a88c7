#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// A set of words accepted beside the dictionary (the user's words, the words
// ignored for the session), matched as a dictionary matches: a word stored in
// lower case also accepts its capitalised and all-capitals forms, a
// capitalised one its all-capitals form; "Word's" is accepted with "Word".
class SpellWordSet
{
public:
    bool Insert(const QString& word);
    bool Remove(const QString& word);
    void Clear();
    bool IsEmpty() const { return m_words.isEmpty(); }
    bool ContainsExactly(const QString& word) const { return m_words.contains(word); }
    bool Accepts(const QString& word) const;
    // Sorted case-insensitively, then by case.
    QStringList Words() const;

private:
    bool AcceptsForm(const QString& word) const;
    QSet<QString> m_words;
    QSet<QString> m_upper; // every word in capitals
};
