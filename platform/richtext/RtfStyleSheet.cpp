/*
 * Collects style definitions and document defaults as lists of formatting words and replays them
 * onto a state when they are used. While reading, a definition is opened, fed word by word and
 * closed, which files it in the shared tables. On use, a style is flattened together with its
 * ancestors, and the result is cached by number. Definitions therefore have to be complete before
 * the first use of a style.
 */
#include "platform/richtext/RtfStyleSheet.h"

#include "platform/richtext/RtfProperties.h"

namespace
{
constexpr int kMaxWords = 64;        // in one definition
constexpr int kMaxFlatWords = 256;   // with the styles it is based on
constexpr int kMaxBasedOnDepth = 10; // a chain longer than this is cut there
// Flattened returns a reference, so the answer for an unknown style has to be an object that
// outlives the call.
const QList<RtfStyleWord> kNoWords;

void Replay(const QList<RtfStyleWord>& words, RtfCharState& c, RtfParaState& p)
{
    for (const RtfStyleWord& w : words)
        RtfProperties::Apply(c, p, w.word, w.hasParam, w.param);
}
} // namespace

RtfStyleSheet::RtfStyleSheet(RtfTables& tables) : m_tables(tables) {}

RtfDest RtfStyleSheet::Open(RtfWord word, RtfDest parent)
{
    // Style sheets and defaults open only directly in the document text; elsewhere the group stays
    // part of its parent.
    if (parent != RtfDest::Text)
        return parent;
    switch (word)
    {
    case RtfWord::Stylesheet:
        return RtfDest::StyleSheet;
    case RtfWord::Defchp:
    case RtfWord::Defpap:
        m_kind = word == RtfWord::Defchp ? Kind::DefaultChar : Kind::DefaultPara;
        m_style = RtfStyle();
        return RtfDest::Style;
    default:
        return parent;
    }
}

void RtfStyleSheet::BeginStyle()
{
    m_kind = Kind::Paragraph;
    m_number = 0; // a definition without \s is the style 0
    m_style = RtfStyle();
}

void RtfStyleSheet::Word(RtfWord word, bool hasParam, int param)
{
    switch (word)
    {
    case RtfWord::S:
        m_kind = Kind::Paragraph;
        m_number = param;
        return;
    case RtfWord::Cs:
        m_kind = Kind::Character;
        m_number = param;
        return;
    case RtfWord::Sbasedon:
        m_style.basedOn = param;
        return;
    default:
        break;
    }
    // These two states are thrown away: applying the word to them only shows whether it is a
    // formatting word worth keeping.
    RtfCharState c;
    RtfParaState p;
    if (m_style.words.size() < kMaxWords && RtfProperties::Apply(c, p, word, hasParam, param))
        m_style.words.append({word, hasParam, param});
}

void RtfStyleSheet::Close(RtfDest parent)
{
    switch (m_kind)
    {
    case Kind::Paragraph:
    case Kind::Character:
        // A group nested inside a definition closes into another parent and must not be filed as a
        // style.
        if (parent == RtfDest::StyleSheet)
            (m_kind == Kind::Paragraph ? m_tables.paragraphStyles : m_tables.characterStyles)
                .insert(m_number, m_style);
        break;
    case Kind::DefaultChar:
    case Kind::DefaultPara:
        if (parent == RtfDest::Text)
            (m_kind == Kind::DefaultChar ? m_tables.defaultChar : m_tables.defaultPara) = m_style;
        break;
    }
    m_style = RtfStyle();
}

const QList<RtfStyleWord>& RtfStyleSheet::Flattened(bool character, int number)
{
    QHash<int, QList<RtfStyleWord>>& cache = character ? m_flatCharacter : m_flatParagraph;
    // A cached style is not looked up again, so a later change to its definition or its ancestors
    // has no effect. Unknown numbers are not cached.
    if (auto it = cache.constFind(number); it != cache.constEnd())
        return *it;
    const QHash<int, RtfStyle>& styles = character ? m_tables.characterStyles : m_tables.paragraphStyles;
    if (!styles.contains(number))
        return kNoWords;
    // The chain from the style up to its first ancestor, then replayed from the top.
    QList<const RtfStyle*> chain;
    for (auto it = styles.constFind(number); it != styles.constEnd() && chain.size() < kMaxBasedOnDepth;
         it = styles.constFind(it->basedOn))
    {
        // Styles based on each other would loop: with 1 based on 2 and 2 on 1, the walk stops
        // after taking each once.
        if (chain.contains(&*it))
            break;
        chain.prepend(&*it);
    }
    QList<RtfStyleWord> words;
    // Ancestors come first so that the style's own words override them. The total stays at 256 or
    // less, which keeps the count passed to mid from going negative; a negative one would mean no
    // limit.
    for (const RtfStyle* style : chain)
        words += style->words.mid(0, kMaxFlatWords - words.size());
    // The reference points into the cache, and a later insertion may move it, so it should be used
    // up before another style is flattened.
    return *cache.insert(number, words);
}

void RtfStyleSheet::ApplyParagraphStyle(int number, RtfCharState& c, RtfParaState& p)
{
    Replay(Flattened(false, number), c, p);
}

void RtfStyleSheet::ApplyCharacterStyle(int number, RtfCharState& c)
{
    RtfParaState ignored;
    Replay(Flattened(true, number), c, ignored);
}

void RtfStyleSheet::ApplyDefaults(RtfCharState& c) const
{
    RtfParaState ignored;
    Replay(m_tables.defaultChar.words, c, ignored);
}

void RtfStyleSheet::ApplyDefaults(RtfParaState& p) const
{
    RtfCharState ignored;
    Replay(m_tables.defaultPara.words, ignored, p);
}
