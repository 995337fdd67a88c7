#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class Hunspell;

// One Hunspell dictionary (.aff and .dic pair). Words travel as QString; the
// conversion to and from the dictionary's own encoding happens here.
class SpellDictionary
{
public:
    SpellDictionary();
    ~SpellDictionary();
    SpellDictionary(const SpellDictionary&) = delete;
    SpellDictionary& operator=(const SpellDictionary&) = delete;

    // Loads the pair; on failure the dictionary stays closed and error says why.
    bool Open(const QString& affPath, const QString& dicPath, QString* error);
    bool IsOpen() const { return m_hunspell != nullptr; }
    QString Encoding() const { return m_encoding; }

    // A word the dictionary's encoding cannot hold is not in it.
    bool Check(const QString& word);
    QStringList Suggest(const QString& word);

private:
    class Codec;
    std::unique_ptr<Hunspell> m_hunspell;
    std::unique_ptr<Codec> m_codec;
    QString m_encoding;
};
