#pragma once

#include "notesdb/FileStatus.h"

#include "notesdb/Author.h"

#include <QString>
#include <memory>
#include <vector>

class CIdList;
class DatStream;

// A list of authors: the application's author table ("Data Files\Authors.dat")
// or a source's own copies for the export archive. Records keep their addresses
// while in the list. The author-list formatters turn a source's author ids
// into the author part of a citation.
class CAuthorList
{
public:
    CAuthorList() = default;
    CAuthorList(const CAuthorList& other);
    CAuthorList& operator=(const CAuthorList& other);
    ~CAuthorList() = default;

    void RemoveAllAuthors() { m_Authors.clear(); }
    int GetCount() const { return int(m_Authors.size()); }
    CAuthor* GetAt(int index);
    const CAuthor* GetAt(int index) const;

    // The highest id; 0 for an empty list.
    int GetMaxId() const;
    // The highest id plus 1; 1 for an empty list; never beyond INT_MAX.
    int GetNextId() const;
    CAuthor* FindById(int id);
    const CAuthor* FindById(int id) const;
    // Id of the first author with exactly the same five names, or -1.
    int FindMatchingAuthor(const CAuthor& author) const;
    // Appends a copy unless the id is already present.
    void AddAuthor(const CAuthor& author);
    void RemoveById(int id);

    void Write(DatStream* stream) const;
    // Empties the list, then reads the count and that many records. False when
    // the stream ended before every counted record was there.
    bool Read(DatStream* stream);

    // Both take a relative path ("Data Files\Authors.dat") and resolve it.
    // A list whose file could not be read whole, or was of a newer version, is
    // never written back over it: SaveFile then refuses and returns false.
    // error says why a save failed.
    bool SaveFile(const QString& relativePath, QString* error = nullptr) const;
    NoteFileStatus LoadFile(const QString& relativePath);

    // True when the list is known to hold every author that exists: it was read
    // whole from its file, or built in memory. Only then may a source's links
    // to authors missing from it be dropped for good.
    bool IsComplete() const { return m_bComplete; }

    // conjunction: 1 "and ", 2 "& ", other none; separator: 1 ", ", 2 "; ",
    // 3 ". ", other " ". Ids from etAlLimit on, or an unknown id, end the
    // text with "et al".
    QString FormatAuthorsFirstInverted(const CIdList& ids, bool firstAsInitial, bool spaceAfterFirst,
                                       bool withMiddleInitial, int conjunction, int separator,
                                       int etAlLimit) const;
    QString FormatAuthorsInverted(const CIdList& ids, bool firstAsInitial, bool spaceAfterFirst,
                                  bool withMiddleInitial, int conjunction, int separator,
                                  int etAlLimit) const;
    QString FormatAuthorsCompact(const CIdList& ids, bool firstAsInitial, bool spaceAfterFirst,
                                 bool withMiddleInitial, int conjunction, int separator, int etAlLimit) const;

private:
    enum class ListForm
    {
        FirstInverted,
        Inverted,
        Compact
    };
    QString FormatAuthors(ListForm form, const CIdList& ids, bool firstAsInitial, bool spaceAfterFirst,
                          bool withMiddleInitial, int conjunction, int separator, int etAlLimit) const;

    std::vector<std::unique_ptr<CAuthor>> m_Authors;
    bool m_bComplete = true;
    bool m_bMayRewrite = true;
};
