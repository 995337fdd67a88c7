#include "notesdb/SearchHighlighter.h"

#include "notesdb/Note.h"
#include "platform/Colorref.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QTextCursor>
#include <QTextDocument>

bool CSearchHighlighter::IsWholeWordTerm(const QString& term)
{
    return term.size() >= 2 && term.startsWith(u'"') && term.endsWith(u'"');
}

QString CSearchHighlighter::SearchedText(const QString& term)
{
    return IsWholeWordTerm(term) ? term.mid(1, term.size() - 2) : term;
}

bool CSearchHighlighter::Match(const CNote& note, const QStringList& terms, int mode, QString* highlightedRtf)
{
    // The plain text is the document's text: a term it lacks cannot be in the
    // document, so most notes are settled without parsing their rich text.
    int possible = 0;
    for (const QString& term : terms)
    {
        const QString text = SearchedText(term);
        if (!text.isEmpty() && note.m_strPlainText.contains(text, Qt::CaseInsensitive))
            ++possible;
    }
    if (possible == 0 || (mode == 1 && possible < terms.size()))
        return false;

    QTextDocument document;
    RtfReader::ReadDocument(note.m_strRtf, document);
    QTextCharFormat hit;
    hit.setBackground(ColorFromColorref(HitColor));
    int found = 0;
    for (const QString& term : terms)
    {
        const QString text = SearchedText(term);
        if (text.isEmpty())
            continue;
        const QTextDocument::FindFlags flags =
            IsWholeWordTerm(term) ? QTextDocument::FindWholeWords : QTextDocument::FindFlags();
        bool termFound = false;
        QTextCursor cursor(&document);
        while (true)
        {
            cursor = document.find(text, cursor, flags);
            if (cursor.isNull())
                break;
            termFound = true;
            cursor.mergeCharFormat(hit);
            cursor.setPosition(cursor.selectionEnd());
        }
        if (termFound)
            ++found;
    }
    const bool matches = found > 0 && (mode != 1 || found == terms.size());
    if (matches && highlightedRtf)
        *highlightedRtf = RtfWriter::WriteString(document);
    return matches;
}
