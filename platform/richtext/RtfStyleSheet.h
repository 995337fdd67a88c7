#pragma once

#include "platform/richtext/RtfControlWords.h"
#include "platform/richtext/RtfTypes.h"

#include <QHash>
#include <QList>

// The style sheet and the document defaults (\defchp, \defpap). A style keeps
// the formatting words of its definition; using a style replays the words of
// the styles it is based on, then its own, as if they stood in the text.
class RtfStyleSheet
{
public:
    explicit RtfStyleSheet(RtfTables& tables);

    // The part a destination word opens inside the parent, or the parent itself.
    RtfDest Open(RtfWord word, RtfDest parent);
    // Every group inside the style sheet is the definition of one style.
    void BeginStyle();
    void Word(RtfWord word, bool hasParam, int param);
    // A definition closes into its parent: it is kept when that is where it belongs.
    void Close(RtfDest parent);

    void ApplyParagraphStyle(int number, RtfCharState& c, RtfParaState& p);
    void ApplyCharacterStyle(int number, RtfCharState& c);
    // What \plain and \pard return to.
    void ApplyDefaults(RtfCharState& c) const;
    void ApplyDefaults(RtfParaState& p) const;

private:
    enum class Kind
    {
        Paragraph,
        Character,
        DefaultChar,
        DefaultPara
    };

    const QList<RtfStyleWord>& Flattened(bool character, int number);

    RtfTables& m_tables;
    Kind m_kind = Kind::Paragraph;
    int m_number = 0;
    RtfStyle m_style;
    QHash<int, QList<RtfStyleWord>> m_flatParagraph;
    QHash<int, QList<RtfStyleWord>> m_flatCharacter;
};
