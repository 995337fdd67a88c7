/*
 * Answers where a card starts and which card lies at a pixel row, using a Fenwick tree of partial
 * height sums. Reset builds the tree, SetHeight passes a change through it, and TopOf and IndexAt
 * read it; m_total and m_estimated are kept in step.
 */
#include "notesdb/CardStackHeights.h"

void CCardStackHeights::Reset(const std::vector<int>& heights, const std::vector<bool>& exact)
{
    m_heights = heights;
    m_exact = exact;
    // Cards without a flag count as estimates.
    m_exact.resize(m_heights.size(), false);
    const size_t n = m_heights.size();
    m_tree.assign(n + 1, 0);
    m_total = 0;
    m_estimated = 0;
    for (size_t i = 0; i < n; ++i)
    {
        m_heights[i] = std::max(0, m_heights[i]);
        m_total += m_heights[i];
        m_estimated += m_exact[i] ? 0 : 1;
        // Linear construction: each node passes its sum on to its parent.
        m_tree[i + 1] += m_heights[i];
        // Adds the lowest set bit: node 6 has lowest bit 2, so its parent is 8.
        const size_t parent = (i + 1) + ((i + 1) & (~(i + 1) + 1));
        if (parent <= n)
            m_tree[parent] += m_tree[i + 1];
    }
    m_topBit = 1;
    while (m_topBit * 2 <= int(n))
        m_topBit *= 2;
    if (n == 0)
        m_topBit = 0;
}

void CCardStackHeights::Clear()
{
    Reset({}, {});
}

void CCardStackHeights::SetHeight(int index, int height, bool exact)
{
    if (index < 0 || index >= Count())
        return;
    const size_t i = size_t(index);
    // Handled before the early return below, so an estimate confirmed at the same height still
    // leaves the estimated count.
    if (m_exact[i] != exact)
    {
        m_estimated += exact ? -1 : 1;
        m_exact[i] = exact;
    }
    height = std::max(0, height);
    const qint64 delta = height - m_heights[i];
    if (delta == 0)
        return;
    m_heights[i] = height;
    m_total += delta;
    for (size_t k = i + 1; k < m_tree.size(); k += k & (~k + 1))
        m_tree[k] += delta;
}

qint64 CCardStackHeights::TopOf(int index) const
{
    if (index <= 0)
        return 0;
    if (index >= Count())
        return m_total;
    qint64 sum = 0;
    for (size_t k = size_t(index); k > 0; k -= k & (~k + 1))
        sum += m_tree[k];
    return sum;
}

int CCardStackHeights::IndexAt(qint64 y) const
{
    if (y < 0)
        return 0;
    if (y >= m_total)
        return Count();
    // The largest prefix whose sum stays at or below y is the cards wholly above y.
    size_t pos = 0;
    qint64 remaining = y;
    for (size_t step = size_t(m_topBit); step > 0; step /= 2)
    {
        const size_t next = pos + step;
        // For heights 10, 20, 30 and y = 10, step 2 fails (30 > 10), step 1 fits (10 <= 10), and
        // the result is card 1. The <= also passes over cards of height 0.
        if (next < m_tree.size() && m_tree[next] <= remaining)
        {
            pos = next;
            remaining -= m_tree[next];
        }
    }
    return int(pos);
}
