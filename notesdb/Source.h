#pragma once

#include "citation/CitationTypes.h"
#include "notesdb/AuthorList.h"
#include "notesdb/IdList.h"
#include "notesdb/TextList.h"
#include "platform/OleDate.h"
#include "platform/Rect.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <array>

class DatStream;
struct CitationFormatter;

// A bibliographic source. Notes embed a copy; the source list holds the master.
// The record's members are defined here (notesdb/Source.cpp); its citation
// members in citation/SourceFormatting.cpp.
class CSource
{
public:
    // An entry of the type and style combo boxes.
    struct ComboItem
    {
        QString name;
        int value;
    };

    CSource();

    // Back to the defaults; the date becomes the current local time.
    void Reset();
    void Clear() { Reset(); }

    // Sources.dat record. Reading resets first; a record without a GUID key
    // gets a new one.
    void Write(DatStream* stream) const;
    void Read(DatStream* stream, double version);
    // Export record: formats the citation and collects the source's authors
    // from the table first. The reader does not reset.
    void WriteExportRecord(DatStream* stream, const CAuthorList& authors);
    void ReadExportRecord(DatStream* stream, double version);
    // Hand-off record of Bib.dat and PrintPreview.rkf; formats the citation first.
    void WriteBibRecord(DatStream* stream, const CAuthorList& authors);

    // The citations compared after lower-casing.
    bool IsCitationEqual(const CSource& other) const;
    bool IsCitationLess(const CSource& other) const;
    bool IsCitationLessOrEqual(const CSource& other) const;

    // The source editor's label of a field of a type; empty where the type
    // does not use the field (slot 2, the date text, has none).
    static QString GetFieldLabel(int type, int field);

    // True when the record carries a real date (flag set and the date valid).
    bool HasDate() const;
    // The indent as the wrapped citation uses it: 0 to 10.
    int GetUsedIndent() const;

    // --- Citation (citation/SourceFormatting.cpp) ---

    // Formats this record with the author table: empties the runs, drops
    // author ids the table lacks (written back only when the table is
    // complete), and for types 1-7 stores the type's citation. Any other type
    // leaves the citation as it was.
    void FormatCitation(const CAuthorList& authors);
    // The style switches: the citation of this record's style, empty for a
    // style outside 0-13 (field 2 and the author-list text then stay).
    QString FormatBook(const CAuthorList& authors);
    QString FormatJournalArticle(const CAuthorList& authors);
    QString FormatPeriodical(const CAuthorList& authors);
    QString FormatOnline(const CAuthorList& authors);
    QString FormatThesis(const CAuthorList& authors);
    QString FormatMultimedia(const CAuthorList& authors);
    QString FormatLectureSpeech(const CAuthorList& authors);
    // The formatter skeleton (citation/CitationFormatter.h) over this record:
    // writes slot 2 and the author-list text, adds runs, returns the citation.
    QString FormatWith(const CitationFormatter& formatter, const CAuthorList& authors);

    static QString GetTypeName(int type);
    static QString GetStyleName(int style);

    // prefix + value + suffix + separator, or empty when the field is empty.
    QString FieldPiece(int field, const QString& prefix, const QString& suffix, const QString& separator,
                       bool ordinal) const;
    bool HasField(int field) const { return !m_Fields.GetAt(field).isEmpty(); }
    // Marks the first occurrence of the field's trimmed text in the citation.
    void AddFormattingRun(int field, int kind, const QString& citation);
    bool HasFormattingRuns() const;
    // Kind of the first run covering the character; -1 when none does.
    int GetRunKindAt(int index) const;
    // Moves the runs over the indent that each line break of the wrapped
    // citation inserts.
    void ShiftRunsForWrap(const QString& wrapped);

    // The combo entries in their display order.
    static const QList<ComboItem>& TypeComboItems();
    static const QList<ComboItem>& StyleComboItems();
    // Fill any combo box with addItem(text, data), e.g. a QComboBox; the combo
    // is not cleared first.
    template <class Combo> static void FillTypeCombo(Combo* combo) { FillCombo(combo, TypeComboItems()); }
    template <class Combo> static void FillStyleCombo(Combo* combo) { FillCombo(combo, StyleComboItems()); }

    // --- Members ---

    CRect m_rcText;
    CRect m_rcItem;
    CRect m_rcIcon;
    int m_nCharWidth = 0;
    int m_nCharHeight = 0;
    int m_nId = -1; // -1: new or none
    int m_nStyle = StyleGenericByAuthor;
    int m_nType = SourceBook;
    int m_nIndent = 3;
    int m_nEtAlLimit = 6;
    int m_nYearOnly = 0; // exactly 1: the date is cited by its year
    bool m_bSelected = false;
    bool m_bDateValid = false;
    CIdList m_RunKinds;
    CIdList m_RunStarts;
    CIdList m_RunEnds; // inclusive
    QString m_strGuidKey;
    QString m_strAuthorList; // the author block of the last formatting
    QString m_strCitation;
    CIdList m_AuthorIds;
    CIdList m_NoteIds;
    CTextList m_Fields;
    OleDate m_Date;
    CAuthorList m_Authors; // filled only around export records

private:
    template <class Combo> static void FillCombo(Combo* combo, const QList<ComboItem>& items)
    {
        if (!combo)
            return;
        for (const ComboItem& item : items)
            combo->addItem(item.name, QVariant(item.value));
    }

    // GUID key to fields: what every stored form begins with.
    void WriteRecordHead(DatStream* stream) const;
    // GUID key (a new one when empty), id and author-list text.
    void ReadRecordHead(DatStream* stream, bool withGuidKey);
    // Style to fields, then the date by the version.
    void ReadRecordBody(DatStream* stream, double version);
    void ReadDateFields(DatStream* stream, double version);
    void EnsureFieldCount();
    QString FormatFromSet(const std::array<const CitationFormatter*, CITATION_STYLE_COUNT>& set,
                          const CAuthorList& authors);
    QString AuthorBlock(const CAuthorList& authors) const;
};
