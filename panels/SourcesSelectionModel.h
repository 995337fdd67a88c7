#pragma once

#include "notesdb/IdList.h"
#include "notesdb/SourceList.h"
#include "panels/CategorySelectionModel.h"

#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

class CAuthorList;

// What the side bar's sources tree shows and which notes it has picked: the
// sources with notes, grouped by publication, author list or title, and a
// "<NO_SOURCE>" item for the notes without a source. It works on its own copy
// of the sources and never changes the database.
//
// Items are numbered as they are inserted; the numbers hold until the next Fill.
class CSourcesSelectionModel
{
public:
    enum Command
    {
        ID_SRCTREE_GET = 2401,
        ID_SRCTREE_REMOVE = 2403,
        ID_SRCTREE_PRINT = 2409,
        ID_SRCTREE_EXPORT = 2411,
        ID_SRCTREE_DELETE = 2413,
        ID_SELTREE_SELECT_ALL = CCategorySelectionModel::ID_SELTREE_SELECT_ALL,
        ID_SELTREE_CLEAR_ALL = CCategorySelectionModel::ID_SELTREE_CLEAR_ALL
    };
    // What a menu command leaves to the caller, given the item's notes.
    enum class Action
    {
        None,
        Print,
        Export,
        Delete
    };
    using MenuEntry = CCategorySelectionModel::MenuEntry;
    using ViewTarget = CCategorySelectionModel::ViewTarget;
    // Whether the tree shows an item now.
    using IsShown = std::function<bool(int item)>;

    static const QString kNoSource;

    // The grouping a setting stands for: 10, 20 or 30; any other value is 20.
    static int Grouping(int setting);

    // Rebuilds everything from a copy of the sources, with author lists in
    // their compact form and a pseudo source for noSourceIds (the notes
    // without a source); noteIds (the current list) become the selection.
    void Fill(const CSourceList& sources, const CAuthorList& authors, const CIdList& noteIds,
              const CIdList& noSourceIds, int grouping);

    int GroupingInUse() const { return m_nGrouping; }
    int ItemCount() const { return int(m_items.size()); }
    const QList<int>& TopLevelItems() const { return m_topLevel; }
    int Parent(int item) const { return m_items[size_t(item)].parent; }
    const QList<int>& Children(int item) const { return m_items[size_t(item)].children; }
    bool IsGroup(int item) const { return m_items[size_t(item)].source < 0; }
    // The source an item stands for; null for a group.
    const CSource* Source(int item) const;
    // The source's linked notes; empty for a group.
    CIdList NotesOf(int item) const;
    QString Text(int item) const { return m_items[size_t(item)].text; }
    bool IsMarked(int item) const { return m_items[size_t(item)].marked; }
    bool IsExpanded(int item) const { return m_items[size_t(item)].expanded; }
    // Source items 0, groups 1; 2 more while marked.
    int Image(int item) const;
    int Picked(int item) const;
    // "text (picked/notes)" for an item that stands for a source; a group's
    // plain text.
    QString Label(int item) const;

    CIdList Selection() const;
    bool IsPicked(CIdList::Id id) const { return m_picked.contains(id); }

    // A left click on the item's icon, and on its label (returns true when it
    // only toggled the expansion of a group).
    void ClickIcon(int item);
    bool ClickLabel(int item);
    void SetExpanded(int item, bool expanded);

    // The menu of a source item (a group has none), and of the empty space.
    QList<MenuEntry> ItemMenu(int item) const;
    static QList<MenuEntry> SpaceMenu();
    // Runs a selection command (item -1 for the space menu); the rest is returned.
    Action RunCommand(int item, int id);

    ViewTarget EnsureSelectionVisible(const IsShown& shown);
    // The first item whose source holds the note, made the tree's selected item.
    ViewTarget ShowNote(int noteId, const IsShown& shown);

private:
    struct Item
    {
        int source = -1; // position in m_sources; -1 for a group
        QString text;
        int parent = -1;
        QList<int> children;
        bool marked = false;
        bool expanded = false;
    };

    QString Value(const CSource& source) const;
    int AddItem(int source, const QString& text, int parent);
    void InsertGroups(int source);
    void AddSourceItems(const QString& value, int group);
    QString ChildText(const CSource& source) const;
    void SortByText(QList<int>& items) const;
    bool HasMarkedChild(int item) const;

    void SelectSource(int item);
    void DeselectSource(int item);
    void SelectGroup(int item);
    void DeselectItem(int item);
    ViewTarget BringIntoView(int item);

    void Pick(const CIdList& ids);
    void Unpick(const CIdList& ids);

    CSourceList m_sources;
    int m_nGrouping = FilterAuthors;
    std::vector<Item> m_items;
    QList<int> m_topLevel;
    QList<CIdList::Id> m_order;
    QSet<CIdList::Id> m_picked;
};
