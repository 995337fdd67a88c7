// The search members of the note list: parsing a search text, matching notes
// with their hits coloured, filtering, and searching every note file.
#include "notesdb/NoteList.h"

#include "notesdb/SearchHighlighter.h"
#include "platform/Prompts.h"
#include "platform/richtext/RtfPlainText.h"

#include <QHash>

namespace
{
const QString kShowAll = QStringLiteral("SHOWALL");

// Notes from the older program keep their plain text in a single-byte code
// page: a character it cannot hold is stored as "?", and one read in another
// code page comes back as some other character. Such a plain text is only a
// hint: both sides fold every character past ASCII, and "?", to one stand-in
// (a no-break space to the space it is found as). folded stays empty when the
// text needed no folding.
constexpr QChar kFolded = u'\x1a';

bool FoldBeyondAscii(const QString& text, QString& folded)
{
    folded.clear();
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const QChar c = text[i];
        if (c.unicode() < 0x80 && c != u'?')
            continue;
        if (folded.isEmpty())
            folded = text;
        folded[i] = c == QChar::Nbsp ? QChar(u' ') : kFolded;
    }
    return !folded.isEmpty();
}
} // namespace

bool CNoteList::ParseSearchString(const QString& text, bool ownerWindow)
{
    m_strSearchText = text;
    m_nSearchMode = -1;
    m_SearchTerms.clear();
    if (text == kShowAll)
    {
        m_SearchTerms.append(kShowAll);
        return true;
    }
    const bool hasAnd = text.contains(QLatin1String("AND"));
    const bool hasOr = text.contains(QLatin1String("OR"));
    if (hasAnd && hasOr)
    {
        if (ownerWindow)
            Prompts().MessageBox(
                QStringLiteral("You can only have one type of operator (AND, OR) in search string."),
                QStringLiteral("Invalid Search String"), PromptButtons::Ok, PromptIcon::Warning);
        m_strSearchText.clear();
        return false;
    }
    if (!hasAnd && !hasOr)
    {
        m_SearchTerms.append(text);
        return true;
    }
    m_nSearchMode = hasAnd ? 1 : 2;
    for (const QString& piece : text.split(hasAnd ? QLatin1String("AND") : QLatin1String("OR")))
    {
        const QString term = piece.trimmed();
        if (!term.isEmpty())
            m_SearchTerms.append(term);
    }
    return true;
}

bool CNoteList::MatchNote(CNote* note) const
{
    if (!note)
        return false;
    note->m_strHighlightRtf.clear();
    if (note->m_strRtf.isEmpty() || m_SearchTerms.isEmpty())
        return false;
    // Matched on the plain text; the hits are coloured when the card is shown.
    const QString plain = note->m_strPlainText.ToString();
    QString folded;
    if (note->m_bPlainTextExact || !FoldBeyondAscii(plain, folded))
    {
        if (!CSearchHighlighter::Matches(plain, m_SearchTerms, m_nSearchMode))
            return false;
    }
    else
    {
        QStringList foldedTerms = m_SearchTerms;
        for (QString& term : foldedTerms)
        {
            QString f;
            if (FoldBeyondAscii(term, f))
                term = f;
        }
        if (!CSearchHighlighter::Matches(folded, foldedTerms, m_nSearchMode))
            return false;
        // A candidate: decided on the text of the rich text itself.
        if (!CSearchHighlighter::Matches(RtfPlainText::FromRtf(note->m_strRtf), m_SearchTerms, m_nSearchMode))
            return false;
    }
    note->m_strHighlightRtf.SetPending(note->m_strRtf, m_SearchTerms);
    return true;
}

void CNoteList::FilterBySearch()
{
    if (m_Notes.empty())
        return;
    // A text that parsed to no terms ("AND" alone) matches nothing.
    if (m_SearchTerms.isEmpty())
    {
        Clear();
        return;
    }
    // The matching notes move over as a copy would: without card or view.
    std::vector<std::unique_ptr<CNote>> matches;
    for (auto& n : m_Notes)
    {
        if (!MatchNote(n.get()))
            continue;
        DestroyCardView(*n);
        n->m_bVisible = false;
        matches.push_back(std::move(n));
    }
    std::erase(m_Notes, nullptr);
    Clear();
    m_Notes = std::move(matches);
    StructureChanged();
}

void CNoteList::MergeFound(CNoteList& found, bool toTop, bool flagFound)
{
    QHash<int, CNote*> byId;
    byId.reserve(found.GetCount());
    for (auto& n : found.m_Notes)
        byId.insert(n->m_nId, n.get());
    QSet<int> present;
    present.reserve(GetCount());
    for (auto& n : m_Notes)
    {
        present.insert(n->m_nId);
        CNote* match = byId.value(n->m_nId, nullptr);
        if (!match)
            continue;
        n->m_strHighlightRtf = match->m_strHighlightRtf;
        if (flagFound)
            n->m_bNew = true;
    }
    ++m_nContentRevision;
    if (!toTop)
    {
        TakeNotes(found, present);
        return;
    }
    CNoteList merged;
    merged.TakeNotes(found, present);
    for (auto& n : m_Notes)
        merged.m_Notes.push_back(std::move(n));
    m_Notes = std::move(merged.m_Notes);
    StructureChanged();
}

void CNoteList::SearchAllNoteFiles()
{
    if (m_SearchTerms.isEmpty())
        return;
    const bool showAll = m_strSearchText == kShowAll;
    CNoteList result;
    QSet<int> inResult;
    for (const QString& path : ListNoteFiles())
    {
        CNoteList file;
        file.ReadNoteFile(path);
        if (!showAll)
        {
            if (!file.ParseSearchString(m_strSearchText, false))
                continue;
            file.FilterBySearch();
        }
        result.TakeNotes(file, inResult);
    }
    QSet<int> present;
    for (const auto& n : m_Notes)
        present.insert(n->m_nId);
    TakeNotes(result, present);
}
