#pragma once

#include <QString>
#include <QStringList>

#include <list>

class CCategoryNode;
class CNoteCategories;

// Id of the "<UNASSIGNED>" pseudo node that the category trees add to their
// copy of the forest for the notes without category (and of the sources
// tree's "<NO_SOURCE>" node).
constexpr int UNASSIGNED_ID = 21122112;

// Category trees by value: a node's children, or the forest (the list of
// level-1 trees). Copies are deep; nodes keep their addresses while the list
// changes, so pointers handed out stay valid until their node is removed.
class CCategoryTreeList
{
public:
    using iterator = std::list<CCategoryNode>::iterator;
    using const_iterator = std::list<CCategoryNode>::const_iterator;

    CCategoryTreeList();
    CCategoryTreeList(const CCategoryTreeList& other);
    CCategoryTreeList& operator=(const CCategoryTreeList& other);
    ~CCategoryTreeList();

    void RemoveAll();
    int GetCount() const;
    bool IsEmpty() const;
    CCategoryNode* GetAt(int index);
    const CCategoryNode* GetAt(int index) const;
    // Appends a copy; the copy has no parent until its owner relinks it.
    CCategoryNode& AddTail(const CCategoryNode& node);
    bool RemoveNode(const CCategoryNode* node);
    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;

    // The forest.
    void RenumberIds();
    int GetMaxId() const;
    CCategoryNode* FindById(int id);
    const CCategoryNode* FindById(int id) const;
    // False when the block has no level-1 category to file the note under.
    bool AddNote(CNoteCategories block, int noteId);
    void RemoveNote(CNoteCategories block, int noteId);
    // The first level-1 tree whose root holds the note.
    const CCategoryNode* FindTreeOfNote(int noteId) const;
    bool NameExistsAtLevel(int id, const QString& name) const;
    bool RenameCategory(int id, const QString& name);
    // The items of a level's combo box: "<UNASSIGNED>", then the names found
    // at the level (under the parent when one is given), each once ignoring
    // case. Sorting is the combo box's.
    QStringList FillLevelCombo(int level, const QString& parentName) const;
    bool DetachCategory(CCategoryNode& out, int id);
    bool DeleteCategory(int id);
    int AddTree(CCategoryNode node);
    bool MoveCategory(int movedId, int& targetId);
    bool AssignUnassignedNotes(int& targetId);
    bool UnassignCategoryNotes(int id, bool ask);

    // "<UNASSIGNED>" means no category and is never a category's name.
    static bool IsReservedName(const QString& name);

private:
    friend class CCategoryNode;
    std::list<CCategoryNode> m_nodes;
};

#include "notesdb/CategoryNode.h"
