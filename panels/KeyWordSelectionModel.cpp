/*
 * Tracks which notes are picked and derives from them the tick and the count of each key word.
 * Fill sorts the words into items, builds the way back from a note to its items and sets the first
 * selection. Later changes from Click, RunCommand or the caller go through SelectNotes, which
 * updates m_picked and m_order together and then has UpdateMarks recount the items concerned.
 * Commands that go beyond the selection are not run here but returned as an Action.
 */
#include "panels/KeyWordSelectionModel.h"

#include <algorithm>

void CKeyWordSelectionModel::Fill(const CKeyWordList& index, const CIdList& noteIds)
{
    m_index = index;
    m_items.clear();
    m_itemsOfNote.clear();
    m_marked.clear();
    m_order.clear();
    m_picked.clear();
    // Refers to the words of the copy in m_index, since m_items holds positions in that copy.
    const QList<CKeyWord>& words = m_index.Words();
    for (int i = 0; i < words.size(); ++i)
        m_items.append(i);
    // As the tree sorts its items: by text, case ignored.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [&words](int a, int b)
                     { return words[a].m_strWord.compare(words[b].m_strWord, Qt::CaseInsensitive) < 0; });
    // Items are visited in the order shown, so each note's list of items is ascending; ShowNote
    // relies on this to find the last one. The test against back() keeps an item from entering
    // twice when a word lists the same note twice.
    for (int item = 0; item < m_items.size(); ++item)
    {
        const CIdList& ids = Word(item).m_NoteIds;
        for (int i = 0; i < ids.GetCount(); ++i)
        {
            QList<int>& items = m_itemsOfNote[ids.GetAt(i)];
            if (items.isEmpty() || items.back() != item)
                items.append(item);
        }
    }
    // Comes last, because marking the items needs m_itemsOfNote complete.
    SelectNotes(noteIds, true);
}

// Counts entries in the word's list, so the result equals GetCount exactly when all its notes are
// picked.
int CKeyWordSelectionModel::Picked(int item) const
{
    const CIdList& ids = Word(item).m_NoteIds;
    int picked = 0;
    for (int i = 0; i < ids.GetCount(); ++i)
        if (m_picked.contains(ids.GetAt(i)))
            ++picked;
    return picked;
}

QString CKeyWordSelectionModel::Label(int item) const
{
    // Made from the word each time, so a word that itself ends in "(n/m)" keeps it.
    return QStringLiteral("%1 (%2/%3)")
        .arg(Word(item).m_strWord)
        .arg(Picked(item))
        .arg(Word(item).m_NoteIds.GetCount());
}

// The ids come in the order in which they were picked, not in the order of the items.
CIdList CKeyWordSelectionModel::Selection() const
{
    CIdList ids;
    for (CIdList::Id id : m_order)
        ids.AddTail(id);
    return ids;
}

// A note that is already picked keeps its place in m_order. Dropped ids are taken out of m_order
// in one pass after the loop: dropping 7 from 5, 7, 9 leaves 5, 9.
void CKeyWordSelectionModel::SelectNotes(const CIdList& ids, bool select)
{
    bool dropped = false;
    for (int i = 0; i < ids.GetCount(); ++i)
    {
        const CIdList::Id id = ids.GetAt(i);
        if (select && !m_picked.contains(id))
        {
            m_picked.insert(id);
            m_order.append(id);
        }
        else if (!select && m_picked.remove(id))
            dropped = true;
    }
    if (dropped)
        m_order.removeIf([this](CIdList::Id id) { return !m_picked.contains(id); });
    UpdateMarks(ids);
}

void CKeyWordSelectionModel::UpdateMarks(const CIdList& ids)
{
    // An item is ticked while one of its notes is picked.
    QSet<int> touched;
    // Notes shared between words make other items change too. The set has each item recounted
    // once, and value() gives an empty list for a note without key words.
    for (int i = 0; i < ids.GetCount(); ++i)
        for (int item : m_itemsOfNote.value(ids.GetAt(i)))
            touched.insert(item);
    for (int item : touched)
        if (Picked(item) > 0)
            m_marked.insert(item);
        else
            m_marked.remove(item);
}

// A partly picked item is ticked, so from 1/3 a click leads to 0/3 and the next one to 3/3.
void CKeyWordSelectionModel::Click(int item)
{
    if (item < 0 || item >= ItemCount())
        return;
    SelectNotes(Word(item).m_NoteIds, !IsMarked(item));
}

QList<CKeyWordSelectionModel::MenuEntry> CKeyWordSelectionModel::ItemMenu(int item) const
{
    const int notes = Word(item).m_NoteIds.GetCount();
    const int taken = Picked(item);
    const bool removable = IsMarked(item) && notes > 0 && taken > 0;
    QList<MenuEntry> menu;
    // At 0/3 only Get is offered, at 3/3 only Remove, and at 1/3 both.
    if (notes > 0 && taken != notes)
        menu.append({ID_KWTREE_GET, QStringLiteral("Get All Notes With This Key Word")});
    if (removable)
        menu.append({ID_KWTREE_REMOVE, QStringLiteral("Remove All Notes With This Key Word")});
    menu.append(MenuEntry{0, QString()});
    menu.append({ID_KWTREE_ATTACH, QStringLiteral("Attach All Notes In List To This Key Word")});
    if (removable)
        menu.append({ID_KWTREE_DETACH, QStringLiteral("Remove Key Word From All Notes In List")});
    menu.append(MenuEntry{0, QString()});
    menu.append({ID_KWTREE_PRINT, QStringLiteral("Print Notes With This Key Word")});
    menu.append({ID_KWTREE_EXPORT, QStringLiteral("Export Notes With This Key Word")});
    menu.append(MenuEntry{0, QString()});
    menu.append({ID_KWTREE_DELETE, QStringLiteral("Delete Notes With This Key Word")});
    return menu;
}

QList<CKeyWordSelectionModel::MenuEntry> CKeyWordSelectionModel::SpaceMenu()
{
    return {{ID_SELTREE_SELECT_ALL, QStringLiteral("Select All")},
            {ID_SELTREE_CLEAR_ALL, QStringLiteral("Clear All")}};
}

CKeyWordSelectionModel::Action CKeyWordSelectionModel::RunCommand(int item, int id)
{
    switch (id)
    {
    case ID_KWTREE_GET:
        SelectNotes(Word(item).m_NoteIds, true);
        return Action::None;
    case ID_KWTREE_REMOVE:
        SelectNotes(Word(item).m_NoteIds, false);
        return Action::None;
    case ID_KWTREE_ATTACH:
        return Action::Attach;
    case ID_KWTREE_DETACH:
        return Action::Detach;
    case ID_KWTREE_PRINT:
        return Action::Print;
    case ID_KWTREE_EXPORT:
        return Action::Export;
    case ID_KWTREE_DELETE:
        return Action::Delete;
    // Notes are reached through their words, so Select All does not take in a note that has no key
    // word.
    case ID_SELTREE_SELECT_ALL:
    case ID_SELTREE_CLEAR_ALL:
        for (int i = 0; i < ItemCount(); ++i)
            SelectNotes(Word(i).m_NoteIds, id == ID_SELTREE_SELECT_ALL);
        return Action::None;
    default:
        return Action::None;
    }
}

CKeyWordSelectionModel::ViewTarget CKeyWordSelectionModel::EnsureSelectionVisible(const IsShown& shown) const
{
    ViewTarget target;
    if (ItemCount() == 0)
        return target;
    int first = -1;
    if (!m_order.isEmpty())
        for (int item = 0; item < ItemCount() && first < 0; ++item)
            if (IsMarked(item))
                first = item;
    // With no ticked item the view goes to the top. A first ticked item that is already shown
    // leaves the target unset, so the view does not jump.
    if (first < 0)
        target.scrollTo = 0;
    else if (!shown(first))
    {
        target.scrollTo = first;
        target.scrollLeft = true;
    }
    return target;
}

// An id below 1, or a note without key words, falls back to showing the selection.
CKeyWordSelectionModel::ViewTarget CKeyWordSelectionModel::ShowNote(int noteId, const IsShown& shown) const
{
    if (noteId < 1)
        return EnsureSelectionVisible(shown);
    const QList<int> items = m_itemsOfNote.value(CIdList::Id(noteId));
    if (items.isEmpty())
        return EnsureSelectionVisible(shown);
    ViewTarget target;
    // For a note in items 2, 5 and 9 this gives 9.
    target.scrollTo = target.caret = items.back();
    target.scrollLeft = true;
    return target;
}
