#include "notesdb/NoteSort.h"

#include "notesdb/Note.h"

#include <QHash>
#include <algorithm>

bool IsDateBefore(const OleDate& a, const OleDate& b)
{
    return a.IsValid() && b.IsValid() && a < b;
}

bool IsDateOnOrBefore(const OleDate& a, const OleDate& b)
{
    if (IsDateBefore(a, b))
        return true;
    if (a.GetStatus() != b.GetStatus())
        return false;
    if (a.GetStatus() == OleDate::Null)
        return true;
    return a.IsValid() && a.ToSeconds() == b.ToSeconds();
}

namespace
{
// The four level names, lower-cased, as UTF-8 bytes joined by NULs: compared
// byte by byte, level by level.
QByteArray CategoryKey(const CNote& n)
{
    QByteArray key;
    for (int level = 0; level < 4; ++level)
        key += n.m_Categories.LevelName(level).toLower().toUtf8() + '\0';
    return key;
}

QByteArray CitationKey(const CNote& n)
{
    return n.m_Source.m_strCitation.toLower().toUtf8();
}

int KeyOf(int sortSetting)
{
    return sortSetting % 100; // 1 created, 2 modified, 3 source, 4 categories
}
} // namespace

bool NoteSortsBefore(const CNote& a, const CNote& b, int sortSetting)
{
    switch (sortSetting)
    {
    case SortCreatedAsc:
    case SortCreatedDesc: return IsDateOnOrBefore(a.m_dtCreated, b.m_dtCreated);
    case SortModifiedAsc:
    case SortModifiedDesc: return IsDateOnOrBefore(a.m_dtModified, b.m_dtModified);
    case SortSourceAsc:
    case SortSourceDesc:
    {
        const int c = CitationKey(a).compare(CitationKey(b));
        return c < 0 || (c == 0 && IsDateOnOrBefore(a.m_dtCreated, b.m_dtCreated));
    }
    case SortCategoriesAsc:
    case SortCategoriesDesc:
        if (a.m_Categories.SortsBefore(b.m_Categories))
            return true;
        if (b.m_Categories.SortsBefore(a.m_Categories))
            return false;
        return a.m_Categories == b.m_Categories && IsDateOnOrBefore(a.m_dtCreated, b.m_dtCreated);
    default: return false;
    }
}

void SelectionSortNotes(std::vector<std::unique_ptr<CNote>>& notes, int sortId, int sortSetting)
{
    const bool ascending = sortId < 800;
    std::vector<std::unique_ptr<CNote>> placed;
    placed.reserve(notes.size());
    while (!notes.empty())
    {
        size_t candidate = 0;
        for (size_t i = 1; i < notes.size(); ++i)
        {
            const bool take = ascending ? NoteSortsBefore(*notes[i], *notes[candidate], sortSetting)
                                        : NoteSortsBefore(*notes[candidate], *notes[i], sortSetting);
            if (take)
                candidate = i;
        }
        placed.push_back(std::move(notes[candidate]));
        notes.erase(notes.begin() + qsizetype(candidate));
    }
    notes = std::move(placed);
}

namespace
{
// The keys form a total order exactly when every compared date is valid and,
// for categories, notes whose names agree have exactly equal blocks.
bool KeysTotallyOrdered(const std::vector<std::unique_ptr<CNote>>& notes, int sortSetting)
{
    const int key = KeyOf(sortSetting);
    for (const auto& n : notes)
        if (!(key == 2 ? n->m_dtModified : n->m_dtCreated).IsValid())
            return false;
    if (key != 4)
        return true;
    QHash<QByteArray, const CNote*> byNames;
    for (const auto& n : notes)
    {
        const CNote*& first = byNames[CategoryKey(*n)];
        if (!first)
            first = n.get();
        else if (!(first->m_Categories == n->m_Categories))
            return false;
    }
    return true;
}
} // namespace

namespace
{
// The sort key of one note, computed once; only for totally ordered keys.
struct SortKey
{
    QByteArray text; // lower-cased citation, or the four lower-cased category names
    qint64 date = 0;
    CNote* note = nullptr;
};
} // namespace

void SortNotes(std::vector<std::unique_ptr<CNote>>& notes, int sortId, int sortSetting)
{
    const int key = KeyOf(sortSetting);
    if (key < 1 || key > 4 || sortSetting / 100 < 7 || sortSetting / 100 > 8)
        return;
    if (!KeysTotallyOrdered(notes, sortSetting))
    {
        SelectionSortNotes(notes, sortId, sortSetting);
        return;
    }
    std::vector<SortKey> keys;
    keys.reserve(notes.size());
    // Selection places the last of equal notes first: a stable sort of the
    // reversed list gives the same order.
    for (auto it = notes.rbegin(); it != notes.rend(); ++it)
    {
        SortKey k;
        k.note = it->release();
        k.date = (key == 2 ? k.note->m_dtModified : k.note->m_dtCreated).ToSeconds();
        if (key == 3)
            k.text = CitationKey(*k.note);
        else if (key == 4)
            k.text = CategoryKey(*k.note);
        keys.push_back(std::move(k));
    }
    const bool ascending = sortId < 800;
    std::stable_sort(keys.begin(), keys.end(), [ascending](const SortKey& a, const SortKey& b) {
        const SortKey& x = ascending ? a : b;
        const SortKey& y = ascending ? b : a;
        const int c = x.text.compare(y.text);
        return c != 0 ? c < 0 : x.date < y.date;
    });
    for (size_t i = 0; i < keys.size(); ++i)
        notes[i].reset(keys[i].note);
}
