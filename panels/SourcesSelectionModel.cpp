/*
 * Builds a two-level tree of groups and sources from a copied source list and keeps the picked
 * note ids beside it. Fill must run first: it prepares the copy, inserts and sorts the items, then
 * derives marks and expansion from the picks. After that, clicks and menu commands change the
 * marks together with m_picked, which answers membership, and m_order, which keeps the order of
 * picking. The scrolling functions read those marks and tell the caller where to go, sometimes
 * closing a group on the way. Items refer to sources by position, so m_sources must not be
 * reordered between fills.
 */
#include "panels/SourcesSelectionModel.h"

#include "notesdb/AuthorList.h"
#include "notesdb/CategoryTreeList.h"

#include <algorithm>

const QString CSourcesSelectionModel::kNoSource = QStringLiteral("<NO_SOURCE>");

int CSourcesSelectionModel::Grouping(int setting)
{
    return setting == FilterPublication || setting == FilterTitle ? setting : int(FilterAuthors);
}

void CSourcesSelectionModel::Fill(const CSourceList& sources, const CAuthorList& authors,
                                  const CIdList& noteIds, const CIdList& noSourceIds, int grouping)
{
    m_nGrouping = Grouping(grouping);
    m_sources = sources;
    m_items.clear();
    m_topLevel.clear();
    m_order.clear();
    m_picked.clear();
    // A repeated id keeps only its first place: 5, 3, 5 gives the order 5, 3.
    for (int i = 0; i < noteIds.GetCount(); ++i)
        if (!m_picked.contains(noteIds.GetAt(i)))
        {
            m_picked.insert(noteIds.GetAt(i));
            m_order.append(noteIds.GetAt(i));
        }

    // This has to come before any item is inserted, because Value and ChildText read the author
    // text written here.
    for (int i = 0; i < m_sources.GetCount(); ++i)
    {
        CSource* source = m_sources.GetSource(i, true);
        source->m_strAuthorList = CSourceList::CompactAuthors(*source, authors);
    }
    // Clears out sources that already carry the reserved id, so the one added below is the only
    // one with it.
    while (m_sources.GetSource(UNASSIGNED_ID))
        m_sources.RemoveById(UNASSIGNED_ID);
    // The pseudo source has kNoSource in each of the three fields Value can read, so it gets an
    // item whichever grouping is in use.
    if (noSourceIds.GetCount() > 0)
    {
        CSource none;
        none.m_nId = UNASSIGNED_ID;
        none.m_strAuthorList = kNoSource;
        none.m_Fields.SetAt(FieldTitle, kNoSource);
        none.m_Fields.SetAt(FieldPublication, kNoSource);
        none.m_NoteIds = noSourceIds;
        m_sources.AddSource(none);
    }

    // Each source is offered in turn, and only the first with a given value creates the top-level
    // item. Sorting reorders the lists of numbers and not m_items, so the numbers stay valid.
    for (int i = 0; i < m_sources.GetCount(); ++i)
        InsertGroups(i);
    SortByText(m_topLevel);

    // One picked note is enough to mark a source, and the mark is passed up to its group. Groups
    // are skipped, so nothing here takes that mark away again.
    for (Item& item : m_items)
    {
        if (item.source < 0)
            continue;
        const CIdList& ids = m_sources.GetSource(item.source, true)->m_NoteIds;
        for (int i = 0; i < ids.GetCount() && !item.marked; ++i)
            item.marked = m_picked.contains(ids.GetAt(i));
        if (item.marked && item.parent >= 0)
            m_items[size_t(item.parent)].marked = true;
    }
    // A group starts open only if it holds something picked. A top-level source has no children
    // and ends up closed.
    for (int top : m_topLevel)
        m_items[size_t(top)].expanded = HasMarkedChild(top);
}

QString CSourcesSelectionModel::Value(const CSource& source) const
{
    switch (m_nGrouping)
    {
    case FilterPublication:
        return source.m_Fields.GetAt(FieldPublication);
    case FilterTitle:
        return source.m_Fields.GetAt(FieldTitle);
    default:
        return source.m_strAuthorList;
    }
}

// Appending can move the whole vector, so callers must hold item numbers, not references into
// m_items, across this call. A parent of -1 puts the item at the top level.
int CSourcesSelectionModel::AddItem(int source, const QString& text, int parent)
{
    Item item;
    item.source = source;
    item.text = text;
    item.parent = parent;
    m_items.push_back(item);
    const int number = int(m_items.size()) - 1;
    if (parent >= 0)
        m_items[size_t(parent)].children.append(number);
    else
        m_topLevel.append(number);
    return number;
}

// Values are compared exactly here although sorting ignores case, so "Nature" and "nature" do not
// share a group. A source with an empty value gets no item at all.
void CSourcesSelectionModel::InsertGroups(int index)
{
    const CSource& source = *m_sources.GetSource(index, true);
    const QString value = Value(source);
    if (value.isEmpty() || m_sources.CountNotesWithField(value, m_nGrouping) <= 0)
        return;
    for (int top : m_topLevel)
        if (m_items[size_t(top)].text == value)
            return;
    // The pseudo source and a title held by a single source become top-level source items, which
    // saves a group with one child. Otherwise the group collects its sources at once, including
    // those later in the list.
    if (source.m_nId == UNASSIGNED_ID)
        AddItem(index, kNoSource, -1);
    else if (m_nGrouping == FilterTitle && m_sources.CountSourcesWithField(value, FilterTitle) <= 1)
        AddItem(index, value, -1);
    else
    {
        const int group = AddItem(-1, value, -1);
        AddSourceItems(value, group);
    }
}

// Sources without notes are left out even when their value matches.
void CSourcesSelectionModel::AddSourceItems(const QString& value, int group)
{
    for (int i = 0; i < m_sources.GetCount(); ++i)
    {
        const CSource& source = *m_sources.GetSource(i, true);
        if (Value(source) == value && source.m_NoteIds.GetCount() > 0)
            AddItem(i, ChildText(source), group);
    }
    // The child list is looked up only now, since the insertions above may have moved the group.
    SortByText(m_items[size_t(group)].children);
}

// Under a title grouping the group already shows the title, so the child shows its authors. When
// the count finds more than one source with the same pair of texts, a detail is added to tell them
// apart: "Essays" becomes "Essays: detail", or stays "Essays" if the detail is empty.
QString CSourcesSelectionModel::ChildText(const CSource& source) const
{
    const QString title = source.m_Fields.GetAt(FieldTitle);
    const QString authors = source.m_strAuthorList;
    const auto joined = [](const QString& text, const QString& detail)
    { return detail.isEmpty() ? text : QStringLiteral("%1: %2").arg(text, detail); };
    switch (m_nGrouping)
    {
    case FilterPublication:
        if (m_sources.CountWithPublicationAndTitle(source.m_Fields.GetAt(FieldPublication), title) > 1)
            return joined(title, m_sources.DescribeAmongSamePublicationAndTitle(source));
        return title;
    case FilterTitle:
        if (m_sources.CountWithAuthorTextAndTitle(authors, title) > 1)
            return joined(authors, m_sources.DescribeAmongSameAuthorAndTitle(source));
        return authors.isEmpty() ? m_sources.DescribeAmongSameAuthorAndTitle(source) : authors;
    default:
        if (m_sources.CountWithAuthorTextAndTitle(authors, title) > 1)
            return joined(title, m_sources.DescribeAmongSameAuthorAndTitle(source));
        return title;
    }
}

// The sort is stable, so items with equal text keep their order of insertion, which follows the
// source list.
void CSourcesSelectionModel::SortByText(QList<int>& items) const
{
    // As the tree sorts its items: by text, case ignored.
    std::stable_sort(
        items.begin(), items.end(),
        [this](int a, int b)
        { return m_items[size_t(a)].text.compare(m_items[size_t(b)].text, Qt::CaseInsensitive) < 0; });
}

bool CSourcesSelectionModel::HasMarkedChild(int item) const
{
    const QList<int>& children = Children(item);
    return std::any_of(children.begin(), children.end(), [this](int child) { return IsMarked(child); });
}

const CSource* CSourcesSelectionModel::Source(int item) const
{
    const int index = m_items[size_t(item)].source;
    return index >= 0 ? m_sources.GetSource(index, true) : nullptr;
}

CIdList CSourcesSelectionModel::NotesOf(int item) const
{
    const CSource* source = Source(item);
    return source ? source->m_NoteIds : CIdList();
}

int CSourcesSelectionModel::Image(int item) const
{
    return (IsGroup(item) ? 1 : 0) + (IsMarked(item) ? 2 : 0);
}

// Counts against the shared set of picks, so a note linked to two sources counts under both,
// whichever item picked it.
int CSourcesSelectionModel::Picked(int item) const
{
    const CSource* source = Source(item);
    if (!source)
        return 0;
    int picked = 0;
    for (int i = 0; i < source->m_NoteIds.GetCount(); ++i)
        if (m_picked.contains(source->m_NoteIds.GetAt(i)))
            ++picked;
    return picked;
}

// With 2 of 5 notes picked, "Essays" is shown as "Essays (2/5)".
QString CSourcesSelectionModel::Label(int item) const
{
    const CSource* source = Source(item);
    const QString text = source && source->m_nId == UNASSIGNED_ID ? kNoSource : Text(item);
    if (!source || text.isEmpty())
        return text;
    // Made from the text each time, so a title that itself ends in "(n/m)" keeps it.
    return QStringLiteral("%1 (%2/%3)").arg(text).arg(Picked(item)).arg(source->m_NoteIds.GetCount());
}

CIdList CSourcesSelectionModel::Selection() const
{
    CIdList ids;
    for (CIdList::Id id : m_order)
        ids.AddTail(id);
    return ids;
}

// An id already picked keeps its earlier place in the order.
void CSourcesSelectionModel::Pick(const CIdList& ids)
{
    for (int i = 0; i < ids.GetCount(); ++i)
        if (!m_picked.contains(ids.GetAt(i)))
        {
            m_picked.insert(ids.GetAt(i));
            m_order.append(ids.GetAt(i));
        }
}

void CSourcesSelectionModel::Unpick(const CIdList& ids)
{
    bool dropped = false;
    // The removal stands first in the expression so that it runs for each id; with the operands
    // swapped, it would be skipped after the first hit.
    for (int i = 0; i < ids.GetCount(); ++i)
        dropped = m_picked.remove(ids.GetAt(i)) || dropped;
    // The order list is filtered once, after the set is final, and only if something was removed.
    if (dropped)
        m_order.removeIf([this](CIdList::Id id) { return !m_picked.contains(id); });
}

void CSourcesSelectionModel::SelectSource(int item)
{
    m_items[size_t(item)].marked = true;
    Pick(NotesOf(item));
    if (Parent(item) >= 0)
        m_items[size_t(Parent(item))].marked = true;
}

// A group stays marked while at least one child is. When the last mark goes, the group is cleared
// through DeselectItem, which also unpicks the notes of its other children.
void CSourcesSelectionModel::DeselectSource(int item)
{
    DeselectItem(item);
    const int group = Parent(item);
    if (group >= 0 && !HasMarkedChild(group))
        DeselectItem(group);
}

void CSourcesSelectionModel::SelectGroup(int item)
{
    // This reference holds through the loop because Pick touches only the picks and adds no items.
    Item& group = m_items[size_t(item)];
    group.marked = true;
    group.expanded = true;
    for (int child : group.children)
    {
        m_items[size_t(child)].marked = true;
        Pick(NotesOf(child));
    }
}

// A group has no notes of its own, so its notes are dropped through the calls for its children.
// Expansion is left to the caller.
void CSourcesSelectionModel::DeselectItem(int item)
{
    Unpick(NotesOf(item));
    m_items[size_t(item)].marked = false;
    for (int child : Children(item))
        DeselectItem(child);
}

void CSourcesSelectionModel::ClickIcon(int item)
{
    if (item < 0 || item >= ItemCount())
        return;
    // A partly marked group counts as marked: with 1 of 3 children marked, the first click clears
    // and closes it, and the next picks all three.
    if (IsGroup(item))
    {
        if (!IsMarked(item))
            SelectGroup(item);
        else
        {
            DeselectItem(item);
            m_items[size_t(item)].expanded = false;
        }
    }
    else if (!IsMarked(item))
        SelectSource(item);
    else
        DeselectSource(item);
}

bool CSourcesSelectionModel::ClickLabel(int item)
{
    if (item < 0 || item >= ItemCount())
        return false;
    if (!IsGroup(item))
    {
        ClickIcon(item);
        return false;
    }
    // A group with a marked child ignores clicks on its label, so picked sources are not folded
    // away by them.
    if (HasMarkedChild(item))
        return false;
    m_items[size_t(item)].expanded = !IsExpanded(item);
    return true;
}

void CSourcesSelectionModel::SetExpanded(int item, bool expanded)
{
    if (item >= 0 && item < ItemCount())
        m_items[size_t(item)].expanded = expanded;
}

QList<CSourcesSelectionModel::MenuEntry> CSourcesSelectionModel::ItemMenu(int item) const
{
    if (IsGroup(item))
        return {};
    // With 2 of 5 notes taken on a marked item, both Get and Remove are offered; with 5 of 5, only
    // Remove.
    const int notes = NotesOf(item).GetCount();
    const int taken = Picked(item);
    QList<MenuEntry> menu;
    if (notes > 0 && taken != notes)
        menu.append({ID_SRCTREE_GET, QStringLiteral("Get All Notes From This Source")});
    if (IsMarked(item) && notes > 0 && taken > 0)
        menu.append({ID_SRCTREE_REMOVE, QStringLiteral("Remove All Notes From This Source")});
    menu.append(MenuEntry{0, QString()});
    menu.append({ID_SRCTREE_PRINT, QStringLiteral("Print Notes From This Source")});
    menu.append({ID_SRCTREE_EXPORT, QStringLiteral("Export Notes From This Source")});
    menu.append(MenuEntry{0, QString()});
    menu.append({ID_SRCTREE_DELETE, QStringLiteral("Delete Notes From This Source")});
    return menu;
}

QList<CSourcesSelectionModel::MenuEntry> CSourcesSelectionModel::SpaceMenu()
{
    return {{ID_SELTREE_SELECT_ALL, QStringLiteral("Select All")},
            {ID_SELTREE_CLEAR_ALL, QStringLiteral("Clear All")}};
}

CSourcesSelectionModel::Action CSourcesSelectionModel::RunCommand(int item, int id)
{
    // Commands for a source do nothing on a group or on -1, while the two selection commands
    // ignore the item altogether.
    const bool onSource = item >= 0 && item < ItemCount() && !IsGroup(item);
    switch (id)
    {
    case ID_SRCTREE_GET:
        if (onSource)
            SelectSource(item);
        return Action::None;
    case ID_SRCTREE_REMOVE:
        if (onSource)
            DeselectSource(item);
        return Action::None;
    case ID_SRCTREE_PRINT:
        return onSource ? Action::Print : Action::None;
    case ID_SRCTREE_EXPORT:
        return onSource ? Action::Export : Action::None;
    case ID_SRCTREE_DELETE:
        return onSource ? Action::Delete : Action::None;
    case ID_SELTREE_SELECT_ALL:
        for (int top : m_topLevel)
        {
            m_items[size_t(top)].marked = true;
            // Top-level sources are picked directly. A group without children is marked but not
            // opened.
            if (!IsGroup(top))
                Pick(NotesOf(top));
            else if (!Children(top).isEmpty())
                SelectGroup(top);
        }
        return Action::None;
    case ID_SELTREE_CLEAR_ALL:
        for (int top : m_topLevel)
        {
            DeselectItem(top);
            m_items[size_t(top)].expanded = false;
        }
        return Action::None;
    default:
        return Action::None;
    }
}

// An item that is marked, or has a marked sibling, is scrolled to itself. Otherwise its group is
// closed and becomes the target.
CSourcesSelectionModel::ViewTarget CSourcesSelectionModel::BringIntoView(int item)
{
    ViewTarget target;
    const int parent = Parent(item);
    if ((parent >= 0 && HasMarkedChild(parent)) || IsMarked(item))
        target.scrollTo = item;
    else
    {
        const int shown = parent >= 0 ? parent : item;
        m_items[size_t(shown)].expanded = false;
        target.scrollTo = shown;
    }
    target.scrollLeft = true;
    return target;
}

CSourcesSelectionModel::ViewTarget CSourcesSelectionModel::EnsureSelectionVisible(const IsShown& shown)
{
    if (m_topLevel.isEmpty())
        return {};
    // Looks for the first marked item in display order, not the first note picked. With no picks
    // or no marks, the target is the top of the tree.
    int first = -1;
    if (!m_order.isEmpty())
        for (int top : m_topLevel)
            if (IsMarked(top))
            {
                first = top;
                break;
            }
    if (first < 0)
    {
        ViewTarget target;
        target.scrollTo = m_topLevel.front();
        return target;
    }
    return shown(first) ? ViewTarget() : BringIntoView(first);
}

CSourcesSelectionModel::ViewTarget CSourcesSelectionModel::ShowNote(int noteId, const IsShown& shown)
{
    if (noteId < 1)
        return EnsureSelectionVisible(shown);
    const auto holds = [this, noteId](int item)
    {
        const CSource* source = Source(item);
        return source && source->m_NoteIds.Contains(CIdList::Id(noteId));
    };
    // The first match in display order wins. A group never matches itself, since it has no source.
    for (int top : m_topLevel)
    {
        int found = holds(top) ? top : -1;
        for (int i = 0; found < 0 && i < Children(top).size(); ++i)
            if (holds(Children(top)[i]))
                found = Children(top)[i];
        if (found >= 0)
        {
            // The caret can differ from the scroll target: if child 7 of group 4 holds the note
            // and nothing there is marked, the tree scrolls to 4 with the caret on 7.
            ViewTarget target = BringIntoView(found);
            target.caret = found;
            return target;
        }
    }
    return EnsureSelectionVisible(shown);
}
