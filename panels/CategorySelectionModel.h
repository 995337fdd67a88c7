#pragma once

#include "notesdb/CategoryTreeList.h"
#include "notesdb/IdList.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

// What the side bar's category tree shows and which notes it has picked: the
// items with their marks, labels and expansion, and the selection, kept in step
// by the click and menu rules. It works on its own copy of the forest and never
// changes the database; the tree widget only draws it and forwards clicks.
//
// Items are numbered as they are inserted; the numbers hold until the next Fill.
class CCategorySelectionModel
{
public:
    // Commands of the tree's context menus.
    enum Command
    {
        ID_CATTREE_GET_LEVEL = 2301,
        ID_CATTREE_GET_SUBTREE = 2303,
        ID_CATTREE_CLEAR = 2305,
        ID_CATTREE_REMOVE_LEVEL = 2307,
        ID_SELTREE_SELECT_ALL = 2309,
        ID_SELTREE_CLEAR_ALL = 2311,
        ID_CATTREE_PRINT_LEVEL = 2313,
        ID_CATTREE_PRINT_ALL = 2315,
        ID_CATTREE_EXPORT_LEVEL = 2317,
        ID_CATTREE_EXPORT_ALL = 2319,
        ID_CATTREE_DELETE_LEVEL = 2321,
        ID_CATTREE_DELETE_ALL = 2323
    };

    // A menu entry; id 0 is a separator.
    struct MenuEntry
    {
        int id = 0;
        QString text;
        bool operator==(const MenuEntry& o) const { return id == o.id && text == o.text; }
    };

    // What a note action works on: the notes at the item's level, or its whole subtree.
    enum class NoteAction
    {
        None,
        Print,
        Export,
        Delete
    };

    // Where the tree scrolls to bring something into view: an item to scroll
    // into view (-1 none), an item to make the tree's selected item (-1 none),
    // and whether the view goes back to its leftmost position.
    struct ViewTarget
    {
        int scrollTo = -1;
        int caret = -1;
        bool scrollLeft = false;
        bool operator==(const ViewTarget& o) const
        {
            return scrollTo == o.scrollTo && caret == o.caret && scrollLeft == o.scrollLeft;
        }
    };
    // Whether an item lies above the first item the tree shows.
    using AboveFirstVisible = std::function<bool(int item)>;

    // Rebuilds everything from a copy of the forest, renumbered, with an
    // "<UNASSIGNED>" tree for the notes without category; noteIds (the current
    // list) become the selection.
    void Fill(const CCategoryTreeList& forest, const CIdList& noteIds, const CIdList& unassignedIds);

    int ItemCount() const { return int(m_items.size()); }
    const QList<int>& TopLevelItems() const { return m_topLevel; }
    int Parent(int item) const { return m_items[item].parent; }
    const QList<int>& Children(int item) const { return m_items[item].children; }
    bool HasChildren(int item) const { return !m_items[item].children.isEmpty(); }
    int NodeId(int item) const { return m_items[item].nodeId; }
    QString Name(int item) const { return m_items[item].name; }
    int Depth(int item) const { return m_items[item].depth; }
    bool IsMarked(int item) const { return m_items[item].marked; }
    bool IsExpanded(int item) const { return m_items[item].expanded; }
    // The item's image: its depth, plus 4 while it is marked.
    int Image(int item) const;
    // "name (picked/at this level)", the bare name without notes at its level,
    // and " >>" after a collapsed top-level item with children.
    QString Label(int item) const;
    // The notes filed exactly at the item's category, and how many of them are picked.
    const CIdList& NotesAtLevel(int item) const { return m_items[item].atLevel; }
    int PickedAtLevel(int item) const;
    // The first item whose category has this node id; -1 when none.
    int FindNode(int nodeId) const;

    // The picked notes, in the order they were picked.
    CIdList Selection() const;
    bool IsPicked(CIdList::Id id) const { return m_picked.contains(id); }

    // A left click on the item's icon, on its label (returns true when it only
    // toggled the expansion), a double click on its label, and the expansion
    // the user changed in the tree.
    void ClickIcon(int item);
    bool ClickLabel(int item);
    void DoubleClickLabel(int item);
    void SetExpanded(int item, bool expanded);

    void ToggleNodeSelection(int item);
    void SelectSubtree(int item);
    void DeselectNode(int item);
    void ClearTree(int item);
    void MarkAncestors(int item);
    void UnmarkAncestors(int item);

    // The context menu of an item, and of the empty space below the items.
    QList<MenuEntry> ItemMenu(int item) const;
    static QList<MenuEntry> SpaceMenu();
    // Carries out a selection command of the menus (item -1 for the space menu).
    // A note action is left to the caller: it is returned, with whether it
    // takes the whole subtree.
    NoteAction RunCommand(int item, int id, bool* withSubtree = nullptr);
    // The notes at the item's level and, with withSubtree, those of every
    // category below it, each once.
    void CollectNoteIds(CIdList& out, int item, bool withSubtree) const;

    ViewTarget EnsureSelectionVisible(const AboveFirstVisible& above);
    ViewTarget ShowNote(int noteId, const AboveFirstVisible& above);

private:
    struct Item
    {
        const CCategoryNode* node = nullptr;
        int nodeId = -1;
        QString name;
        int depth = 0;
        int parent = -1;
        QList<int> children;
        CIdList atLevel;
        bool marked = false;
        bool expanded = false;
    };

    int AddItem(const CCategoryNode& node, int parent, int depth);
    void SortChildren(QList<int>& items) const;
    QString InsertLabel(int item) const;
    bool HasMarkedChild(int item) const;
    int NextSibling(int item) const;
    // Expands every marked item with a marked child, recursively, from each of
    // the given items.
    void ExpandMarked(const QList<int>& items);
    void ExpandAllBelow(int item);
    void ExpandAncestors(int item);
    ViewTarget FollowMarkedChain(int item);

    void Pick(const CIdList& ids);
    void Unpick(const CIdList& ids);
    void Unpick(const QSet<CIdList::Id>& ids);

    CCategoryTreeList m_forest;
    std::vector<Item> m_items;
    QList<int> m_topLevel;
    // The selection: its order and, for quick lookups, its members.
    QList<CIdList::Id> m_order;
    QSet<CIdList::Id> m_picked;
};
