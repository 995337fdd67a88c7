#pragma once

#include <climits>
#include <functional>
#include <optional>

class CNoteFileIndex;

// The ids of notes, authors and sources run from 1 to INT_MAX and are never
// handed out twice. A counter holds the last id handed out (0 before the
// first); one stored outside its range is not known (kUnknown) and is taken
// from the ids the data holds.
namespace IdCounter
{
constexpr int kUnknown = -1;
constexpr int kMaxId = INT_MAX;

// The id after last. When last is not known or already at the top, the id
// after highest (the highest id the data holds, asked only then); nothing
// when no id is left.
std::optional<int> Next(int last, const std::function<int()>& highest);
inline std::optional<int> Next(int last, int highest)
{
    return Next(last, [highest] { return highest; });
}

// The counter a start-up stores: one above the stored counter or above floor
// (the highest id the data holds), whichever is higher; the top when no id is
// left, so that every new id is refused.
int AtStart(int stored, int floor);

// The highest note id the note files hold; 0 when they hold none.
int HighestNoteId(const CNoteFileIndex& index);
} // namespace IdCounter
