#pragma once

#include "notesdb/AuthorList.h"
#include "notesdb/IdList.h"
#include "notesdb/Source.h"

#include <initializer_list>

// Records shared by the source and citation tests.
inline CAuthor MakeAuthor(int id, const char* first, const char* middle, const char* last)
{
    CAuthor a;
    a.m_nId = id;
    a.m_strFirst = QString::fromUtf8(first);
    a.m_strMiddleInitial = QString::fromUtf8(middle);
    a.m_strLast = QString::fromUtf8(last);
    return a;
}

// 1 John Q Smith, 2 Mary Jones, 3 Alan B Brown.
inline CAuthorList SampleAuthors()
{
    CAuthorList table;
    table.AddAuthor(MakeAuthor(1, "John", "Q", "Smith"));
    table.AddAuthor(MakeAuthor(2, "Mary", "", "Jones"));
    table.AddAuthor(MakeAuthor(3, "Alan", "B", "Brown"));
    return table;
}

inline CIdList Ids(std::initializer_list<int> ids)
{
    CIdList list;
    for (int id : ids)
        list.AddTail(CIdList::Id(id));
    return list;
}

inline QList<int> IdsOf(const CIdList& list)
{
    QList<int> ids;
    for (CIdList::Id id : list.Ids())
        ids.append(int(id));
    return ids;
}

// A book cited by its title alone (no authors needed).
inline CSource TitledBook(int id, const QString& title)
{
    CSource source;
    source.m_nId = id;
    source.m_nType = SourceBook;
    source.m_nStyle = StyleGenericByTitle;
    source.m_Fields.SetAt(FieldTitle, title);
    return source;
}
