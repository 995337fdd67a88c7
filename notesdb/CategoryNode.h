#pragma once

#include "notesdb/CategoryTreeList.h"
#include "notesdb/IdList.h"
#include "notesdb/TextList.h"

#include <QString>

class CNoteCategories;

// One category with its subtree. A node holds the ids of every note filed at
// it or below it. A copy has no parent; its children point at the copy.
class CCategoryNode
{
public:
    CCategoryNode();
    CCategoryNode(int id, const QString& name);
    CCategoryNode(const CCategoryNode& other);
    // Keeps this node's own parent: the node stays where it stands.
    CCategoryNode& operator=(const CCategoryNode& other);
    ~CCategoryNode();

    void Reset();
    int GetDepth() const;
    CCategoryNode* GetRoot();
    const CCategoryNode* GetRoot() const;
    int GetChildCount() const;
    CCategoryNode* GetChildAt(int index);
    const CCategoryNode* GetChildAt(int index) const;
    CCategoryNode* FindById(int id);
    const CCategoryNode* FindById(int id) const;
    int GetMaxId() const;
    int GetMaxDepth(int floor) const;
    int Renumber(int lastId);
    CTextList GetPath() const;
    QString FormatPath() const;

    void AddNoteIdsUpward(CIdList ids);
    void RemoveNoteIdsDownward(CIdList ids);
    CIdList GetNotesAtThisLevel() const;
    void SubtractChildNotes(CIdList& ids) const;
    CTextList CollectNamesAtLevel(int depth, const QString& parentName) const;

    CCategoryNode DetachChild(int id);
    CCategoryNode ExtractById(int id);
    CCategoryNode& AddChild(const CCategoryNode& node);
    void RelinkParents();

    bool BuildFromNote(const CNoteCategories& block, int level, int noteId);
    int AddNote(CNoteCategories& block, int level, int noteId);
    int RemoveNote(CNoteCategories& block, int noteId);
    void StoreNoteLevels(CNoteCategories& block, int level, int noteId) const;
    void MatchesNote(const CNoteCategories& block, int level, int noteId, bool& matches) const;
    // False, and nothing inserted, for a node named "<UNASSIGNED>".
    bool InsertSubtree(CCategoryNode node);

    int m_nId = -1;
    QString m_strName;
    CIdList m_NoteIds;
    CCategoryNode* m_pParent = nullptr;
    CCategoryTreeList m_Children;

private:
    friend class CCategoryTreeList;
    int AddNoteWithPaths(const CNoteCategories& block, int level, CIdList::Id noteId);
    void RemoveAlongPath(const CNoteCategories& block, int level, CIdList::Id noteId);
    // askAboutOwnNotes: only a subtree moved in from outside may take over
    // this node's own notes; subtrees merged along the way never ask.
    void InsertOrMerge(CCategoryNode node, bool askAboutOwnNotes);
    static bool AskNewName(QString& name);
};
