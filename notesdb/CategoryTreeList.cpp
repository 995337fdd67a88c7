/*
 * Stores category nodes by value in a linked list and carries out the edits on the whole forest:
 * filing notes, renaming, detaching, moving and merging. Callers name categories by id; the
 * methods turn the id into a node pointer and use the node's parent to choose between a child list
 * and the forest itself. A move or an unassignment first cuts the subtree out as a copy and then
 * puts the copy, or its note ids, elsewhere. Checks and prompts come before the cut, so a refusal
 * leaves the forest as it was.
 */
#include "notesdb/CategoryTreeList.h"

#include "notesdb/NoteCategories.h"
#include "platform/Prompts.h"

#include <algorithm>

CCategoryTreeList::CCategoryTreeList() = default;

// The copied nodes have no parent; when this list is a node's children, the owner has to relink
// them.
CCategoryTreeList::CCategoryTreeList(const CCategoryTreeList& other) : m_nodes(other.m_nodes) {}

CCategoryTreeList& CCategoryTreeList::operator=(const CCategoryTreeList& other)
{
    if (this == &other)
        return *this;
    // Fresh copies: element-wise assignment would keep stale parents.
    std::list<CCategoryNode> copy(other.m_nodes);
    // The old nodes go with the local list on return, which ends pointers into them. Copying
    // before the swap also lets the source be a list inside one of those old nodes.
    m_nodes.swap(copy);
    return *this;
}

CCategoryTreeList::~CCategoryTreeList() = default;

void CCategoryTreeList::RemoveAll()
{
    for (CCategoryNode& node : m_nodes)
        node.Reset();
    m_nodes.clear();
}

int CCategoryTreeList::GetCount() const
{
    return int(m_nodes.size());
}

bool CCategoryTreeList::IsEmpty() const
{
    return m_nodes.empty();
}

CCategoryNode* CCategoryTreeList::GetAt(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    // Walks the links from the front, so the cost grows with the index; iterators suit a full pass
    // better.
    return &*std::next(m_nodes.begin(), index);
}

const CCategoryNode* CCategoryTreeList::GetAt(int index) const
{
    return const_cast<CCategoryTreeList*>(this)->GetAt(index);
}

CCategoryNode& CCategoryTreeList::AddTail(const CCategoryNode& node)
{
    return m_nodes.emplace_back(node);
}

bool CCategoryTreeList::RemoveNode(const CCategoryNode* node)
{
    // Compares addresses, not ids, and looks at direct elements only: a node deeper down must be
    // removed through its parent's list. On success the caller's pointer dangles.
    for (auto it = m_nodes.begin(); it != m_nodes.end(); ++it)
        if (&*it == node)
        {
            m_nodes.erase(it);
            return true;
        }
    return false;
}

CCategoryTreeList::iterator CCategoryTreeList::begin()
{
    return m_nodes.begin();
}

CCategoryTreeList::iterator CCategoryTreeList::end()
{
    return m_nodes.end();
}

CCategoryTreeList::const_iterator CCategoryTreeList::begin() const
{
    return m_nodes.begin();
}

CCategoryTreeList::const_iterator CCategoryTreeList::end() const
{
    return m_nodes.end();
}

void CCategoryTreeList::RenumberIds()
{
    // Each tree continues from the number the previous one returned, so numbering does not restart
    // per tree. Ids remembered from before the call may no longer fit.
    int last = 0;
    for (CCategoryNode& tree : m_nodes)
        last = tree.Renumber(last);
}

int CCategoryTreeList::GetMaxId() const
{
    int best = 0;
    for (const CCategoryNode& tree : m_nodes)
        best = std::max(best, tree.GetMaxId());
    return best;
}

CCategoryNode* CCategoryTreeList::FindById(int id)
{
    for (CCategoryNode& tree : m_nodes)
        if (CCategoryNode* found = tree.FindById(id))
            return found;
    return nullptr;
}

const CCategoryNode* CCategoryTreeList::FindById(int id) const
{
    return const_cast<CCategoryTreeList*>(this)->FindById(id);
}

// The block is taken by value, so building its paths leaves the caller's block alone. The first
// tree that accepts the note ends the search; if none does, a new level-1 tree is built from the
// block and appended only when that succeeds.
bool CCategoryTreeList::AddNote(CNoteCategories block, int noteId)
{
    if (block.GetAssignedLevelCount() == 0)
        return false;
    block.BuildPaths();
    for (CCategoryNode& tree : m_nodes)
        if (tree.AddNoteWithPaths(block, 0, CIdList::Id(noteId)) > 0)
            return true;
    CCategoryNode tree;
    if (!tree.BuildFromNote(block, 0, noteId))
        return false;
    m_nodes.emplace_back(tree);
    return true;
}

void CCategoryTreeList::RemoveNote(CNoteCategories block, int noteId)
{
    for (CCategoryNode& tree : m_nodes)
        tree.RemoveNote(block, noteId);
}

const CCategoryNode* CCategoryTreeList::FindTreeOfNote(int noteId) const
{
    // Testing the roots is enough, because a node also holds the ids of the notes filed below it.
    for (const CCategoryNode& tree : m_nodes)
        if (tree.m_NoteIds.Contains(CIdList::Id(noteId)))
            return &tree;
    return nullptr;
}

bool CCategoryTreeList::IsReservedName(const QString& name)
{
    return name == UNASSIGNED_NAME;
}

bool CCategoryTreeList::NameExistsAtLevel(int id, const QString& name) const
{
    if (IsReservedName(name))
        return true;
    const CCategoryNode* node = FindById(id);
    // A node with a parent is compared with its siblings, so the same name under another parent is
    // no clash. A level-1 node, or an unknown id, is compared with the roots. The node itself
    // takes part, so its current name counts as existing.
    const CCategoryTreeList& level = node && node->m_pParent ? node->m_pParent->m_Children : *this;
    return std::any_of(level.begin(), level.end(),
                       [&](const CCategoryNode& n) { return n.m_strName == name; });
}

bool CCategoryTreeList::RenameCategory(int id, const QString& name)
{
    if (id == UNASSIGNED_ID)
        return false;
    if (NameExistsAtLevel(id, name))
    {
        Prompts().MessageBox(QStringLiteral("There is already a category at this level with the same name."),
                             QStringLiteral("Invalid Category Name"), PromptButtons::Ok, PromptIcon::Warning);
        return false;
    }
    CCategoryNode* node = FindById(id);
    if (!node)
        return false;
    node->m_strName = name;
    return true;
}

QStringList CCategoryTreeList::FillLevelCombo(int level, const QString& parentName) const
{
    QStringList items{UNASSIGNED_NAME};
    for (const CCategoryNode& tree : m_nodes)
    {
        const CTextList names = tree.CollectNamesAtLevel(level, parentName);
        for (const QString& name : names.Texts())
        {
            const QString trimmed = name.trimmed();
            // The first spelling wins: after "Work", a later " work " is skipped. The leading
            // entry takes part in the comparison too.
            if (!trimmed.isEmpty() && !items.contains(trimmed, Qt::CaseInsensitive))
                items.append(trimmed);
        }
    }
    return items;
}

bool CCategoryTreeList::DetachCategory(CCategoryNode& out, int id)
{
    CCategoryNode* node = FindById(id);
    if (!node)
        return false;
    // Copied first, because removing the node destroys it together with its subtree.
    CCategoryNode copy(*node);
    if (!node->m_pParent)
        RemoveNode(node);
    else
    {
        // The root has to be fetched while the node still exists. It is needed afterwards to take
        // the cut notes off the ancestors, which hold them as well.
        CCategoryNode* root = node->GetRoot();
        node->m_pParent->m_Children.RemoveNode(node);
        root->RemoveNoteIdsDownward(copy.m_NoteIds);
    }
    out = copy;
    // Node assignment keeps the target's own parent, so it is cleared here.
    out.m_pParent = nullptr;
    return true;
}

// Unlike DetachCategory, this leaves the subtree's note ids in the ancestors.
bool CCategoryTreeList::DeleteCategory(int id)
{
    CCategoryNode* node = FindById(id);
    if (!node)
        return false;
    return node->m_pParent ? node->m_pParent->m_Children.RemoveNode(node) : RemoveNode(node);
}

int CCategoryTreeList::AddTree(CCategoryNode node)
{
    if (node.m_nId <= 0)
        node.m_nId = GetMaxId() + 1;
    auto same = std::find_if(m_nodes.begin(), m_nodes.end(),
                             [&](const CCategoryNode& root) { return root.m_strName == node.m_strName; });
    if (same != m_nodes.end())
    {
        const QByteArray name = node.m_strName.toUtf8();
        const QString text = QString::asprintf("There is already a Level %d category named \"%s\".\n\nDo you "
                                               "wish to merge the notes attached to the "
                                               "\"%s\" category that is being moved with this category,\nor "
                                               "do you wish to rename the category that is "
                                               "being moved to create a new Level %d category?\n\nClick "
                                               "\"YES\" to merge.\nClick \"NO\" to rename.\n",
                                               1, name.constData(), name.constData(), 1);
        // The new name is asked for only after "No". If that yields no name, the trees are merged
        // after all, so the moved category is not lost.
        const bool merge = Prompts().MessageBox(text, QStringLiteral("Merge Same Name Level 1 Categories?"),
                                                PromptButtons::YesNo, PromptIcon::Question) == IDYES ||
                           !CCategoryNode::AskNewName(node.m_strName);
        if (merge)
        {
            same->m_NoteIds.Merge(node.m_NoteIds);
            for (const CCategoryNode& child : node.m_Children)
                same->InsertOrMerge(child, false);
            // The surviving root's id, not that of the node passed in.
            return same->m_nId;
        }
    }
    return m_nodes.emplace_back(node).m_nId;
}

// A targetId above 0 names the new parent; otherwise the category becomes a level-1 tree and
// targetId receives the id of the tree it ended up in.
bool CCategoryTreeList::MoveCategory(int movedId, int& targetId)
{
    CCategoryNode* moved = FindById(movedId);
    if (!moved || movedId == UNASSIGNED_ID || IsReservedName(moved->m_strName))
        return false;
    CCategoryNode* target = nullptr;
    if (targetId > 0)
    {
        target = FindById(targetId);
        if (!target || targetId == UNASSIGNED_ID)
            return false;
        for (const CCategoryNode* n = target; n; n = n->m_pParent)
            if (n == moved)
                return false; // into its own subtree
        // Levels below the moved node. One at depth 1 with grandchildren reaches depth 3, so below
        // is 2; it needs three free levels and fits under depth 0 (3 - 0 = 3) but not under depth
        // 1 (3 - 1 = 2).
        const int below = moved->GetMaxDepth(moved->GetDepth()) - moved->GetDepth();
        const int depth = target->GetDepth();
        if (depth == 3)
        {
            Prompts().MessageBox(QStringLiteral("A Level 4 category cannot have any subcategories."),
                                 QStringLiteral("No Level 4 Subcategories"), PromptButtons::Ok,
                                 PromptIcon::Warning);
            return false;
        }
        if (below + 1 > 3 - depth)
        {
            Prompts().MessageBox(
                QStringLiteral("The dragging category has too many subcategories to be dropped there."),
                QStringLiteral("Too Many Subcategories"), PromptButtons::Ok, PromptIcon::Warning);
            return false;
        }
    }
    CCategoryNode cut;
    // From here on the moved pointer is dead; only the copy remains.
    DetachCategory(cut, movedId);
    if (target)
        target->InsertSubtree(cut); // the target lies outside the cut subtree, so it still stands
    else
        targetId = AddTree(cut);
    return true;
}

bool CCategoryTreeList::AssignUnassignedNotes(int& targetId)
{
    CCategoryNode* target = FindById(targetId);
    if (!target || targetId == UNASSIGNED_ID || !FindById(UNASSIGNED_ID))
        return false;
    const QString text =
        QString::asprintf("Do you wish to assign all of the unassigned notes to the category tree:\n\n%s",
                          target->FormatPath().toUtf8().constData());
    if (Prompts().MessageBox(text, QStringLiteral("Moving All Unassigned Categories?"), PromptButtons::YesNo,
                             PromptIcon::Question) != IDYES)
        return false;
    CCategoryNode* unassigned = FindById(UNASSIGNED_ID);
    // The ids must be handed over before the pseudo node is emptied. They go to the target and its
    // ancestors, so the notes end up filed at the target itself.
    target->AddNoteIdsUpward(unassigned->m_NoteIds);
    unassigned->m_NoteIds.RemoveAll();
    return true;
}

bool CCategoryTreeList::UnassignCategoryNotes(int id, bool ask)
{
    const CCategoryNode* node = FindById(id);
    // The pseudo node must exist before anything is cut, or the notes would have nowhere to go.
    if (!node || id == UNASSIGNED_ID || !FindById(UNASSIGNED_ID))
        return false;
    if (ask)
    {
        const QString text = QString::asprintf(
            "Do you wish to unassign all the notes that have their Level %d category assigned to: \"%s\"?",
            node->GetDepth() + 1, node->m_strName.toUtf8().constData());
        if (Prompts().MessageBox(text, QStringLiteral("Set Notes To Unassigned?"), PromptButtons::YesNo,
                                 PromptIcon::Question) != IDYES)
            return false;
    }
    CCategoryNode cut;
    if (!DetachCategory(cut, id))
        return false;
    // The cut node's list covers its whole subtree, so one merge takes over all the notes; the
    // categories themselves vanish with the local copy.
    FindById(UNASSIGNED_ID)->m_NoteIds.Merge(cut.m_NoteIds);
    return true;
}
