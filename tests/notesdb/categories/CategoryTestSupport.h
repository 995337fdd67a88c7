#pragma once

#include "notesdb/CategoryTreeList.h"
#include "notesdb/NoteCategories.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

// A block of four records as the editors store it: the given names from
// level 1 down, "<UNASSIGNED>" for the rest, parent names along the path.
inline CNoteCategories Block(const QStringList& names)
{
    CNoteCategories block;
    block.Reset(true);
    QString parent; // level 1 written from a tree has the empty parent name
    for (int level = 0; level < names.size() && level < 4; ++level)
    {
        CCategoryLevel* record = block.FindLevel(level);
        record->m_strName = names[level];
        record->m_strParentName = parent;
        parent = names[level];
    }
    return block;
}

// "Name{ids}(children)" with the ids sorted, trees separated by blanks.
inline QString Dump(const CCategoryNode& node)
{
    QList<CIdList::Id> ids = node.m_NoteIds.Ids();
    std::sort(ids.begin(), ids.end());
    QStringList idTexts;
    for (CIdList::Id id : ids)
        idTexts << QString::number(id);
    QString text = node.m_strName + "{" + idTexts.join(',') + "}";
    if (node.GetChildCount() > 0)
    {
        QStringList children;
        for (const CCategoryNode& child : node.m_Children)
            children << Dump(child);
        text += "(" + children.join(',') + ")";
    }
    return text;
}

inline QString Dump(const CCategoryTreeList& forest)
{
    QStringList trees;
    for (const CCategoryNode& tree : forest)
        trees << Dump(tree);
    return trees.join(' ');
}

inline void ExpectLinkedBelow(const CCategoryNode& node)
{
    for (const CCategoryNode& child : node.m_Children)
    {
        EXPECT_EQ(child.m_pParent, &node) << child.m_strName.toStdString();
        ExpectLinkedBelow(child);
    }
}

// Roots have no parent and every child points at the node that holds it.
inline void ExpectLinked(const CCategoryTreeList& forest)
{
    for (const CCategoryNode& tree : forest)
    {
        EXPECT_EQ(tree.m_pParent, nullptr) << tree.m_strName.toStdString();
        ExpectLinkedBelow(tree);
    }
}

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
