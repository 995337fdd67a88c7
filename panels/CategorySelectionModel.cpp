/*
 * Holds a tree of categories and the notes picked from it, and decides how clicks and menu
 * commands change both. Fill copies the forest and AddItem flattens it into m_items, whose entries
 * refer to each other by index and to their category by a pointer into m_forest, so the forest
 * must not change until the next Fill. m_picked answers membership while m_order keeps the same
 * ids in picking order; Pick and Unpick keep the two in step. Marks are stored per item, not
 * derived from the picks, so commands must update both.
 */
#include "panels/CategorySelectionModel.h"

#include <algorithm>

namespace
{
const QString kUnassignedName = QStringLiteral("<UNASSIGNED>");

// Removes every node with the pseudo id, wherever it stands.
void RemovePseudoNodes(CCategoryTreeList& list)
{
    for (auto it = list.begin(); it != list.end();)
    {
        if (it->m_nId == UNASSIGNED_ID)
        {
            // The iterator moves on before the removal, so that it does not stand on the node that
            // goes away.
            const CCategoryNode* doomed = &*it;
            ++it;
            list.RemoveNode(doomed);
            continue;
        }
        RemovePseudoNodes(it->m_Children);
        ++it;
    }
}
} // namespace

// ---- Filling ----

void CCategorySelectionModel::Fill(const CCategoryTreeList& forest, const CIdList& noteIds,
                                   const CIdList& unassignedIds)
{
    // The items of an earlier Fill point into the forest replaced here, so they are dropped before
    // anything uses them.
    m_forest = forest;
    m_forest.RenumberIds();
    m_items.clear();
    m_topLevel.clear();
    m_order.clear();
    m_picked.clear();
    // Picked before any item exists, because the marking below tests m_picked. Ids that no
    // category holds are picked too and show up in Selection().
    Pick(noteIds);

    RemovePseudoNodes(m_forest);
    // Pseudo nodes that came with the forest are replaced by a single one built from
    // unassignedIds, or by none when that list is empty.
    if (!unassignedIds.IsEmpty())
    {
        CCategoryNode unassigned(UNASSIGNED_ID, kUnassignedName);
        unassigned.m_NoteIds = unassignedIds;
        m_forest.AddTail(unassigned);
    }

    // Categories without notes get no item, here as in AddItem, so FindNode does not find them.
    for (const CCategoryNode& tree : m_forest)
        if (!tree.m_NoteIds.IsEmpty())
            m_topLevel.append(AddItem(tree, -1, 0));
    SortChildren(m_topLevel);

    // Every category that holds a picked note shows it.
    if (!m_picked.isEmpty())
        for (Item& item : m_items)
            for (CIdList::Id id : item.node->m_NoteIds.Ids())
                if (m_picked.contains(id))
                {
                    item.marked = true;
                    break;
                }
    ExpandMarked(m_topLevel);
}

int CCategorySelectionModel::AddItem(const CCategoryNode& node, int parent, int depth)
{
    // The item is added before its children, so its index is lower than theirs. Display order is
    // kept in m_topLevel and the children lists, not in m_items.
    const int index = int(m_items.size());
    m_items.emplace_back();
    {
        // This reference ends with the block, because the recursion below adds to m_items; the
        // children are then stored through the index.
        Item& item = m_items.back();
        item.node = &node;
        item.nodeId = node.m_nId;
        item.name = node.m_strName;
        item.depth = depth;
        item.parent = parent;
        // The notes filed exactly here: the subtree's notes less those of the children.
        QSet<CIdList::Id> below;
        // With notes 1, 2, 3 in the node and 2, 3 in a child, only 1 is left for atLevel. This
        // relies on a node's list including its children's notes.
        for (const CCategoryNode& child : node.m_Children)
            for (CIdList::Id id : child.m_NoteIds.Ids())
                below.insert(id);
        // Drops repeated ids while keeping the order of the first ones.
        QSet<CIdList::Id> seen;
        for (CIdList::Id id : node.m_NoteIds.Ids())
            if (!below.contains(id) && !seen.contains(id))
            {
                seen.insert(id);
                item.atLevel.AddTail(id);
            }
    }
    QList<int> children;
    for (const CCategoryNode& child : node.m_Children)
        if (!child.m_NoteIds.IsEmpty())
            children.append(AddItem(child, index, depth + 1));
    SortChildren(children);
    m_items[index].children = children;
    return index;
}

QString CCategorySelectionModel::InsertLabel(int item) const
{
    const Item& it = m_items[item];
    if (it.atLevel.IsEmpty())
        return it.name;
    // The picked count is fixed at 0, as in "Bills (0/3)", so the sort order does not depend on
    // what is picked.
    return QStringLiteral("%1 (0/%2)").arg(it.name).arg(it.atLevel.GetCount());
}

void CCategorySelectionModel::SortChildren(QList<int>& items) const
{
    // Alphabetical by the label each item was inserted with, ignoring case.
    QList<std::pair<QString, int>> keyed;
    keyed.reserve(items.size());
    for (int item : items)
        keyed.append({InsertLabel(item), item});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b)
                     {
                         // Labels that differ only in case are ordered by the exact comparison,
                         // which keeps the result the same from run to run.
                         const int byCase = a.first.compare(b.first, Qt::CaseInsensitive);
                         return byCase != 0 ? byCase < 0 : a.first < b.first;
                     });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        items[i] = keyed[i].second;
}

// ---- What an item shows ----

int CCategorySelectionModel::Image(int item) const
{
    // Depths 0 to 3 give images 0 to 3 unmarked and 4 to 7 marked: depth 2 is image 2 or 6.
    return m_items[item].depth + (m_items[item].marked ? 4 : 0);
}

int CCategorySelectionModel::PickedAtLevel(int item) const
{
    int picked = 0;
    for (CIdList::Id id : m_items[item].atLevel.Ids())
        if (m_picked.contains(id))
            ++picked;
    return picked;
}

QString CCategorySelectionModel::Label(int item) const
{
    const Item& it = m_items[item];
    QString label = it.name;
    // Counts the notes of this level alone: five of them with two picked give "Bills (2/5)".
    if (!it.atLevel.IsEmpty())
        label += QStringLiteral(" (%1/%2)").arg(PickedAtLevel(item)).arg(it.atLevel.GetCount());
    // The arrow marks a collapsed top-level item that has something to open; deeper items go
    // without.
    if (it.parent < 0 && !it.children.isEmpty() && !it.expanded)
        label += QStringLiteral(" >>");
    return label;
}

int CCategorySelectionModel::FindNode(int nodeId) const
{
    for (int i = 0; i < ItemCount(); ++i)
        if (m_items[i].nodeId == nodeId)
            return i;
    return -1;
}

CIdList CCategorySelectionModel::Selection() const
{
    CIdList ids;
    for (CIdList::Id id : m_order)
        ids.AddTail(id);
    return ids;
}

bool CCategorySelectionModel::HasMarkedChild(int item) const
{
    // Looking at direct children is enough as long as marked items have marked ancestors, which
    // MarkAncestors sees to.
    return std::any_of(m_items[item].children.begin(), m_items[item].children.end(),
                       [this](int child) { return m_items[child].marked; });
}

int CCategorySelectionModel::NextSibling(int item) const
{
    // Siblings follow display order; the last one has no next, which gives -1.
    const QList<int>& siblings =
        m_items[item].parent < 0 ? m_topLevel : m_items[m_items[item].parent].children;
    const qsizetype at = siblings.indexOf(item);
    return at >= 0 && at + 1 < siblings.size() ? siblings[at + 1] : -1;
}

// ---- The selection ----

void CCategorySelectionModel::Pick(const CIdList& ids)
{
    // An id already picked keeps its earlier place in the order.
    for (CIdList::Id id : ids.Ids())
        if (!m_picked.contains(id))
        {
            m_picked.insert(id);
            m_order.append(id);
        }
}

void CCategorySelectionModel::Unpick(const CIdList& ids)
{
    bool removed = false;
    // The removal stands left of the ||, so it runs for each id even after one has been removed.
    for (CIdList::Id id : ids.Ids())
        removed = m_picked.remove(id) || removed;
    // One pass brings the order back in step: 5, 3, 8 without 3 becomes 5, 8.
    if (removed)
        m_order.removeIf([this](CIdList::Id id) { return !m_picked.contains(id); });
}

// ---- Clicks ----

void CCategorySelectionModel::ClickIcon(int item)
{
    ToggleNodeSelection(item);
}

bool CCategorySelectionModel::ClickLabel(int item)
{
    // An item with children only opens or closes here and reports true; its selection changes
    // through the icon or the menu. An item without children has nothing to open, so the click
    // toggles its selection.
    if (HasChildren(item))
    {
        m_items[item].expanded = !m_items[item].expanded;
        return true;
    }
    ToggleNodeSelection(item);
    return false;
}

void CCategorySelectionModel::DoubleClickLabel(int item)
{
    // The first click of the double click has toggled the item itself.
    ExpandAllBelow(item);
}

void CCategorySelectionModel::SetExpanded(int item, bool expanded)
{
    // An index out of range is ignored, and an item without children stays collapsed.
    if (item >= 0 && item < ItemCount())
        m_items[item].expanded = expanded && HasChildren(item);
}

void CCategorySelectionModel::ExpandMarked(const QList<int>& items)
{
    // Opens a marked item only when a child is marked too, and goes down from there. It does not
    // collapse anything.
    for (int item : items)
        if (m_items[item].marked && HasMarkedChild(item))
        {
            m_items[item].expanded = true;
            ExpandMarked(m_items[item].children);
        }
}

void CCategorySelectionModel::ExpandAllBelow(int item)
{
    // The item itself keeps its state; only what lies below it is opened.
    for (int child : m_items[item].children)
    {
        if (HasChildren(child))
            m_items[child].expanded = true;
        ExpandAllBelow(child);
    }
}

void CCategorySelectionModel::ExpandAncestors(int item)
{
    for (int p = m_items[item].parent; p >= 0; p = m_items[p].parent)
        m_items[p].expanded = true;
}

// ---- Selection rules ----

void CCategorySelectionModel::ToggleNodeSelection(int item)
{
    Item& it = m_items[item];
    if (!it.marked)
    {
        it.marked = true;
        // Takes the notes of this level; ancestors are then marked as the path to it, without
        // picking their notes.
        Pick(it.atLevel);
        MarkAncestors(item);
        // A category that only groups subcategories takes all of them.
        if (m_items[item].atLevel.IsEmpty())
            SelectSubtree(item);
    }
    else
    {
        // Not the exact reverse of marking: this unmarks the whole subtree and drops its notes,
        // including those picked separately further down.
        DeselectNode(item);
        UnmarkAncestors(item);
    }
    QList<int> fromHere;
    // Covers the item and the siblings after it; those before it are left as they are.
    for (int s = item; s >= 0; s = NextSibling(s))
        fromHere.append(s);
    ExpandMarked(fromHere);
}

void CCategorySelectionModel::SelectSubtree(int item)
{
    // Leaves the item's own mark and own notes to the caller.
    for (int child : m_items[item].children)
    {
        m_items[child].marked = true;
        Pick(m_items[child].atLevel);
        SelectSubtree(child);
    }
}

void CCategorySelectionModel::DeselectNode(int item)
{
    std::function<void(int)> unmark = [&](int i)
    {
        m_items[i].marked = false;
        for (int child : m_items[i].children)
            unmark(child);
    };
    unmark(item);
    // The node's full list is used, not atLevel, so the notes of the unmarked children go as well.
    Unpick(m_items[item].node->m_NoteIds);
}

void CCategorySelectionModel::ClearTree(int item)
{
    DeselectNode(item);
    for (int p = m_items[item].parent; p >= 0; p = m_items[p].parent)
    {
        // Goes further than UnmarkAncestors. Take A with note 1 of its own and a child B with note
        // 2, both picked: clearing B also drops note 1, as A has no marked child left, whereas a
        // click on B's icon leaves A marked with note 1.
        if (HasMarkedChild(p))
            break;
        DeselectNode(p);
    }
}

void CCategorySelectionModel::MarkAncestors(int item)
{
    for (int p = m_items[item].parent; p >= 0; p = m_items[p].parent)
        m_items[p].marked = true;
}

void CCategorySelectionModel::UnmarkAncestors(int item)
{
    // Stopping at the first ancestor that stays marked is enough, since each one above it still
    // has a marked child.
    for (int p = m_items[item].parent; p >= 0; p = m_items[p].parent)
    {
        // An ancestor stays marked while notes of its own level are picked or
        // another of its children is marked.
        if (PickedAtLevel(p) > 0 || HasMarkedChild(p))
            break;
        m_items[p].marked = false;
    }
}

// ---- Menus ----

QList<CCategorySelectionModel::MenuEntry> CCategorySelectionModel::ItemMenu(int item) const
{
    const Item& it = m_items[item];
    const int level = it.atLevel.GetCount();
    const int taken = PickedAtLevel(item);
    const bool children = !it.children.isEmpty();
    QList<MenuEntry> menu;
    // Tells whether the first group has an entry, so that no separator opens the menu.
    bool gets = false;
    if (level > 0 && taken < level)
    {
        menu.append({ID_CATTREE_GET_LEVEL, QStringLiteral("Get Notes Only At This Level")});
        gets = true;
    }
    if (children)
    {
        menu.append({ID_CATTREE_GET_SUBTREE, QStringLiteral("Get Notes In All Subcategories")});
        gets = true;
    }
    // A marked item gets at least the clear entry, so this separator has something on both sides.
    if (gets && it.marked)
        menu.append(MenuEntry());
    if (it.marked && level > 0 && taken > 0)
        menu.append({ID_CATTREE_REMOVE_LEVEL, QStringLiteral("Remove Notes Only At This Level")});
    if (it.marked)
        menu.append({ID_CATTREE_CLEAR, QStringLiteral("Clear Current Tree")});
    menu.append(MenuEntry());
    // Without children, this level and the whole category are the same notes, so one entry serves;
    // the export and delete groups follow the same rule.
    if (level > 0 && children)
        menu.append({ID_CATTREE_PRINT_LEVEL, QStringLiteral("Print Notes Only At This Level")});
    menu.append({ID_CATTREE_PRINT_ALL, QStringLiteral("Print All Notes With This Category")});
    menu.append(MenuEntry());
    if (level > 0 && children)
        menu.append({ID_CATTREE_EXPORT_LEVEL, QStringLiteral("Export Notes Only At This Level")});
    menu.append({ID_CATTREE_EXPORT_ALL, QStringLiteral("Export All Notes With This Category")});
    menu.append(MenuEntry());
    if (level > 0 && children)
        menu.append({ID_CATTREE_DELETE_LEVEL, QStringLiteral("Delete Notes Only At This Level")});
    menu.append({ID_CATTREE_DELETE_ALL, QStringLiteral("Delete All Notes With This Category")});
    return menu;
}

QList<CCategorySelectionModel::MenuEntry> CCategorySelectionModel::SpaceMenu()
{
    return {{ID_SELTREE_SELECT_ALL, QStringLiteral("Select All")},
            {ID_SELTREE_CLEAR_ALL, QStringLiteral("Clear All")}};
}

CCategorySelectionModel::NoteAction CCategorySelectionModel::RunCommand(int item, int id, bool* withSubtree)
{
    // Set up front, so that each path returning None leaves it false. The caller may pass null.
    if (withSubtree)
        *withSubtree = false;
    // Printing, exporting and deleting are not done here: the caller gets the action and whether
    // subcategories are included, and can gather the notes with CollectNoteIds.
    const auto action = [withSubtree](NoteAction what, bool subtree)
    {
        if (withSubtree)
            *withSubtree = subtree;
        return what;
    };
    // The two commands for the whole tree come before the index check, because they need no item.
    if (id == ID_SELTREE_SELECT_ALL)
    {
        for (int top : m_topLevel)
        {
            // SelectSubtree starts with the children, so the top item is marked and picked here.
            m_items[top].marked = true;
            Pick(m_items[top].atLevel);
            SelectSubtree(top);
        }
        ExpandMarked(m_topLevel);
        return NoteAction::None;
    }
    if (id == ID_SELTREE_CLEAR_ALL)
    {
        for (int top : m_topLevel)
            ClearTree(top);
        return NoteAction::None;
    }
    if (item < 0 || item >= ItemCount())
        return NoteAction::None;
    Item& it = m_items[item];
    switch (id)
    {
    case ID_CATTREE_GET_LEVEL:
        // An item that is already marked has its ancestors marked too, so the climb is needed only
        // for a new mark.
        if (!it.marked)
        {
            it.marked = true;
            MarkAncestors(item);
        }
        Pick(m_items[item].atLevel);
        break;
    case ID_CATTREE_GET_SUBTREE:
        if (!it.marked)
        {
            it.marked = true;
            MarkAncestors(item);
        }
        // Picks the notes of the subcategories; those filed at the item's own level are left as
        // they were.
        SelectSubtree(item);
        ExpandMarked({item});
        break;
    case ID_CATTREE_REMOVE_LEVEL:
        Unpick(it.atLevel);
        // While a child is marked, the item stays marked as the path to it, although its own notes
        // are gone.
        if (!HasMarkedChild(item))
        {
            m_items[item].marked = false;
            UnmarkAncestors(item);
        }
        break;
    case ID_CATTREE_CLEAR:
        ClearTree(item);
        break;
    case ID_CATTREE_PRINT_LEVEL:
        return action(NoteAction::Print, false);
    case ID_CATTREE_PRINT_ALL:
        return action(NoteAction::Print, true);
    case ID_CATTREE_EXPORT_LEVEL:
        return action(NoteAction::Export, false);
    case ID_CATTREE_EXPORT_ALL:
        return action(NoteAction::Export, true);
    case ID_CATTREE_DELETE_LEVEL:
        return action(NoteAction::Delete, false);
    case ID_CATTREE_DELETE_ALL:
        return action(NoteAction::Delete, true);
    default:
        break;
    }
    return NoteAction::None;
}

void CCategorySelectionModel::CollectNoteIds(CIdList& out, int item, bool withSubtree) const
{
    if (item < 0 || item >= ItemCount())
        return;
    // Starts from what out already holds, so calls for several items can fill one list without
    // duplicates.
    QSet<CIdList::Id> present(out.Ids().begin(), out.Ids().end());
    std::function<void(int)> collect = [&](int i)
    {
        // The item's own notes come first, then those of its children in display order; a note
        // filed in several of them is added once.
        for (CIdList::Id id : m_items[i].atLevel.Ids())
            if (!present.contains(id))
            {
                present.insert(id);
                out.AddTail(id);
            }
        if (withSubtree)
            for (int child : m_items[i].children)
                collect(child);
    };
    collect(item);
}

// ---- Bringing things into view ----

CCategorySelectionModel::ViewTarget CCategorySelectionModel::FollowMarkedChain(int item)
{
    // Follows first children only, and stops where the first child is unmarked even if a later one
    // is marked.
    while (m_items[item].marked && HasChildren(item) && m_items[m_items[item].children.first()].marked)
        item = m_items[item].children.first();
    const int next = NextSibling(item);
    ViewTarget target;
    // The target is the sibling after the end of the chain, or the end itself when it is the last
    // one.
    target.scrollTo = next >= 0 ? next : item;
    target.scrollLeft = true;
    // Siblings share their parent, so this opens the way to the end of the chain as well.
    ExpandAncestors(target.scrollTo);
    return target;
}

CCategorySelectionModel::ViewTarget
CCategorySelectionModel::EnsureSelectionVisible(const AboveFirstVisible& above)
{
    // The first marked top-level item in display order decides. When the callback, which may be
    // empty, reports it as above, that item is the target and its chain is not followed.
    if (!m_picked.isEmpty())
        for (int top : m_topLevel)
            if (m_items[top].marked)
            {
                if (above && above(top))
                    return {top, -1, false};
                return FollowMarkedChain(top);
            }
    // An empty tree gives a default target; otherwise the first item is used when nothing picked
    // is marked.
    if (m_topLevel.isEmpty())
        return {};
    return {m_topLevel.first(), -1, false};
}

CCategorySelectionModel::ViewTarget CCategorySelectionModel::ShowNote(int noteId,
                                                                      const AboveFirstVisible& above)
{
    // Ids below 1 name no note. Like an id that no category holds, they fall back to the current
    // selection.
    if (noteId < 1)
        return EnsureSelectionVisible(above);
    const auto id = CIdList::Id(noteId);
    // A category's list covers its subtree, so a top-level item also answers for notes filed
    // deeper.
    const auto holds = [this, id](int item) { return m_items[item].node->m_NoteIds.Contains(id); };
    const auto top = std::find_if(m_topLevel.begin(), m_topLevel.end(), holds);
    if (top == m_topLevel.end())
        return EnsureSelectionVisible(above);
    if (above && above(*top))
        return {*top, -1, false};
    // Goes down as long as a child holds the note. If several do, the first in display order is
    // taken, so a note filed twice is shown in one place.
    int deepest = *top;
    for (;;)
    {
        const QList<int>& children = m_items[deepest].children;
        const auto child = std::find_if(children.begin(), children.end(), holds);
        if (child == children.end())
            break;
        deepest = *child;
    }
    ViewTarget target = FollowMarkedChain(deepest);
    // The scroll target may lie past this item or further down; the caret stays on the category
    // that holds the note.
    target.caret = deepest;
    ExpandAncestors(deepest);
    return target;
}
