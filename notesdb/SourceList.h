#pragma once

#include "notesdb/FileStatus.h"

#include "notesdb/Source.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class CAuthorList;
class QPainter;
struct SourceTypeIcons;

// What a source query compares.
enum SourceFilterKind
{
    FilterPublication = 10, // field 1
    FilterAuthors = 20,     // the author list (stored text or computed, as each query says)
    FilterTitle = 30        // field 0
};

// An ordered list of sources: the application's master list
// ("Data Files\Sources.dat") or a window's own copy. Sources keep their
// addresses while in the list. Operations that format citations take the
// author table.
class CSourceList
{
public:
    CSourceList() = default;
    CSourceList(const CSourceList& other);
    CSourceList& operator=(const CSourceList& other);
    ~CSourceList() = default;

    int GetCount() const { return int(m_Sources.size()); }
    void RemoveAll() { m_Sources.clear(); }

    // By id, or by position with byIndex; null when there is none.
    CSource* GetSource(int value, bool byIndex = false);
    const CSource* GetSource(int value, bool byIndex = false) const;
    CSource* FindByGuidKey(const QString& key);
    // The first source of each id, for looking up the sources of many notes
    // at once; the pointers stay valid while no source is added or removed.
    QHash<int, CSource*> SourcesById();
    // The highest id, never below 1000.
    int GetMaxId() const;
    void AddSource(const CSource& source);
    void RemoveById(int id);
    // Replaces the first source with the same id; with keepNoteLinks its note
    // ids carry over into the new copy.
    void UpdateSource(const CSource& source, bool keepNoteLinks);
    void AddNoteLink(int sourceId, int noteId);
    void RemoveNoteLink(int sourceId, int noteId);

    // Kind 20 compares the stored author-list text.
    int CountSourcesWithField(const QString& text, int kind) const;
    int CountNotesWithField(const QString& text, int kind) const;
    int CountWithAuthorTextAndTitle(const QString& authorText, const QString& title) const;
    int CountWithPublicationAndTitle(const QString& publication, const QString& title) const;

    // Each source's value of the kind (kind 20: the compact author list),
    // trimmed, non-empty, in list order.
    QStringList FieldValues(int kind, const CAuthorList& authors) const;
    // Those values once each (the first of those equal in any letter case),
    // sorted without regard to case as a sorted combo box lists them.
    QStringList SortedFieldChoices(int kind, const CAuthorList& authors) const;
    // Adds those values to any combo with findText/addItem (e.g. a
    // QComboBox), skipping one the combo already holds in any letter case.
    template <class Combo> void FillComboWithField(Combo* combo, int kind, const CAuthorList& authors) const
    {
        if (!combo)
            return;
        for (const QString& value : FieldValues(kind, authors))
            if (combo->findText(value, Qt::MatchFixedString) < 0)
                combo->addItem(value);
    }

    // Keep only the sources whose title, publication or computed compact
    // author list equals the trimmed text.
    void KeepByTitle(const QString& title);
    void KeepByPublication(const QString& publication);
    void KeepByAuthors(const QString& authorsText, const CAuthorList& authors);

    // Labels that tell apart sources sharing a title.
    QString DescribeAmongSameAuthorAndTitle(const CSource& source) const;
    QString DescribeAmongSamePublicationAndTitle(const CSource& source) const;

    void FormatAll(const CAuthorList& authors);
    // Ascending by lower-cased citation; equal ones end in reverse order.
    // Without format the citations must be fresh (just loaded or formatted).
    void SortByCitation(const CAuthorList& authors, bool format = true);
    void ClearSelection();
    // Hit test on the item rectangles of the last layout: the id, -1 for none.
    int SelectAt(int x, int y);
    int SelectById(int id);

    // Stack every entry one below the other as list rows or bibliography
    // pane rows between left and right, the first at y = -scrollPos (at
    // scrollPos when that is not positive); formats every citation, unless
    // format is false for citations formatted and not wrapped since. An entry
    // with nothing to show takes no room. top and bottom are not used.
    void LayoutList(int left, int top, int right, int bottom, int scrollPos, int fontHeight,
                    const CAuthorList* authors, bool format = true);
    void LayoutPane(int left, int top, int right, int bottom, int scrollPos, int fontHeight,
                    const CAuthorList* authors);
    // Moves the laid-out entries by dy pixels: scrolling without formatting anew.
    void OffsetLayout(int dy);
    // Draws the laid-out entries in list order; with a non-empty visible
    // rectangle only those that meet it.
    void DrawList(QPainter& painter, int fontHeight, const SourceTypeIcons& icons,
                  const CRect& visible = CRect()) const;
    // The sum of the entries' heights: the scroll range.
    int GetTotalHeight() const;

    // "Data Files\Sources.dat", resolved here. Loading formats every citation.
    // A list whose file could not be read whole, or was of a newer version, is
    // never written back over it: SaveFile then refuses and returns false.
    NoteFileStatus LoadFile(const QString& relativePath, const CAuthorList& authors);
    bool MayRewriteFile() const { return m_bMayRewrite; }
    // False when refused or not written; error then says why.
    bool SaveFile(const QString& relativePath, const CAuthorList& authors, QString* error = nullptr);
    // The bibliography hand-off at a full path; false when it was not written.
    bool WriteBibliographyFile(const QString& fullPath, const CAuthorList& authors);

    // The compact author list of the source queries: "Smith JQ, & Jones M".
    static QString CompactAuthors(const CSource& source, const CAuthorList& authors);

private:
    template <class Pred> void RemoveIf(Pred pred);

    std::vector<std::unique_ptr<CSource>> m_Sources;
    bool m_bMayRewrite = true;
};
