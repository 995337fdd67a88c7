/*
 * Hands out the next id from a counter, or from the highest id in the data when the counter cannot
 * be used.
 */
#include "notesdb/IdCounter.h"

#include "notesdb/NoteFileIndex.h"

#include <algorithm>

namespace IdCounter
{
std::optional<int> Next(int last, const std::function<int()>& highest)
{
    if (last >= 0 && last < kMaxId)
        return last + 1;
    const int floor = std::max(highest(), 0);
    if (floor < kMaxId)
        return floor + 1;
    return std::nullopt;
}

int AtStart(int stored, int floor)
{
    // Stored 5 and floor 9 give 10; a stored kMaxId with floor 40 falls back to 41.
    return Next(std::max(stored, floor), floor).value_or(kMaxId);
}

int HighestNoteId(const CNoteFileIndex& index)
{
    int highest = 0;
    for (const CNoteFileEntry& entry : index.Entries())
        for (CIdList::Id id : entry.m_Ids.Ids())
            if (id <= CIdList::Id(kMaxId))
                highest = std::max(highest, int(id));
    return highest;
}
} // namespace IdCounter
