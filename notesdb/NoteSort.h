#pragma once

#include "platform/OleDate.h"

#include <QString>
#include <memory>
#include <vector>

class CNote;

// The sort orders of the note list (the setting NoteSortID).
enum NoteSortId
{
    SortCreatedAsc = 701,
    SortModifiedAsc = 702,
    SortSourceAsc = 703,
    SortCategoriesAsc = 704,
    SortAddToTop = 705,
    SortCreatedDesc = 801,
    SortModifiedDesc = 802,
    SortSourceDesc = 803,
    SortCategoriesDesc = 804,
    SortAddToBottom = 805
};

bool IsDateBefore(const OleDate& a, const OleDate& b);
bool IsDateOnOrBefore(const OleDate& a, const OleDate& b);

// a sorts before or together with b under the key of the sort setting.
bool NoteSortsBefore(const CNote& a, const CNote& b, int sortSetting);

// Orders the notes as repeated selection does: the candidate is replaced by
// every later note that sorts before or equal to it (ascending), or that it
// sorts before or equal to (descending). Ties therefore come out later-first.
// Gives the selection's order in O(n log n), also where the keys are not
// totally ordered (dates that are not valid, category blocks that agree only
// lower-cased).
void SortNotes(std::vector<std::unique_ptr<CNote>>& notes, int sortId, int sortSetting);

// The selection as written: the reference the fast sort is tested against.
void SelectionSortNotes(std::vector<std::unique_ptr<CNote>>& notes, int sortId, int sortSetting);
