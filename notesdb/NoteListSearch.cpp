// The search members of the note list: parsing a search text, matching notes
// with their hits coloured, filtering, and searching every note file.
#include "notesdb/NoteList.h"

#include "notesdb/SearchHighlighter.h"
#include "platform/Prompts.h"

namespace
{
const QString kShowAll = QStringLiteral("SHOWALL");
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
    if (!CSearchHighlighter::Matches(note->m_strPlainText, m_SearchTerms, m_nSearchMode))
        return false;
    note->m_strHighlightRtf.SetPending(note->m_strRtf, m_SearchTerms);
    return true;
}

void CNoteList::FilterBySearch()
{
    if (m_SearchTerms.isEmpty() || m_Notes.empty())
        return;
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
