#include "notesdb/NoteSort.h"

#include "notesdb/Note.h"

#include <QHash>
#include <QStringList>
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
    case SortCreatedDesc:
        return IsDateOnOrBefore(a.m_dtCreated, b.m_dtCreated);
    case SortModifiedAsc:
    case SortModifiedDesc:
        return IsDateOnOrBefore(a.m_dtModified, b.m_dtModified);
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
    default:
        return false;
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
// How a date takes part in the selection: valid dates are ordered, null dates
// are all equal to one another, an invalid date is equal to nothing, not even
// to itself.
enum class DateKind
{
    Valid,
    Null,
    Invalid
};

DateKind KindOf(const OleDate& date)
{
    switch (date.GetStatus())
    {
    case OleDate::Valid:
        return DateKind::Valid;
    case OleDate::Null:
        return DateKind::Null;
    default:
        return DateKind::Invalid;
    }
}

// One level name in a key that compares, byte by byte, as the names do level
// by level: the name ends in a NUL, and the bytes 0 and 1 inside it are
// escaped as 1 1 and 1 2 so that the ending still sorts below every byte.
void AppendLevelKey(QByteArray& key, const QByteArray& name)
{
    if (name.contains('\0') || name.contains('\1'))
    {
        for (char c : name)
        {
            if (c == '\0' || c == '\1')
                key.append('\1').append(char(c + 1));
            else
                key.append(c);
        }
    }
    else
    {
        key.append(name);
    }
    key.append('\0');
}

struct Entry
{
    CNote* note = nullptr;
    QByteArray text; // the lower-cased citation or category names; empty for the date keys
    qint64 seconds = 0;
    DateKind kind = DateKind::Valid;
    int position = 0; // in the order before the sort
    int block = 0;    // the note's class of exactly equal category blocks, within its group
    bool placed = false;
};

// Numbers the classes of exactly equal category blocks among notes whose
// names agree. Few classes are compared one by one; many go through a hash
// of a canonical form, so that the work stays near linear.
void NumberBlocks(const std::vector<Entry*>& group)
{
    constexpr size_t kCompareUpTo = 8;
    std::vector<const CNoteCategories*> classes;
    QHash<QString, int> classOfForm;
    auto canonical = [](const CNoteCategories& c)
    {
        // Equal blocks hold the same records, however many times and in
        // whatever order, and the same number of them.
        QStringList records;
        for (const CCategoryLevel& l : c.m_Levels)
            records.append(QStringLiteral("%1/%2/%3/")
                               .arg(l.m_nLevel)
                               .arg(l.m_strName.size())
                               .arg(l.m_strParentName.size()) +
                           l.m_strName + l.m_strParentName);
        records.sort();
        records.removeDuplicates();
        QString form = QString::number(c.m_Levels.size());
        for (const QString& r : records)
            form += QStringLiteral("|%1:").arg(r.size()) + r;
        return form;
    };
    for (Entry* e : group)
    {
        const CNoteCategories& block = e->note->m_Categories;
        if (classes.size() <= kCompareUpTo)
        {
            auto same = std::find_if(classes.begin(), classes.end(),
                                     [&](const CNoteCategories* c) { return *c == block; });
            e->block = int(same - classes.begin());
            if (same == classes.end())
            {
                classes.push_back(&block);
                if (classes.size() > kCompareUpTo)
                    for (size_t i = 0; i < classes.size(); ++i)
                        classOfForm.insert(canonical(*classes[i]), int(i));
            }
            continue;
        }
        const QString form = canonical(block);
        auto found = classOfForm.constFind(form);
        if (found == classOfForm.constEnd())
        {
            found = classOfForm.insert(form, int(classes.size()));
            classes.push_back(&block);
        }
        e->block = *found;
    }
}

// Places the notes of one group (equal texts, in their order before the sort)
// as the selection does. Each round the first unplaced note g decides: an
// invalid date places g; a null date places the last unplaced null of g's
// class; a valid date places the unplaced valid note of g's class with the
// smallest date (largest when descending), the last of equal ones.
void PlaceGroup(const std::vector<Entry*>& group, bool ascending, std::vector<CNote*>& out)
{
    int classes = 0;
    for (const Entry* e : group)
        classes = std::max(classes, e->block + 1);
    const size_t count = size_t(classes);
    std::vector<std::vector<Entry*>> valid(count), nulls(count);
    for (Entry* e : group)
    {
        if (e->kind == DateKind::Valid)
            valid[size_t(e->block)].push_back(e);
        else if (e->kind == DateKind::Null)
            nulls[size_t(e->block)].push_back(e);
    }
    for (auto& v : valid)
        std::sort(v.begin(), v.end(),
                  [ascending](const Entry* a, const Entry* b)
                  {
                      if (a->seconds != b->seconds)
                          return ascending ? a->seconds < b->seconds : a->seconds > b->seconds;
                      return a->position > b->position;
                  });
    for (auto& n : nulls)
        std::reverse(n.begin(), n.end());
    std::vector<size_t> nextValid(count), nextNull(count);
    size_t first = 0;
    for (size_t round = 0; round < group.size(); ++round)
    {
        while (group[first]->placed)
            ++first;
        Entry* g = group[first];
        const size_t c = size_t(g->block);
        Entry* pick = g;
        if (g->kind == DateKind::Null)
            pick = nulls[c][nextNull[c]++];
        else if (g->kind == DateKind::Valid)
            pick = valid[c][nextValid[c]++];
        pick->placed = true;
        out.push_back(pick->note);
    }
}
} // namespace

void SortNotes(std::vector<std::unique_ptr<CNote>>& notes, int sortId, int sortSetting)
{
    const int key = KeyOf(sortSetting);
    if (key < 1 || key > 4 || sortSetting / 100 < 7 || sortSetting / 100 > 8)
        return;
    const bool ascending = sortId < 800;
    std::vector<Entry> entries(notes.size());
    for (size_t i = 0; i < notes.size(); ++i)
    {
        Entry& e = entries[i];
        e.note = notes[i].get();
        e.position = int(i);
        const OleDate& date = key == 2 ? e.note->m_dtModified : e.note->m_dtCreated;
        e.kind = KindOf(date);
        if (e.kind == DateKind::Valid)
            e.seconds = date.ToSeconds();
        if (key == 3)
        {
            e.text = CitationKey(*e.note);
        }
        else if (key == 4)
        {
            for (int level = 0; level < 4; ++level)
                AppendLevelKey(e.text, e.note->m_Categories.LevelName(level).toLower().toUtf8());
        }
    }

    // Every note of a smaller key (larger when descending) goes before every
    // note of a larger one: the selection empties one group at a time.
    std::vector<Entry*> order(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        order[i] = &entries[i];
    if (key >= 3)
        std::stable_sort(order.begin(), order.end(),
                         [ascending](const Entry* a, const Entry* b)
                         {
                             const int c = a->text.compare(b->text);
                             return ascending ? c < 0 : c > 0;
                         });

    std::vector<CNote*> placed;
    placed.reserve(entries.size());
    std::vector<Entry*> group;
    for (size_t begin = 0; begin < order.size();)
    {
        size_t end = begin + 1;
        while (end < order.size() && order[end]->text == order[begin]->text)
            ++end;
        group.assign(order.begin() + qsizetype(begin), order.begin() + qsizetype(end));
        if (key == 4)
            NumberBlocks(group);
        PlaceGroup(group, ascending, placed);
        begin = end;
    }
    for (auto& n : notes)
        (void)n.release();
    for (size_t i = 0; i < placed.size(); ++i)
        notes[i].reset(placed[i]);
}
