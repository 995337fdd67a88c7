/*
 * Remembers measured text heights by note id: Store files a height under its width and zoom, and
 * Find returns it only while the note's text equals the text it was measured for.
 */
#include "notesdb/CardHeightCache.h"

int CCardHeightCache::Find(int noteId, const CNoteText& rtf, double zoom, int width) const
{
    const auto it = m_entries.constFind(noteId);
    if (it == m_entries.constEnd() || it->rtf != rtf)
        return -1;
    for (const Measured& m : it->heights)
        if (m.width == width && m.zoom == zoom)
            return m.height;
    return -1;
}

void CCardHeightCache::Store(int noteId, const CNoteText& rtf, double zoom, int width, int height)
{
    Entry& entry = m_entries[noteId];
    if (entry.rtf != rtf)
    {
        entry.rtf = rtf;
        entry.heights.clear();
    }
    for (auto it = entry.heights.begin(); it != entry.heights.end(); ++it)
        if (it->width == width && it->zoom == zoom)
        {
            // Removed here and appended below, so a repeated width and zoom moves to the back
            // instead of appearing twice.
            entry.heights.erase(it);
            break;
        }
    // The front is the height stored longest ago; Find does not change the order.
    if (int(entry.heights.size()) >= kHeightsPerNote)
        entry.heights.erase(entry.heights.begin());
    entry.heights.push_back({zoom, width, height});
}
