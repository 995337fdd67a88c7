#pragma once

#include "platform/richtext/RtfControlWords.h"
#include "platform/richtext/RtfTypes.h"

#include <vector>

// A table row as the reader flattens it: one paragraph of the row's cells
// joined by tabs, in the format of the first cell's first paragraph, with a
// tab stop where each further cell's text stands: at its left edge, its middle
// or its right edge, as the cell's own paragraph is aligned.
class RtfTableRow
{
public:
    // \trowd, \trgaph and \cellx: where the cells of the row lie.
    void Word(RtfWord word, int param);

    // A paragraph of the current cell ended, by \par inside the cell or by \cell.
    void CellParagraph(const RtfParaState& para, const RtfCharState& mark);
    void EndCell(const RtfParaState& para, const RtfCharState& mark);
    bool Started() const { return m_started; }

    // The format of the row's paragraph; the row's content is over.
    RtfParaState Paragraph(const RtfParaState& current, RtfCharState& mark);
    void Clear();

private:
    std::vector<int> m_edges; // the right edge of each cell, twips
    int m_gap = 0;            // \trgaph: from a cell's edge to its text
    bool m_started = false;
    RtfParaState m_para;
    RtfCharState m_mark;
    std::vector<int> m_align; // of each cell ended so far
    bool m_cellAligned = false;
};
