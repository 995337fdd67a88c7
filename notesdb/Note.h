#pragma once

#include "notesdb/AttachmentList.h"
#include "notesdb/HighlightRtf.h"
#include "notesdb/NoteCategories.h"
#include "notesdb/NoteText.h"
#include "notesdb/Source.h"
#include "platform/OleDate.h"
#include "platform/Rect.h"

#include <QString>

class DatStream;
class QTextDocument;

// A note's read-only card body: one parsed document that the card view lays
// out and paints. Owned by the list that owns the note.
using CNoteViewCtrl = QTextDocument;

// One note: its rich and plain text, identifiers, dates, source, category path
// and attachments, plus the run-time state of its card.
class CNote
{
public:
    enum ImportMatch
    {
        ImportNew = 11,
        ImportExists = 22
    };

    CNote();
    CNote(const CNote& other);
    CNote& operator=(const CNote& other);
    ~CNote() = default;

    void Clear();
    void Write(DatStream* stream) const;
    void Read(DatStream* stream, double version);
    // Full path of the note file that holds this note: its source's file, or
    // its creation day's (today's when the created date is invalid). A stored
    // note is found through the note-file index, which knows where it is.
    QString GetFilePath() const;
    // Relative name of that file ("Data Files/Notes/DAY03152006.dat").
    QString GetRelativeFilePath() const;

    int GetSourceId() const { return m_Source.m_nId; }

    int m_nId = -1;
    int m_nCardHeight = -1;
    // The layout under which m_nCardHeight was measured exactly; 0 while it
    // is an estimate (see CNoteCardStack).
    quint32 m_nCardStamp = 0;
    int m_nImportMatch = ImportNew;
    // Set through CNoteList::SelectNote and the card stack's hit tests, which
    // keep track of the cards flagged (CCardStackHeights::m_selected).
    bool m_bSelected = false;
    bool m_bNew = false;
    bool m_bVisible = false;
    bool m_bHover = false;
    bool m_bSpellCheck = true;
    CRect m_rcCard;
    CRect m_rcText;
    CRect m_rcTextFrame;
    CRect m_rcDivider;
    CRect m_rcCornerTopLeft;
    CRect m_rcCornerTopRight;
    CRect m_rcCornerBottomLeft;
    CRect m_rcCornerBottomRight;
    QString m_strGuid;
    QString m_strKeyWords;
    QString m_strReserved; // set by no operation; carried through every copy and file
    CNoteText m_strPlainText;
    // False when the plain text may have lost characters the rich text holds
    // (stored in a single-byte code page); searches then ask the rich text.
    bool m_bPlainTextExact = true;
    CNoteText m_strRtf;
    CHighlightRtf m_strHighlightRtf; // search hits coloured; never stored
    OleDate m_dtModified;
    OleDate m_dtCreated;
    CSource m_Source;
    CNoteCategories m_Categories;
    CNoteViewCtrl* m_pCardCtrl = nullptr;
    CAttachmentList m_Attachments;

private:
    void CopyFrom(const CNote& other);
};
