#pragma once

#include "platform/spell/SpellHighlighter.h"

// Everything the note editor shows over its text without storing it: the
// spelling marks of SpellHighlighter, the links (LinkOverlay) and the room
// for stand-in arrows (SymbolArrow). A document takes one highlighter only,
// so this one adds its formats to the marks after SpellHighlighter has set them.
// Without a spelling service only links and arrows are shown.
class CNoteHighlighter : public SpellHighlighter
{
    Q_OBJECT

public:
    CNoteHighlighter(QTextDocument* document, SpellService* service);

protected:
    void highlightBlock(const QString& text) override;

private:
    // Merges overlay into the formats already set on [start, start + length).
    void MergeFormat(int start, int length, const QTextCharFormat& overlay);
};
