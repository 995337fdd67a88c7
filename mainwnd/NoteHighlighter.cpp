/*
 * Layers display-only formats over a block each time it is highlighted: the base class's formats
 * first, then links, then hidden arrow characters. Both later layers go through MergeFormat, which
 * reads back what is already set and adds to it.
 */
#include "mainwnd/NoteHighlighter.h"

#include "mainwnd/LinkOverlay.h"
#include "widgets/SymbolArrow.h"

#include <QTextDocument>

CNoteHighlighter::CNoteHighlighter(QTextDocument* document, SpellService* service)
    : SpellHighlighter(document, service)
{
}

void CNoteHighlighter::highlightBlock(const QString& text)
{
    SpellHighlighter::highlightBlock(text);
    for (const LinkOverlay::LinkRange& link : LinkOverlay::BlockLinks(currentBlock()))
        MergeFormat(link.start, link.length, LinkOverlay::LinkFormat(link.text));
    // Links are already merged by now, so leaving here skips only the arrows.
    if (!SymbolArrow::NeedsStandIn() || !document())
        return;
    const QTextBlock block = currentBlock();
    const QFont documentFont = document()->defaultFont();
    for (auto it = block.begin(); !it.atEnd(); ++it)
    {
        const QTextFragment fragment = it.fragment();
        if (!SymbolArrow::IsArrowFace(fragment.charFormat()))
            continue;
        // Resolving against the document font fills in whatever the fragment's own font leaves
        // unset.
        const QTextCharFormat hidden =
            SymbolArrow::HiddenFormat(fragment.charFormat().font().resolve(documentFont), documentFont);
        // Fragment positions count from the document start, formats from the block start: in a
        // block at 100, index 2 of a fragment at 104 is offset 6.
        const QString part = fragment.text();
        for (qsizetype i = 0; i < part.size(); ++i)
            if (part[i] == QChar(SymbolArrow::kStoredChar))
                MergeFormat(fragment.position() - block.position() + int(i), 1, hidden);
    }
}

void CNoteHighlighter::MergeFormat(int start, int length, const QTextCharFormat& overlay)
{
    // Runs of one format are merged at once; a mark inside a link splits it.
    int runStart = start;
    QTextCharFormat run = format(start);
    // The loop goes one step past the range to flush the last run. With start 3, length 4 and a
    // mark on 5 and 6, it merges 3-4 when i is 5 and 5-6 when i is 7.
    for (int i = start + 1; i <= start + length; ++i)
    {
        const QTextCharFormat next = i < start + length ? format(i) : QTextCharFormat();
        if (i < start + length && next == run)
            continue;
        QTextCharFormat merged = run;
        merged.merge(overlay);
        setFormat(runStart, i - runStart, merged);
        runStart = i;
        run = next;
    }
}
