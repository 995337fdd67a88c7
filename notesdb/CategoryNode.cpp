/*
 * Maintains a tree of categories in which a node holds the ids of its own notes and of the notes
 * below it. Notes enter through AddNote, which follows the levels of a note's block down the tree
 * and builds missing nodes, and leave through RemoveNote; StoreNoteLevels goes the other way and
 * writes the tree's names into a block. Whole subtrees are taken out with DetachChild or
 * ExtractById and put in with InsertSubtree, which may ask the user about merging or renaming.
 * Depth and path are worked out from the parent pointers, so these must be relinked whenever nodes
 * are copied.
 */
#include "notesdb/CategoryNode.h"

#include "notesdb/NoteCategories.h"
#include "platform/Prompts.h"

#include <algorithm>

namespace
{
QString Text(const char* format, int number, const QString& name)
{
    // For %s, asprintf expects UTF-8. The name is an argument, not part of the format, so a
    // percent sign in it is harmless.
    return QString::asprintf(format, number, name.toUtf8().constData());
}
} // namespace

CCategoryNode::CCategoryNode() = default;

CCategoryNode::CCategoryNode(int id, const QString& name) : m_nId(id), m_strName(name) {}

// The parent of other is not taken over: the copy belongs to no tree until AddChild links it. The
// copied children must point to this node, not to the one they were copied from.
CCategoryNode::CCategoryNode(const CCategoryNode& other)
    : m_nId(other.m_nId), m_strName(other.m_strName), m_NoteIds(other.m_NoteIds), m_Children(other.m_Children)
{
    RelinkParents();
}

CCategoryNode& CCategoryNode::operator=(const CCategoryNode& other)
{
    if (this == &other)
        return *this;
    CCategoryNode copy(other); // other may live inside this subtree
    m_nId = copy.m_nId;
    m_strName = copy.m_strName;
    m_NoteIds = copy.m_NoteIds;
    // Swapping hands the old children to the local copy, which destroys them on return, after
    // everything needed from other has been read. The parent pointer is not assigned, so this node
    // keeps its place in its tree.
    m_Children.m_nodes.swap(copy.m_Children.m_nodes);
    RelinkParents();
    return *this;
}

CCategoryNode::~CCategoryNode() = default;

void CCategoryNode::Reset()
{
    m_nId = -1;
    m_strName.clear();
    m_pParent = nullptr;
    m_NoteIds.RemoveAll();
    m_Children.RemoveAll();
}

int CCategoryNode::GetDepth() const
{
    int depth = 0;
    for (const CCategoryNode* n = m_pParent; n; n = n->m_pParent)
        ++depth;
    return depth;
}

CCategoryNode* CCategoryNode::GetRoot()
{
    CCategoryNode* n = this;
    while (n->m_pParent)
        n = n->m_pParent;
    return n;
}

const CCategoryNode* CCategoryNode::GetRoot() const
{
    return const_cast<CCategoryNode*>(this)->GetRoot();
}

int CCategoryNode::GetChildCount() const
{
    return m_Children.GetCount();
}

CCategoryNode* CCategoryNode::GetChildAt(int index)
{
    return m_Children.GetAt(index);
}

const CCategoryNode* CCategoryNode::GetChildAt(int index) const
{
    return m_Children.GetAt(index);
}

CCategoryNode* CCategoryNode::FindById(int id)
{
    return m_nId == id ? this : m_Children.FindById(id);
}

const CCategoryNode* CCategoryNode::FindById(int id) const
{
    return const_cast<CCategoryNode*>(this)->FindById(id);
}

int CCategoryNode::GetMaxId() const
{
    // The pseudo node counts as 0, so its id cannot become the base for new ids.
    if (m_nId == UNASSIGNED_ID)
        return 0;
    int best = m_nId;
    for (const CCategoryNode& child : m_Children)
        if (child.m_nId != UNASSIGNED_ID)
            best = std::max(best, child.GetMaxId());
    return best;
}

// The floor is the best depth found so far and is handed from child to child. Depths count from
// the root of the tree, not from this node.
int CCategoryNode::GetMaxDepth(int floor) const
{
    int best = std::max(floor, GetDepth());
    for (const CCategoryNode& child : m_Children)
        best = child.GetMaxDepth(best);
    return best;
}

// Numbers a node before its children and returns the last id used. From lastId 0, a root with
// children A and B, where A has one child, gets 1, A 2, A's child 3 and B 4.
int CCategoryNode::Renumber(int lastId)
{
    // The pseudo node keeps its id: the trees find it by that id.
    if (m_nId != UNASSIGNED_ID)
        m_nId = ++lastId;
    for (CCategoryNode& child : m_Children)
        lastId = child.Renumber(lastId);
    return lastId;
}

CTextList CCategoryNode::GetPath() const
{
    QStringList names;
    // Walking up meets the nearest parent first; prepending turns that into top level first. The
    // node's own name is not part of the path.
    for (const CCategoryNode* n = m_pParent; n; n = n->m_pParent)
        names.prepend(n->m_strName);
    CTextList path;
    for (const QString& name : names)
        path.AddTail(name);
    return path;
}

QString CCategoryNode::FormatPath() const
{
    // A root gives "L1: name" without a line break; deeper nodes give one line per level, each
    // ending in a break.
    if (!m_pParent)
        return Text("L%d: %s", 1, m_strName);
    const CTextList path = GetPath();
    QString text;
    for (int i = 0; i < path.GetCount(); ++i)
        text += Text("L%d: %s\n", i + 1, path.GetAt(i));
    return text + Text("L%d: %s\n", path.GetCount() + 1, m_strName);
}

// Adds the ids here and in each ancestor, which keeps the rule that a node holds the notes of its
// whole subtree. The list comes by value, so a caller may pass the ids of a node on this very
// path.
void CCategoryNode::AddNoteIdsUpward(CIdList ids)
{
    for (CCategoryNode* n = this; n; n = n->m_pParent)
        n->m_NoteIds.Merge(ids);
}

// By value for the same reason: removing from m_NoteIds must not alter the list being walked.
// Ancestors keep their ids.
void CCategoryNode::RemoveNoteIdsDownward(CIdList ids)
{
    for (CIdList::Id id : ids.Ids())
        m_NoteIds.Remove(id);
    for (CCategoryNode& child : m_Children)
        child.RemoveNoteIdsDownward(ids);
}

CIdList CCategoryNode::GetNotesAtThisLevel() const
{
    // With ids 1, 2, 3 here and 2 and 3 held by children, only 1 is left: the note that goes no
    // deeper than this node.
    CIdList ids = m_NoteIds;
    SubtractChildNotes(ids);
    return ids;
}

void CCategoryNode::SubtractChildNotes(CIdList& ids) const
{
    for (const CCategoryNode& child : m_Children)
        for (CIdList::Id id : child.m_NoteIds.Ids())
            ids.Remove(id);
}

CTextList CCategoryNode::CollectNamesAtLevel(int depth, const QString& parentName) const
{
    CTextList names;
    const int myDepth = GetDepth();
    if (myDepth == depth)
    {
        // An empty parentName accepts any parent; with a name given, a node without a parent does
        // not match.
        if (parentName.isEmpty() || (m_pParent && m_pParent->m_strName == parentName))
            names.AddTail(m_strName);
        return names;
    }
    if (myDepth < depth)
        for (const CCategoryNode& child : m_Children)
            names.MergeUnique(child.CollectNamesAtLevel(depth, parentName));
    return names;
}

CCategoryNode CCategoryNode::DetachChild(int id)
{
    for (CCategoryNode& child : m_Children)
        if (child.m_nId == id)
        {
            // Copied before it is removed, and the loop is left at once because the list it walks
            // has changed. The note ids of this node and those above it stay as they were.
            CCategoryNode copy(child);
            m_Children.RemoveNode(&child);
            return copy;
        }
    return CCategoryNode();
}

CCategoryNode CCategoryNode::ExtractById(int id)
{
    // Only nodes below this one: this node cannot take itself out of its parent.
    for (CCategoryNode& child : m_Children)
        if (CCategoryNode* found = child.FindById(id))
        {
            CCategoryNode copy(*found);
            // The node may lie several levels down, so it is removed from the list of its own
            // parent. As in DetachChild, the ancestors keep its note ids.
            found->m_pParent->m_Children.RemoveNode(found);
            return copy;
        }
    return CCategoryNode();
}

CCategoryNode& CCategoryNode::AddChild(const CCategoryNode& node)
{
    CCategoryNode& added = m_Children.AddTail(node);
    // The link is set on the copy held in the list, and that copy is returned; node itself stays
    // unlinked.
    added.m_pParent = this;
    return added;
}

void CCategoryNode::RelinkParents()
{
    for (CCategoryNode& child : m_Children)
    {
        child.m_pParent = this;
        child.RelinkParents();
    }
}

// Turns the block's levels from level on into a chain of single nodes, each holding the note. With
// names at levels 0 and 1 and none at 2, it makes a node with one child. It returns false when
// this level has no category, which is how the recursion ends.
bool CCategoryNode::BuildFromNote(const CNoteCategories& block, int level, int noteId)
{
    if (level < 0 || level >= 4)
        return false;
    const CCategoryLevel* record = block.FindLevel(level);
    if (!record || !record->IsAssigned())
        return false;
    m_strName = record->m_strName;
    m_NoteIds.AddUnique(CIdList::Id(noteId));
    CCategoryNode child;
    if (child.BuildFromNote(block, level + 1, noteId))
        AddChild(child);
    return true;
}

int CCategoryNode::AddNote(CNoteCategories& block, int level, int noteId)
{
    // The paths are not stored with the levels, and the match below compares them, so they must be
    // built first.
    block.BuildPaths();
    return AddNoteWithPaths(block, level, CIdList::Id(noteId));
}

// Returns how many nodes along the path now hold the note, or 0 when this node is not on it. The
// first child that takes the note ends the search; if none does, the missing rest of the path is
// added as a chain.
int CCategoryNode::AddNoteWithPaths(const CNoteCategories& block, int level, CIdList::Id noteId)
{
    if (level < 0 || level >= 4)
        return 0;
    const CCategoryLevel* record = block.FindLevel(level);
    // The name first: it tells most nodes apart without building a path.
    if (!record || !record->IsAssigned() || record->m_strName != m_strName || GetDepth() != level ||
        record->m_Path != GetPath())
        return 0;
    m_NoteIds.AddUnique(noteId);
    for (CCategoryNode& child : m_Children)
        if (const int taken = child.AddNoteWithPaths(block, level + 1, noteId))
            return 1 + taken;
    CCategoryNode chain;
    if (!chain.BuildFromNote(block, level + 1, int(noteId)))
        return 1;
    // GetMaxDepth works here because AddChild has linked the chain. For a node at level 0 and a
    // chain reaching depth 2, the result is 1 + 2 - 0 = 3 nodes.
    return 1 + AddChild(chain).GetMaxDepth(0) - level;
}

int CCategoryNode::RemoveNote(CNoteCategories& block, int noteId)
{
    block.BuildPaths();
    // Starts at this node's own depth, so the call works on any node of the tree. The count
    // returned is of the notes left here.
    RemoveAlongPath(block, GetDepth(), CIdList::Id(noteId));
    return m_NoteIds.GetCount();
}

void CCategoryNode::RemoveAlongPath(const CNoteCategories& block, int level, CIdList::Id noteId)
{
    if (level >= 4)
        return;
    const CCategoryLevel* record = block.FindLevel(level);
    // A node off the note's path stops the descent, so the branch below it is left alone.
    if (!record || !record->IsAssigned() || record->m_strName != m_strName || record->m_Path != GetPath())
        return;
    m_NoteIds.Remove(noteId);
    for (CCategoryNode& child : m_Children)
        child.RemoveAlongPath(block, level + 1, noteId);
}

// Follows the note down through the first child that holds it at each level and writes the names
// found there. Records of levels below the note's last node are not changed.
void CCategoryNode::StoreNoteLevels(CNoteCategories& block, int level, int noteId) const
{
    if (level < 0 || level >= 4 || !m_NoteIds.Contains(CIdList::Id(noteId)))
        return;
    CCategoryLevel* record = block.FindLevel(level);
    if (!record)
    {
        block.m_Levels.append(CCategoryLevel(level, UNASSIGNED_NAME, UNASSIGNED_NAME));
        // Taken from the list after the append, since record was null until then. It is not used
        // after the recursion, where another append may move the records.
        record = &block.m_Levels.back();
    }
    record->m_strName = m_strName;
    record->m_strParentName = m_pParent ? m_pParent->m_strName : QString();
    for (const CCategoryNode& child : m_Children)
        if (child.m_NoteIds.Contains(CIdList::Id(noteId)))
        {
            child.StoreNoteLevels(block, level + 1, noteId);
            return;
        }
}

// The result is false unless the whole descent succeeds: at each level this tree must hold the
// note under the name the block gives.
void CCategoryNode::MatchesNote(const CNoteCategories& block, int level, int noteId, bool& matches) const
{
    matches = false;
    if (level < 0 || level >= 4 || !m_NoteIds.Contains(CIdList::Id(noteId)) ||
        block.LevelName(level) != m_strName)
        return;
    for (const CCategoryNode& child : m_Children)
        if (child.m_NoteIds.Contains(CIdList::Id(noteId)))
        {
            child.MatchesNote(block, level + 1, noteId, matches);
            return;
        }
    // The note's path ends here: the block must not go deeper.
    for (int deeper = level + 1; deeper < 4; ++deeper)
        if (block.LevelName(deeper) != UNASSIGNED_NAME)
            return;
    matches = true;
}

bool CCategoryNode::InsertSubtree(CCategoryNode node)
{
    if (CCategoryTreeList::IsReservedName(node.m_strName))
        return false;
    InsertOrMerge(node, true);
    return true;
}

void CCategoryNode::InsertOrMerge(CCategoryNode node, bool askAboutOwnNotes)
{
    // The level number as shown to the user: a root has depth 0 and level 1, and the inserted node
    // becomes level 2.
    const int level = GetDepth() + 1;
    if (askAboutOwnNotes)
    {
        const CIdList own = GetNotesAtThisLevel();
        // Asked only when this node has notes of its own and the new node has none. On yes, the
        // ids join the new child, so they no longer count as notes of this level alone.
        if (!own.IsEmpty() && node.GetNotesAtThisLevel().IsEmpty())
        {
            const QString text = QString::asprintf("Would like to assign the notes at the level %d category "
                                                   "\"%s\" to the new level %d category \"%s\"?",
                                                   level, m_strName.toUtf8().constData(), level + 1,
                                                   node.m_strName.toUtf8().constData());
            if (Prompts().MessageBox(text, QStringLiteral("Assign Notes To New Subcategory?"),
                                     PromptButtons::YesNo, PromptIcon::Question) == IDYES)
                node.m_NoteIds.Merge(own);
        }
    }

    CCategoryNode* same = nullptr;
    for (CCategoryNode& child : m_Children)
        if (child.m_strName == node.m_strName)
        {
            same = &child;
            break;
        }
    bool merge = false;
    if (same)
    {
        const QByteArray name = node.m_strName.toUtf8();
        const QString text =
            QString::asprintf("This category tree already contains a Level %d category named \"%s\".\n\nDo "
                              "you wish to merge the "
                              "notes attached to the \"%s\" category that is being moved with this "
                              "category,\nor do you wish to "
                              "rename the category that is being moved to create a new subcategory of "
                              "\"%s\"?\n\nClick \"YES\" to "
                              "merge.\nClick \"NO\" to rename.\n",
                              level + 1, name.constData(), name.constData(), m_strName.toUtf8().constData());
        const QString caption = QString::asprintf("Merge Same Name Level %d Categories?", level + 1);
        // The name prompt comes up only after a no. It puts the new name into node, or returns
        // false, and then the merge goes ahead.
        merge = Prompts().MessageBox(text, caption, PromptButtons::YesNo, PromptIcon::Question) == IDYES ||
                !AskNewName(node.m_strName);
    }
    if (merge)
    {
        same->m_NoteIds.Merge(node.m_NoteIds);
        // The question about own notes is not repeated for the children, but a child with a name
        // already present still brings up the merge question.
        for (const CCategoryNode& child : node.m_Children)
            same->InsertOrMerge(child, false);
    }
    else
        AddChild(node);
    // The node or merge target holds the ids by now; this node and those above it must list them
    // too.
    AddNoteIdsUpward(node.m_NoteIds);
    RelinkParents();
}

// The rename answer of a same-name question. A prompt that gives no usable
// name (cancelled, blank or unchanged) leaves the merge, so nothing is lost.
bool CCategoryNode::AskNewName(QString& name)
{
    QString answer = name;
    if (!Prompts().GetText(QStringLiteral("Rename Category"), QStringLiteral("New Name:"), answer))
        return false;
    // Trimmed before the comparison, so a name that differs only in outer blanks counts as
    // unchanged.
    answer = answer.trimmed();
    if (answer.isEmpty() || answer == name)
        return false;
    // A reserved name does not fall back to the merge: the category is added under this
    // replacement name.
    name = CCategoryTreeList::IsReservedName(answer) ? QStringLiteral("INVALID NAME") : answer;
    return true;
}
