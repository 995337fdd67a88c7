#pragma once

#include "platform/spell/SpellTypes.h"

#include <QList>
#include <QString>
#include <QStringView>

// Splits text into the words a word processor checks: letters and digits joined
// by inner apostrophes ("don't", "o’clock") and hyphens ("well-known"); other
// punctuation separates. Optionally passes over HTML tags and over URLs, e-mail
// addresses and domain names as a whole.
class SpellTokenizer
{
public:
    static QList<SpellWord> Split(QStringView text, bool skipMarkup, bool skipDomainNames);

    // The parts of a hyphenated word, as words of the same text.
    static QList<SpellWord> SplitCompound(QStringView text, const SpellWord& word);

    // The form looked up: typographic apostrophes and hyphens become ASCII ones.
    static QString Normalize(QStringView word);

    // Whether a whitespace-delimited chunk (outer punctuation included) is a
    // URL, an e-mail address or a domain name.
    static bool IsDomainLike(QStringView chunk);
};
