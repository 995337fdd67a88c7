#pragma once

#include <QtGlobal>

#include <algorithm>
#include <vector>

// Running totals of the card heights of one note list, by list position: the
// top of any card and the card at any pixel row are found in logarithmic
// time, and a card whose height changes (measured exactly, a picture decoded,
// a zoom change) updates the totals without a walk over the list. Each height
// is either exact (the card was laid out) or an estimate still to be refined.
class CCardStackHeights
{
public:
    void Reset(const std::vector<int>& heights, const std::vector<bool>& exact);
    void Clear();

    int Count() const { return int(m_heights.size()); }
    int HeightAt(int index) const { return m_heights[size_t(index)]; }
    bool IsExact(int index) const { return m_exact[size_t(index)]; }
    int EstimatedCount() const { return m_estimated; }

    // Changes one height; the totals follow.
    void SetHeight(int index, int height, bool exact);

    qint64 Total() const { return m_total; }
    // The sum of the heights before index (0 for the first card).
    qint64 TopOf(int index) const;
    // The card whose rows hold y: the first card whose bottom lies below y;
    // Count() when y lies at or past the total, 0 when y is negative.
    int IndexAt(qint64 y) const;

    // What the heights stand for, kept by the card stack: the list's
    // revisions and the layout they were measured under, the layout
    // generation that stamps exact heights and the cards placed in view
    // [m_nPlacedFirst, m_nPlacedEnd).
    struct Basis
    {
        quint64 structure = 0;
        quint64 content = 0;
        int width = -1;
        double zoom = 0.0;
        int settings[5] = {};
        int divider = -1;
        const void* authors = nullptr;

        bool SameLayout(const Basis& o) const
        {
            return content == o.content && width == o.width && zoom == o.zoom && divider == o.divider &&
                   authors == o.authors && std::equal(settings, settings + 5, o.settings);
        }
    };
    Basis m_basis;
    quint32 m_nGeneration = 0;
    int m_nPlacedFirst = 0;
    int m_nPlacedEnd = 0;
    // Cards outside the placed range may still hold a view (after a rebuild).
    bool m_bSweepOutside = false;
    // The positions whose selected or hover flag is set, known while the
    // structure revision stays what it was when they were taken: a click then
    // clears those instead of walking the list.
    struct Flagged
    {
        bool known = false;
        quint64 structure = 0;
        std::vector<int> positions;
    };
    Flagged m_selected;
    Flagged m_hovered;

private:
    std::vector<int> m_heights;
    std::vector<bool> m_exact;
    std::vector<qint64> m_tree; // Fenwick tree over m_heights, 1-based
    qint64 m_total = 0;
    int m_estimated = 0;
    int m_topBit = 0; // the highest power of two not above Count()
};
