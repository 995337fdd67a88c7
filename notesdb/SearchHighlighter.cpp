/*
 * Tests plain text against search terms and colours their hits in a rich-text document. A term in
 * double quotes asks for whole words; IsWholeWordTerm and SearchedText split it into flag and text
 * for both uses. Matches applies its own paragraph and word rules to the plain string, while
 * ColourHits leaves the finding to QTextDocument. HighlightedRtf colours a temporary document, so
 * the string passed in stays unmarked.
 */
#include "notesdb/SearchHighlighter.h"

#include "platform/Colorref.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QStringView>
#include <QTextCursor>
#include <QTextDocument>

namespace
{
bool IsWordCharacter(QChar c)
{
    return c.isLetterOrNumber();
}

// The rich-text control's whole-word find within one paragraph.
bool FoundAsWord(QStringView paragraph, const QString& text)
{
    for (qsizetype from = 0; from <= paragraph.size();)
    {
        const qsizetype at = paragraph.indexOf(text, from, Qt::CaseInsensitive);
        if (at < 0)
            return false;
        const qsizetype end = at + text.size();
        if ((at == 0 || !IsWordCharacter(paragraph[at - 1])) &&
            (end == paragraph.size() || !IsWordCharacter(paragraph[end])))
            return true;
        // For cat in "concat cat" the hit at 3 follows an n and is refused; the search goes on
        // from 7, where the word stands alone.
        from = end + 1;
    }
    return false;
}

bool Found(const QString& plain, const QString& term)
{
    const QString text = CSearchHighlighter::SearchedText(term);
    // A paragraph holds no line break, so a text with one is never found.
    if (text.isEmpty() || text.contains(u'\n'))
        return false;
    // A no-break space in the text is found as a space.
    QString copy;
    // The view may point into copy, which is therefore declared outside the block below.
    QStringView all(plain);
    if (plain.contains(QChar::Nbsp))
    {
        copy = plain;
        copy.replace(QChar::Nbsp, u' ');
        all = copy;
    }
    // Settles plain terms at once; whole-word terms go on to the split into paragraphs.
    if (!all.contains(text, Qt::CaseInsensitive))
        return false;
    if (!CSearchHighlighter::IsWholeWordTerm(term))
        return true;
    for (qsizetype start = 0; start <= all.size();)
    {
        qsizetype end = all.indexOf(u'\n', start);
        if (end < 0)
            end = all.size();
        if (FoundAsWord(all.sliced(start, end - start), text))
            return true;
        start = end + 1;
    }
    return false;
}
} // namespace

bool CSearchHighlighter::IsWholeWordTerm(const QString& term)
{
    // The length test keeps a lone quote from counting as both the opening and the closing one; it
    // is searched for as it stands.
    return term.size() >= 2 && term.startsWith(u'"') && term.endsWith(u'"');
}

QString CSearchHighlighter::SearchedText(const QString& term)
{
    return IsWholeWordTerm(term) ? term.mid(1, term.size() - 2) : term;
}

// Mode 1 needs every term, any other mode at least one. An empty list matches nothing, and in mode
// 1 a term with no text fails the whole.
bool CSearchHighlighter::Matches(const QString& plainText, const QStringList& terms, int mode)
{
    int found = 0;
    for (const QString& term : terms)
        if (Found(plainText, term))
            ++found;
        else if (mode == 1)
            return false;
    return found > 0;
}

// Returns how many terms were found, not how many hits were coloured.
int CSearchHighlighter::ColourHits(QTextDocument& document, const QStringList& terms)
{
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
            // Merging sets the background and keeps the text's other formatting.
            cursor.mergeCharFormat(hit);
            cursor.setPosition(cursor.selectionEnd());
        }
        if (termFound)
            ++found;
    }
    return found;
}

QString CSearchHighlighter::HighlightedRtf(const QString& rtf, const QStringList& terms)
{
    QTextDocument document;
    RtfReader::ReadDocument(rtf, document);
    ColourHits(document, terms);
    return RtfWriter::WriteString(document);
}
