/*
 * Switches between given RTF and a pending highlight, which ToString colours at the first call and
 * then keeps.
 */
#include "notesdb/HighlightRtf.h"

#include "notesdb/SearchHighlighter.h"

CHighlightRtf& CHighlightRtf::operator=(const QString& rtf)
{
    m_strGiven = rtf;
    m_strBody.clear();
    m_Terms.clear();
    m_strMade.clear();
    return *this;
}

void CHighlightRtf::SetPending(const CNoteText& body, const QStringList& terms)
{
    // Drops any given RTF, which would otherwise keep IsPending false.
    clear();
    m_strBody = body;
    m_Terms = terms;
}

QString CHighlightRtf::ToString() const
{
    if (!IsPending())
        return m_strGiven;
    if (m_strMade.isEmpty())
        m_strMade = CSearchHighlighter::HighlightedRtf(m_strBody.ToString(), m_Terms);
    return m_strMade;
}
