/*
 * Gathers the cell edges a row defines and the alignment of each cell's first paragraph, then
 * turns the two lists into one paragraph format with tab stops. Edges arrive through Word, cells
 * through CellParagraph and EndCell, and Paragraph pairs them by index before it clears the cells.
 * Edges and gap outlive the row, so they serve the next one until another \trowd resets them.
 */
#include "platform/richtext/RtfTableRow.h"

#include "platform/richtext/RtfProperties.h"

namespace
{
constexpr int kMaxCells = 64;
}

void RtfTableRow::Word(RtfWord word, int param)
{
    switch (word)
    {
    case RtfWord::Trowd:
        m_edges.clear();
        m_gap = 0;
        break;
    case RtfWord::Trgaph:
        m_gap = qBound(0, param, RtfProperties::kMaxTwips);
        break;
    case RtfWord::Cellx:
        if (int(m_edges.size()) < kMaxCells)
            m_edges.push_back(qBound(-RtfProperties::kMaxTwips, param, RtfProperties::kMaxTwips));
        break;
    default:
        break;
    }
}

void RtfTableRow::CellParagraph(const RtfParaState& para, const RtfCharState& mark)
{
    if (!m_started)
    {
        m_started = true;
        m_para = para;
        m_mark = mark;
    }
    // The flag stays set until EndCell, so later paragraphs of the same cell cannot add a second
    // alignment and shift the indices.
    if (!m_cellAligned && int(m_align.size()) < kMaxCells)
    {
        m_cellAligned = true;
        m_align.push_back(para.align);
    }
}

void RtfTableRow::EndCell(const RtfParaState& para, const RtfCharState& mark)
{
    CellParagraph(para, mark);
    m_cellAligned = false;
}

RtfParaState RtfTableRow::Paragraph(const RtfParaState& current, RtfCharState& mark)
{
    RtfParaState p = m_started ? m_para : current;
    if (m_started)
        mark = m_mark;
    p.inTable = false;
    p.tabs.clear();
    int last = 0;
    // The first cell needs no stop. With edges 2000 and 5000 and a gap of 100, the second spans
    // 2100 to 4900: centred it gets a stop at 3500.
    for (size_t cell = 1; cell < m_align.size() && cell < m_edges.size(); ++cell)
    {
        const int left = m_edges[cell - 1] + m_gap;
        const int right = m_edges[cell] - m_gap;
        RtfTab tab{left, RtfTab::Left};
        if (m_align[cell] == 1)
            tab = {(left + right) / 2, RtfTab::Centre};
        else if (m_align[cell] == 2)
            tab = {right, RtfTab::Right};
        if (tab.position <= last || tab.position > RtfProperties::kMaxTwips)
            break; // cells that overlap, run backwards or off the page: the rest keep the default stops
        p.tabs.append(tab);
        last = tab.position;
    }
    Clear();
    return p;
}

void RtfTableRow::Clear()
{
    m_started = false;
    m_align.clear();
    m_cellAligned = false;
}
