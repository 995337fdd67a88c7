/*
 * Holds sources in an owned, ordered vector of separately allocated objects, and answers look-ups,
 * counts, filters and labels by walking it in order, so of several sources with one id the first
 * is found. Loading fills the list, formats the citations and sets the flag that saving later
 * checks. Sorting depends on formatted citations. Layout writes the item rectangles, and hit
 * testing, scrolling, drawing and the total height then use those, so a layout must come first.
 */
#include "notesdb/SourceList.h"

#include "notesdb/AuthorList.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "notesdb/NoteList.h"
#include "notesdb/RecordFile.h"
#include "notesdb/SourceEntry.h"
#include "platform/AppPaths.h"

#include <QFile>
#include <QPoint>
#include <QSet>
#include <algorithm>
#include <optional>
#include <utility>

namespace
{
// The stored value a query of the kind compares; none for an unknown kind.
std::optional<QString> StoredValue(const CSource& source, int kind)
{
    switch (kind)
    {
    case FilterPublication:
        return source.m_Fields.GetAt(FieldPublication);
    case FilterAuthors:
        return source.m_strAuthorList;
    case FilterTitle:
        return source.m_Fields.GetAt(FieldTitle);
    default:
        return std::nullopt;
    }
}

// One way of telling sources apart in a detail label: the stored author-list
// text (field -1) or a field.
constexpr int kAuthorText = -1;

QString CriterionValue(const CSource& source, int criterion)
{
    return criterion == kAuthorText ? source.m_strAuthorList : source.m_Fields.GetAt(criterion);
}

QString CriterionLabel(const CSource& source, int criterion)
{
    const QString value = CriterionValue(source, criterion);
    if (criterion == FieldSlot3)
        return (source.m_nType == SourcePeriodical ? QStringLiteral("Sec. ") : QStringLiteral("Vol. ")) +
               value;
    if (criterion == FieldSlot7)
        return u'"' + value + u'"';
    return value;
}

// The label of the first criterion on which no two members of the group agree
// and that the source fills; the fallback when none qualifies.
QString Describe(const std::vector<const CSource*>& group, const CSource& source,
                 std::initializer_list<int> criteria, const QString& fallback)
{
    if (group.empty())
        return QString();
    QString label = fallback;
    for (int criterion : criteria)
    {
        // Pairs are compared until one agrees. Two sources dated 1998 with slot 3 values 4 and 5
        // fail on the date and are told apart by slot 3. A group of one has no pairs, so the first
        // criterion the source fills is taken.
        bool distinct = true;
        for (size_t i = 0; i < group.size() && distinct; ++i)
            for (size_t j = i + 1; j < group.size() && distinct; ++j)
                distinct = CriterionValue(*group[i], criterion) != CriterionValue(*group[j], criterion);
        // Distinct values may include one blank, so the source's own value is checked as well: a
        // blank label would tell the reader nothing.
        if (distinct && !CriterionValue(source, criterion).isEmpty())
        {
            label = CriterionLabel(source, criterion);
            break;
        }
    }
    // Drops trailing full stops, from the fallback too: "Smith J." becomes "Smith J".
    while (label.endsWith(u'.'))
        label.chop(1);
    return label;
}
} // namespace

CSourceList::CSourceList(const CSourceList& other)
{
    *this = other;
}

// Clones each source, so the lists share none, and pointers into this list's old contents become
// invalid.
CSourceList& CSourceList::operator=(const CSourceList& other)
{
    if (this == &other)
        return *this;
    m_Sources.clear();
    m_Sources.reserve(other.m_Sources.size());
    for (const auto& s : other.m_Sources)
        m_Sources.push_back(std::make_unique<CSource>(*s));
    // The permission to rewrite goes with the contents: a copy of a partly read list must refuse
    // to save as well.
    m_bMayRewrite = other.m_bMayRewrite;
    return *this;
}

CSource* CSourceList::GetSource(int value, bool byIndex)
{
    return const_cast<CSource*>(std::as_const(*this).GetSource(value, byIndex));
}

// An id look-up walks the list and stops at the first match; a position outside 0 to count - 1
// gives null, not an out-of-range access.
const CSource* CSourceList::GetSource(int value, bool byIndex) const
{
    if (byIndex)
        return (value >= 0 && value < GetCount()) ? m_Sources[value].get() : nullptr;
    for (const auto& s : m_Sources)
        if (s->m_nId == value)
            return s.get();
    return nullptr;
}

QHash<int, CSource*> CSourceList::SourcesById()
{
    QHash<int, CSource*> byId;
    byId.reserve(qsizetype(m_Sources.size()));
    // QHash::insert would replace an earlier entry, so the check keeps the first source of an id,
    // the one GetSource finds too.
    for (const auto& s : m_Sources)
        if (!byId.contains(s->m_nId))
            byId.insert(s->m_nId, s.get());
    return byId;
}

CSource* CSourceList::FindByGuidKey(const QString& key)
{
    for (const auto& s : m_Sources)
        if (s->m_strGuidKey == key)
            return s.get();
    return nullptr;
}

int CSourceList::GetMaxId() const
{
    int highest = 1000;
    for (const auto& s : m_Sources)
        highest = std::max(highest, s->m_nId);
    return highest;
}

void CSourceList::AddSource(const CSource& source)
{
    m_Sources.push_back(std::make_unique<CSource>(source));
}

void CSourceList::RemoveById(int id)
{
    if (id <= 0)
        return;
    const auto it =
        std::find_if(m_Sources.begin(), m_Sources.end(), [id](const auto& s) { return s->m_nId == id; });
    if (it != m_Sources.end())
        m_Sources.erase(it);
}

void CSourceList::UpdateSource(const CSource& source, bool keepNoteLinks)
{
    CSource* stored = GetSource(source.m_nId);
    if (!stored)
        return;
    // A copy, taken before the assignment overwrites the stored ids. The assignment works on the
    // existing object, so pointers to it stay valid.
    const CIdList noteIds = stored->m_NoteIds;
    *stored = source;
    if (keepNoteLinks)
        stored->m_NoteIds = noteIds;
}

void CSourceList::AddNoteLink(int sourceId, int noteId)
{
    if (sourceId < 1)
        return;
    // Links the first source of the id; RemoveNoteLink goes through the whole list and unlinks the
    // note from each source with that id.
    if (CSource* s = GetSource(sourceId))
        s->m_NoteIds.AddUnique(CIdList::Id(noteId));
}

void CSourceList::RemoveNoteLink(int sourceId, int noteId)
{
    if (sourceId < 1)
        return;
    for (auto& s : m_Sources)
        if (s->m_nId == sourceId)
            s->m_NoteIds.Remove(CIdList::Id(noteId));
}

int CSourceList::CountSourcesWithField(const QString& text, int kind) const
{
    int count = 0;
    // An optional without a value is unequal to any text, so an unknown kind counts 0 even for an
    // empty text.
    for (const auto& s : m_Sources)
        if (StoredValue(*s, kind) == text)
            ++count;
    return count;
}

// Adds up links, not different notes: matching sources with 3 and 2 note ids give 5, even when
// they share a note.
int CSourceList::CountNotesWithField(const QString& text, int kind) const
{
    int count = 0;
    for (const auto& s : m_Sources)
        if (StoredValue(*s, kind) == text)
            count += s->m_NoteIds.GetCount();
    return count;
}

int CSourceList::CountWithAuthorTextAndTitle(const QString& authorText, const QString& title) const
{
    return int(std::count_if(m_Sources.begin(), m_Sources.end(),
                             [&](const auto& s) {
                                 return s->m_strAuthorList == authorText &&
                                        s->m_Fields.GetAt(FieldTitle) == title;
                             }));
}

int CSourceList::CountWithPublicationAndTitle(const QString& publication, const QString& title) const
{
    return int(std::count_if(m_Sources.begin(), m_Sources.end(),
                             [&](const auto& s) {
                                 return s->m_Fields.GetAt(FieldPublication) == publication &&
                                        s->m_Fields.GetAt(FieldTitle) == title;
                             }));
}

// Built from the author ids and the table passed in, not from the stored author text. FieldValues
// and KeepByAuthors both use it, so they work on the same form.
QString CSourceList::CompactAuthors(const CSource& source, const CAuthorList& authors)
{
    return authors.FormatAuthorsCompact(source.m_AuthorIds, true, false, true, 2, 1, 6);
}

QStringList CSourceList::FieldValues(int kind, const CAuthorList& authors) const
{
    QStringList values;
    for (const auto& s : m_Sources)
    {
        const std::optional<QString> value =
            kind == FilterAuthors ? CompactAuthors(*s, authors) : StoredValue(*s, kind);
        if (!value)
            continue;
        const QString trimmed = value->trimmed();
        if (!trimmed.isEmpty())
            values.append(trimmed);
    }
    return values;
}

// Case-folded texts detect repeats, while the first spelling met is what gets listed: "Soil",
// "Air", "soil" gives "Air", "Soil".
QStringList CSourceList::SortedFieldChoices(int kind, const CAuthorList& authors) const
{
    QStringList choices;
    QSet<QString> seen;
    for (const QString& value : FieldValues(kind, authors))
        if (!seen.contains(value.toCaseFolded()))
        {
            seen.insert(value.toCaseFolded());
            choices.append(value);
        }
    std::stable_sort(choices.begin(), choices.end(),
                     [](const QString& a, const QString& b)
                     { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return choices;
}

// Destroys the matching sources and keeps the order of the rest. The Keep methods shrink this list
// itself, so a caller who still needs all the sources has to filter a copy.
template <class Pred> void CSourceList::RemoveIf(Pred pred)
{
    std::erase_if(m_Sources, [&](const auto& s) { return pred(*s); });
}

void CSourceList::KeepByTitle(const QString& title)
{
    const QString wanted = title.trimmed();
    RemoveIf([&](const CSource& s) { return s.m_Fields.GetAt(FieldTitle) != wanted; });
}

void CSourceList::KeepByPublication(const QString& publication)
{
    const QString wanted = publication.trimmed();
    RemoveIf([&](const CSource& s) { return s.m_Fields.GetAt(FieldPublication) != wanted; });
}

void CSourceList::KeepByAuthors(const QString& authorsText, const CAuthorList& authors)
{
    const QString wanted = authorsText.trimmed();
    RemoveIf([&](const CSource& s) { return CompactAuthors(s, authors) != wanted; });
}

QString CSourceList::DescribeAmongSameAuthorAndTitle(const CSource& source) const
{
    std::vector<const CSource*> group;
    for (const auto& s : m_Sources)
        if (s->m_strAuthorList == source.m_strAuthorList &&
            s->m_Fields.GetAt(FieldTitle) == source.m_Fields.GetAt(FieldTitle))
            group.push_back(s.get());
    return Describe(group, source, {FieldDate, FieldSlot3, FieldSlot4, FieldSlot7, FieldSlot5, FieldSlot8},
                    QString());
}

// Here the authors may differ, so their text is tried first; it is also the fallback when no
// criterion qualifies.
QString CSourceList::DescribeAmongSamePublicationAndTitle(const CSource& source) const
{
    std::vector<const CSource*> group;
    for (const auto& s : m_Sources)
        if (s->m_Fields.GetAt(FieldPublication) == source.m_Fields.GetAt(FieldPublication) &&
            s->m_Fields.GetAt(FieldTitle) == source.m_Fields.GetAt(FieldTitle))
            group.push_back(s.get());
    return Describe(group, source, {kAuthorText, FieldDate, FieldSlot3, FieldSlot4, FieldSlot5, FieldSlot8},
                    source.m_strAuthorList);
}

void CSourceList::FormatAll(const CAuthorList& authors)
{
    for (auto& s : m_Sources)
        s->FormatCitation(authors);
}

// Sorts on keys lower-cased once per source instead of at each comparison. Ownership moves to the
// pairs and back, so the CSource objects keep their addresses.
void CSourceList::SortByCitation(const CAuthorList& authors, bool format)
{
    if (format)
        FormatAll(authors);
    // The move of each pointer happens inside emplace_back, after the citation has been read
    // through it, so both arguments can name the same element. For citations "a", "b", "A" in list
    // order the result is "A", "a", "b".
    std::vector<std::pair<QString, std::unique_ptr<CSource>>> keyed;
    keyed.reserve(m_Sources.size());
    // Reversed first, so that a stable sort leaves equal citations in reverse order.
    for (auto it = m_Sources.rbegin(); it != m_Sources.rend(); ++it)
        keyed.emplace_back((*it)->m_strCitation.toLower(), std::move(*it));
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    m_Sources.clear();
    for (auto& k : keyed)
        m_Sources.push_back(std::move(k.second));
}

void CSourceList::ClearSelection()
{
    for (auto& s : m_Sources)
        s->m_bSelected = false;
}

// Sets the flag of each source afresh, so a click outside all items clears the selection and
// returns -1.
int CSourceList::SelectAt(int x, int y)
{
    int selected = -1;
    for (auto& s : m_Sources)
    {
        s->m_bSelected = s->m_rcItem.PtInRect(QPoint(x, y));
        if (s->m_bSelected)
            selected = s->m_nId;
    }
    return selected;
}

int CSourceList::SelectById(int id)
{
    bool found = false;
    for (auto& s : m_Sources)
    {
        s->m_bSelected = s->m_nId == id;
        found = found || s->m_bSelected;
    }
    return found ? id : -1;
}

// Each entry starts where the last one with any height ended. With scrollPos 40 and heights 30 and
// 50, the first takes -40 to -10 and the second -10 to 40.
template <class LayoutEntry>
static void StackEntries(std::vector<std::unique_ptr<CSource>>& sources, int scrollPos, LayoutEntry layout)
{
    int y = scrollPos > 0 ? -scrollPos : scrollPos;
    for (auto& s : sources)
    {
        layout(*s, y);
        // The callback has to set the rectangle; an empty one leaves y alone, so the next entry
        // takes that place.
        if (!s->m_rcItem.IsRectEmpty())
            y = s->m_rcItem.bottom;
    }
}

void CSourceList::LayoutList(int left, int, int right, int, int scrollPos, int fontHeight,
                             const CAuthorList* authors, bool format)
{
    StackEntries(m_Sources, scrollPos,
                 [&](CSource& s, int y)
                 { CSourceEntry::LayoutListEntry(s, y, left, right, fontHeight, authors, format); });
}

void CSourceList::LayoutPane(int left, int, int right, int, int scrollPos, int fontHeight,
                             const CAuthorList* authors)
{
    StackEntries(m_Sources, scrollPos,
                 [&](CSource& s, int y)
                 { CSourceEntry::LayoutPaneEntry(s, y, left, right, fontHeight, authors); });
}

// Item, text and icon rectangles move by the same amount, so they stay aligned and SelectAt still
// hits correctly.
void CSourceList::OffsetLayout(int dy)
{
    for (auto& s : m_Sources)
    {
        if (s->m_rcItem.IsRectEmpty())
            continue;
        s->m_rcItem.OffsetRect(0, dy);
        s->m_rcText.OffsetRect(0, dy);
        s->m_rcIcon.OffsetRect(0, dy);
    }
}

void CSourceList::DrawList(QPainter& painter, int fontHeight, const SourceTypeIcons& icons,
                           const CRect& visible) const
{
    for (const auto& s : m_Sources)
    {
        const CRect& item = s->m_rcItem;
        if (item.IsRectEmpty())
            continue;
        // Touching edges do not count as meeting: with 0 to 200 visible, an item from -30 to 0 is
        // skipped and one from -29 to 1 is drawn.
        if (!visible.IsRectEmpty() && (item.bottom <= visible.top || item.top >= visible.bottom))
            continue;
        CSourceEntry::DrawListEntry(painter, *s, fontHeight, icons);
    }
}

int CSourceList::GetTotalHeight() const
{
    int total = 0;
    for (const auto& s : m_Sources)
        total += s->m_rcItem.Height();
    return total;
}

NoteFileStatus CSourceList::LoadFile(const QString& relativePath, const CAuthorList& authors)
{
    m_Sources.clear();
    const NoteFileStatus status = ReadRecordFile(AppPaths::GetFullPath(relativePath),
                                                 [this](DatStream& stream, double version)
                                                 {
                                                     auto source = std::make_unique<CSource>();
                                                     source->Read(&stream, version);
                                                     // A record that ran into damage is incomplete and is
                                                     // not kept; nor is one without a positive id, which
                                                     // the link and removal methods would ignore.
                                                     if (!stream.IsDamaged() && source->m_nId > 0)
                                                         m_Sources.push_back(std::move(source));
                                                 });
    m_bMayRewrite = MayRewrite(status);
    FormatAll(authors);
    return status;
}

bool CSourceList::SaveFile(const QString& relativePath, const CAuthorList& authors, QString* error)
{
    if (!m_bMayRewrite)
    {
        if (error)
            *error = kNotReadWhole;
        return false;
    }
    FormatAll(authors);
    DatStream stream;
    stream.OpenWrite(AppPaths::GetFullPath(relativePath));
    WriteDoubleField(DATA_VERSION, &stream);
    WriteIntField(GetCount(), &stream);
    for (const auto& s : m_Sources)
        s->Write(&stream);
    return stream.Commit(error);
}

// This separate output does not depend on the rewrite flag. An empty list writes no version or
// count, yet the stream is still opened and committed.
bool CSourceList::WriteBibliographyFile(const QString& fullPath, const CAuthorList& authors)
{
    DatStream stream;
    stream.OpenWrite(fullPath);
    if (!m_Sources.empty())
    {
        FormatAll(authors);
        WriteStringField(QString::fromLatin1(DATA_VERSION_TEXT), &stream);
        WriteIntField(GetCount(), &stream);
        for (auto& s : m_Sources)
            s->WriteBibRecord(&stream, authors);
    }
    return stream.Commit();
}
