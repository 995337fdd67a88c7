/*
 * Copies, resets, stores and loads one note, and names the file it belongs in. Write and Read pass
 * through the same fields in the same order, and Read leaves out those that an older file version
 * does not hold. Read starts from the state Clear sets, so what a file lacks keeps its default.
 * The run-time state of the card is never written to the stream.
 */
#include "notesdb/Note.h"

#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "notesdb/Guid.h"
#include "platform/AppPaths.h"

CNote::CNote()
{
    Clear();
}

CNote::CNote(const CNote& other)
{
    // As a default note assigned from other: never visible, no card control.
    CopyFrom(other);
}

CNote& CNote::operator=(const CNote& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

// Fields are copied one by one, so a new field must be added here and in Clear. The card control
// is left out because the card code deletes it through the note's pointer; two notes sharing one
// document would both come to delete it.
void CNote::CopyFrom(const CNote& other)
{
    // The target keeps its visible flag and its card control.
    const bool visible = m_bVisible;
    CNoteViewCtrl* card = m_pCardCtrl;
    m_nId = other.m_nId;
    m_nCardHeight = other.m_nCardHeight;
    m_nCardStamp = other.m_nCardStamp;
    m_nImportMatch = other.m_nImportMatch;
    m_bSelected = other.m_bSelected;
    m_bNew = other.m_bNew;
    m_bHover = other.m_bHover;
    m_bSpellCheck = other.m_bSpellCheck;
    m_rcCard = other.m_rcCard;
    m_rcText = other.m_rcText;
    m_rcTextFrame = other.m_rcTextFrame;
    m_rcDivider = other.m_rcDivider;
    m_rcCornerTopLeft = other.m_rcCornerTopLeft;
    m_rcCornerTopRight = other.m_rcCornerTopRight;
    m_rcCornerBottomLeft = other.m_rcCornerBottomLeft;
    m_rcCornerBottomRight = other.m_rcCornerBottomRight;
    m_strGuid = other.m_strGuid;
    m_strKeyWords = other.m_strKeyWords;
    m_strReserved = other.m_strReserved;
    m_strPlainText = other.m_strPlainText;
    m_bPlainTextExact = other.m_bPlainTextExact;
    m_strRtf = other.m_strRtf;
    m_strHighlightRtf = other.m_strHighlightRtf;
    m_dtModified = other.m_dtModified;
    m_dtCreated = other.m_dtCreated;
    m_Source = other.m_Source;
    m_Categories = other.m_Categories;
    m_Attachments = other.m_Attachments;
    m_bVisible = visible;
    m_pCardCtrl = card;
}

void CNote::Clear()
{
    m_nId = -1;
    m_nCardHeight = -1;
    m_nCardStamp = 0;
    m_nImportMatch = ImportNew;
    m_bSelected = m_bNew = m_bVisible = m_bHover = false;
    m_bSpellCheck = true;
    m_strGuid.clear();
    m_strKeyWords.clear();
    m_strReserved.clear();
    m_strPlainText.clear();
    m_bPlainTextExact = true;
    m_strRtf.clear();
    m_strHighlightRtf.clear();
    m_Source.Clear();
    m_dtModified = m_dtCreated = OleDate::CurrentTime();
    for (CRect* r : {&m_rcCard, &m_rcText, &m_rcTextFrame, &m_rcDivider, &m_rcCornerTopLeft,
                     &m_rcCornerTopRight, &m_rcCornerBottomLeft, &m_rcCornerBottomRight})
        r->SetRectEmpty();
    m_Categories.Reset(true);
    // Drops the pointer without deleting the document, which belongs to the list that owns the
    // note.
    m_pCardCtrl = nullptr;
    m_Attachments.Clear();
}

// The order of these calls is the file format and must match Read. The GUID, the attachments and
// the spell-check flag are written unconditionally, so Read needs a version above 1.100005 to read
// them back. Of the source only the id is stored; the rest of m_Source is empty after a Read.
void CNote::Write(DatStream* stream) const
{
    if (!stream)
        return;
    WriteIntField(m_nId, stream);
    WriteIntField(m_Source.m_nId, stream);
    WriteTimeField(m_dtCreated, stream);
    WriteTimeField(m_dtModified, stream);
    WriteStringField(m_strGuid, stream);
    WriteStringField(m_strKeyWords, stream);
    WriteStringField(m_strReserved, stream);
    WriteBoolField(m_bSpellCheck, stream);
    m_Attachments.Write(stream);
    WriteStringField(m_strPlainText, stream);
    WriteStringField(m_strRtf, stream);
    m_Categories.Write(stream);
}

void CNote::Read(DatStream* stream, double version)
{
    // Runs before the stream is tested, so a null stream leaves an empty note with id -1. It also
    // gives notes of older versions spell checking switched on and no attachments.
    Clear();
    if (!stream)
        return;
    ReadIntField(&m_nId, stream);
    ReadIntField(&m_Source.m_nId, stream);
    ReadTimeField(&m_dtCreated, stream);
    ReadTimeField(&m_dtModified, stream);
    if (version > 0.9500006)
        ReadStringField(&m_strGuid, stream);
    else
        m_strGuid.clear();
    // Covers an older file as well as an empty stored GUID. The new one lasts only once the note
    // is written again; until then each reading makes another.
    if (m_strGuid.isEmpty())
        m_strGuid = CGuid().CreateNew();
    ReadStringField(&m_strKeyWords, stream);
    ReadStringField(&m_strReserved, stream);
    if (version > 1.100005)
        ReadBoolField(&m_bSpellCheck, stream);
    if (version > 0.9500005)
        m_Attachments.Read(stream, version);
    // Tells how the text was stored. Ascii "Done" counts as exact, Ascii "Done?" does not, since
    // its "?" may stand for a lost character; any form other than Utf8 and Ascii counts as
    // inexact.
    Codepage::StoredText plainText = Codepage::StoredText::Utf8;
    ReadStringField(&m_strPlainText, stream, &plainText);
    // The older program stored "?" for what its code page could not hold.
    m_bPlainTextExact = plainText == Codepage::StoredText::Utf8 ||
                        (plainText == Codepage::StoredText::Ascii && m_strPlainText.IndexOfAscii('?') < 0);
    ReadStringField(&m_strRtf, stream);
    m_Categories.Read(stream);
}

QString CNote::GetRelativeFilePath() const
{
    // Ids below 1 mean that the note has no source, so its creation day names the file.
    if (m_Source.m_nId < 1)
    {
        // A date that names no day never names a file: today's stands in.
        const OleDate day = m_dtCreated.IsValid() ? m_dtCreated : OleDate::CurrentTime();
        return QStringLiteral("Data Files/Notes/DAY%1.dat").arg(day.Format(QStringLiteral("%m%d%Y")));
    }
    // The id is padded to ten digits: source 42 lies in SRC0000000042.dat.
    return QStringLiteral("Data Files/Notes/SRC%1.dat").arg(m_Source.m_nId, 10, 10, QChar(u'0'));
}

QString CNote::GetFilePath() const
{
    return AppPaths::GetFullPath(GetRelativeFilePath());
}
