/*
 * Keeps the words exactly as given, plus a second set of their capitals forms that answers
 * all-capitals lookups without a scan. Insert(), Remove() and Clear() must keep both sets in step.
 */
#include "platform/spell/SpellWordSet.h"

#include <algorithm>

bool SpellWordSet::Insert(const QString& word)
{
    if (m_words.contains(word))
        return false;
    m_words.insert(word);
    m_upper.insert(word.toUpper());
    return true;
}

bool SpellWordSet::Remove(const QString& word)
{
    if (!m_words.remove(word))
        return false;
    // Rebuilt from scratch because words can share a capitals form: removing "Polish" must keep
    // "POLISH" while "polish" is stored.
    m_upper.clear();
    for (const QString& w : std::as_const(m_words))
        m_upper.insert(w.toUpper());
    return true;
}

void SpellWordSet::Clear()
{
    m_words.clear();
    m_upper.clear();
}

bool SpellWordSet::Accepts(const QString& word) const
{
    if (m_words.isEmpty())
        return false;
    if (AcceptsForm(word))
        return true;
    // Expects the ASCII apostrophe that normalising gives; the size test keeps a bare "'s" from
    // becoming an empty word.
    if (word.size() > 2 && (word.endsWith(QLatin1String("'s")) || word.endsWith(QLatin1String("'S"))))
        return AcceptsForm(word.chopped(2));
    return false;
}

bool SpellWordSet::AcceptsForm(const QString& word) const
{
    if (m_words.contains(word))
        return true;
    const QString lower = word.toLower();
    // A lower-case word needs an exact match: stored "Paris" accepts "PARIS" but not "paris".
    if (word == lower)
        return false;
    if (word == word.toUpper())
        return m_upper.contains(word);
    // Capitalised: the first letter upper, the rest as stored in lower case.
    const QString tail = word.mid(1);
    return tail == tail.toLower() && m_words.contains(lower);
}

QStringList SpellWordSet::Words() const
{
    QStringList out(m_words.begin(), m_words.end());
    std::sort(out.begin(), out.end(),
              [](const QString& a, const QString& b)
              {
                  const int c = a.compare(b, Qt::CaseInsensitive);
                  // The tie-break gives one fixed order whatever the hash order.
                  return c != 0 ? c < 0 : a < b;
              });
    return out;
}
