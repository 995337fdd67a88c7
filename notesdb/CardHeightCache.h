#pragma once

#include "notesdb/NoteText.h"

#include <QHash>
#include <QString>

#include <vector>

// Measured text heights of the cards, per note, width and zoom, so that a
// relayout measures only what changed. An entry is keyed by the note id and
// holds the text it was measured for: a changed text drops the note's heights.
class CCardHeightCache
{
public:
    // -1 when the height is not known.
    int Find(int noteId, const CNoteText& rtf, double zoom, int width) const;
    void Store(int noteId, const CNoteText& rtf, double zoom, int width, int height);
    void Clear() { m_entries.clear(); }
    int Count() const { return int(m_entries.size()); }

    // Heights remembered per note; a window resized or zoomed back and forth
    // between a few states measures each only once.
    static constexpr int kHeightsPerNote = 4;

private:
    struct Measured
    {
        double zoom;
        int width;
        int height;
    };
    struct Entry
    {
        CNoteText rtf;
        std::vector<Measured> heights; // most recent last
    };
    QHash<int, Entry> m_entries;
};
