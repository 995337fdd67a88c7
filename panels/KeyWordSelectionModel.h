#pragma once

#include "notesdb/IdList.h"
#include "notesdb/KeyWordList.h"
#include "panels/CategorySelectionModel.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

// What the side bar's key-word tree shows and which notes it has picked: one
// item per key word, alphabetically, ticked while one of its notes is picked.
// It works on its own copy of the key-word index and never changes the
// database; attaching and removing key words is left to the caller.
class CKeyWordSelectionModel
{
public:
    enum Command
    {
        ID_KWTREE_GET = 2501,
        ID_KWTREE_REMOVE = 2503,
        ID_KWTREE_ATTACH = 2505,
        ID_KWTREE_DETACH = 2507,
        ID_KWTREE_PRINT = 2509,
        ID_KWTREE_EXPORT = 2511,
        ID_KWTREE_DELETE = 2513,
        ID_SELTREE_SELECT_ALL = CCategorySelectionModel::ID_SELTREE_SELECT_ALL,
        ID_SELTREE_CLEAR_ALL = CCategorySelectionModel::ID_SELTREE_CLEAR_ALL
    };
    // What a menu command leaves to the caller.
    enum class Action
    {
        None,
        Attach,
        Detach,
        Print,
        Export,
        Delete
    };
    using MenuEntry = CCategorySelectionModel::MenuEntry;
    using ViewTarget = CCategorySelectionModel::ViewTarget;
    // Whether the tree shows an item now.
    using IsShown = std::function<bool(int item)>;

    // Rebuilds the items from a copy of the index; noteIds (the current list)
    // become the selection.
    void Fill(const CKeyWordList& index, const CIdList& noteIds);

    // Items in the order shown.
    int ItemCount() const { return int(m_items.size()); }
    const CKeyWord& Word(int item) const { return m_index.Words()[m_items[item]]; }
    bool IsMarked(int item) const { return m_marked.contains(item); }
    int Image(int item) const { return IsMarked(item) ? 1 : 0; }
    int Picked(int item) const;
    // "word (picked/notes)".
    QString Label(int item) const;

    CIdList Selection() const;
    // Takes the notes into the selection or drops them; the items follow.
    void SelectNotes(const CIdList& ids, bool select);
    // A left click on an item's icon or label.
    void Click(int item);

    QList<MenuEntry> ItemMenu(int item) const;
    static QList<MenuEntry> SpaceMenu();
    // Runs a selection command (item -1 for the space menu); the rest is returned.
    Action RunCommand(int item, int id);

    ViewTarget EnsureSelectionVisible(const IsShown& shown) const;
    // The last item whose word the note carries, made the tree's selected item.
    ViewTarget ShowNote(int noteId, const IsShown& shown) const;

private:
    void UpdateMarks(const CIdList& ids);

    CKeyWordList m_index;
    // Positions in m_index, sorted by word.
    QList<int> m_items;
    // Items by note id, to find the items a change touches.
    QHash<CIdList::Id, QList<int>> m_itemsOfNote;
    QSet<int> m_marked;
    QList<CIdList::Id> m_order;
    QSet<CIdList::Id> m_picked;
};
