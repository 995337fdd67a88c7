#pragma once

#include "notesdb/NoteText.h"

#include <QString>
#include <QStringList>

// A note's rich text with the hits of a search coloured. It is either given
// as it stands, or pending: the body and the search terms are kept and the
// coloured RTF is made only when it is asked for. A card colours the hits of
// a pending highlight in its own parsed text when it is shown, so a search
// costs no rich-text work for the notes nobody looks at.
class CHighlightRtf
{
public:
    CHighlightRtf() = default;
    CHighlightRtf(const QString& rtf) : m_strGiven(rtf) {}
    CHighlightRtf& operator=(const QString& rtf);

    // The hits of the terms in body, coloured when asked for.
    void SetPending(const CNoteText& body, const QStringList& terms);
    bool IsPending() const { return m_strGiven.isEmpty() && !m_Terms.isEmpty(); }
    bool isEmpty() const { return m_strGiven.isEmpty() && m_Terms.isEmpty(); }
    void clear() { *this = CHighlightRtf(); }

    // The RTF as given; empty while pending.
    const QString& Given() const { return m_strGiven; }
    // The terms of a pending highlight.
    const QStringList& Terms() const { return m_Terms; }
    // The coloured RTF, made now when it is pending.
    QString ToString() const;
    operator QString() const { return ToString(); }

private:
    QString m_strGiven;
    CNoteText m_strBody;
    QStringList m_Terms;
    mutable QString m_strMade;
};
