/*
 * Keeps a list of authors by id, copies it, moves it to and from a stream or file, and builds the
 * author part of a citation. LoadFile replaces the contents and sets two flags from the outcome:
 * m_bMayRewrite, which SaveFile checks before it opens anything for writing, and m_bComplete,
 * which IsComplete reports. The three public formatters differ only in the form they hand to
 * FormatAuthors, which looks up each id with FindById and joins the names.
 */
#include "notesdb/AuthorList.h"

#include "citation/CitationText.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "notesdb/IdList.h"
#include "notesdb/NoteList.h"
#include "notesdb/RecordFile.h"
#include "platform/AppPaths.h"

#include <QFile>
#include <algorithm>
#include <climits>
#include <utility>

CAuthorList::CAuthorList(const CAuthorList& other)
{
    *this = other;
}

CAuthorList& CAuthorList::operator=(const CAuthorList& other)
{
    if (this == &other)
        return *this;
    // The authors are cloned, not shared: each list owns its records, so pointers into other stay
    // tied to other, and pointers into the old contents of this list end here.
    m_Authors.clear();
    m_Authors.reserve(other.m_Authors.size());
    for (const auto& a : other.m_Authors)
        m_Authors.push_back(std::make_unique<CAuthor>(*a));
    // The flags travel with the records, so a copy of a list that may not be saved refuses to save
    // as well.
    m_bComplete = other.m_bComplete;
    m_bMayRewrite = other.m_bMayRewrite;
    return *this;
}

CAuthor* CAuthorList::GetAt(int index)
{
    return (index >= 0 && index < GetCount()) ? m_Authors[index].get() : nullptr;
}

const CAuthor* CAuthorList::GetAt(int index) const
{
    return (index >= 0 && index < GetCount()) ? m_Authors[index].get() : nullptr;
}

int CAuthorList::GetMaxId() const
{
    // Starting at 0 means negative ids never win, so GetNextId gives at least 1.
    int highest = 0;
    for (const auto& a : m_Authors)
        highest = std::max(highest, a->m_nId);
    return highest;
}

int CAuthorList::GetNextId() const
{
    const int highest = GetMaxId();
    // Adding 1 to INT_MAX would overflow a signed int, so the result stops there.
    return highest < INT_MAX ? highest + 1 : INT_MAX;
}

CAuthor* CAuthorList::FindById(int id)
{
    // The search is in the const overload; the cast only takes back the const added by as_const.
    return const_cast<CAuthor*>(std::as_const(*this).FindById(id));
}

const CAuthor* CAuthorList::FindById(int id) const
{
    for (const auto& a : m_Authors)
        if (a->m_nId == id)
            return a.get();
    return nullptr;
}

int CAuthorList::FindMatchingAuthor(const CAuthor& author) const
{
    for (const auto& a : m_Authors)
    {
        if (a->m_strFirst == author.m_strFirst && a->m_strLast == author.m_strLast &&
            a->m_strMiddleInitial == author.m_strMiddleInitial &&
            a->m_strReserved1 == author.m_strReserved1 && a->m_strReserved2 == author.m_strReserved2)
            return a->m_nId;
    }
    return -1;
}

void CAuthorList::AddAuthor(const CAuthor& author)
{
    // The id alone decides: if it is present, the record already in the list stays and the names
    // in author are ignored.
    if (!FindById(author.m_nId))
        m_Authors.push_back(std::make_unique<CAuthor>(author));
}

void CAuthorList::RemoveById(int id)
{
    const auto it =
        std::find_if(m_Authors.begin(), m_Authors.end(), [id](const auto& a) { return a->m_nId == id; });
    // Erasing destroys the author, so pointers to it end here. Later authors move down one index
    // but keep their addresses.
    if (it != m_Authors.end())
        m_Authors.erase(it);
}

void CAuthorList::Write(DatStream* stream) const
{
    if (!stream)
        return;
    // The count goes first because Read needs it to know how many records follow.
    WriteIntField(GetCount(), stream);
    for (const auto& a : m_Authors)
        a->Write(stream);
}

bool CAuthorList::Read(DatStream* stream)
{
    // Cleared before the null check, so a null stream leaves an empty list and still counts as
    // success. The two flags are not touched here.
    m_Authors.clear();
    if (!stream)
        return true;
    int count = 0;
    ReadCountField(&count, stream);
    // The damage check also bounds a count that is larger than the data: the loop ends at the
    // first record that cannot be read instead of running to count.
    for (int i = 0; i < count && !stream->IsDamaged(); ++i)
    {
        auto author = std::make_unique<CAuthor>();
        author->Read(stream);
        // A record cut off halfway is dropped; the whole ones before it stay in the list although
        // Read returns false.
        if (!stream->IsDamaged())
            m_Authors.push_back(std::move(author));
    }
    return !stream->IsDamaged();
}

bool CAuthorList::SaveFile(const QString& relativePath, QString* error) const
{
    // Refused before the stream is opened, so the file on disk is left as it is.
    if (!m_bMayRewrite)
    {
        if (error)
            *error = kNotReadWhole;
        return false;
    }
    DatStream stream;
    stream.OpenWrite(AppPaths::GetFullPath(relativePath));
    // The version comes before the count, so the file layout is version, count, records.
    WriteDoubleField(DATA_VERSION, &stream);
    Write(&stream);
    return stream.Commit(error);
}

NoteFileStatus CAuthorList::LoadFile(const QString& relativePath)
{
    m_Authors.clear();
    const NoteFileStatus status = ReadRecordFile(AppPaths::GetFullPath(relativePath),
                                                 [this](DatStream& stream, double)
                                                 {
                                                     auto author = std::make_unique<CAuthor>();
                                                     author->Read(&stream);
                                                     if (!stream.IsDamaged())
                                                         m_Authors.push_back(std::move(author));
                                                 });
    // A missing file may be written (there is nothing to lose), but the table
    // it leaves is not known to be whole: the file may come back. Nor is a
    // table read without a single author: an old or emptied copy would strip
    // every source's links, and pruning has nothing to do when no source
    // refers to an author.
    m_bMayRewrite = MayRewrite(status);
    // The two flags can differ: a file read with status Ok but holding no author leaves
    // m_bComplete false, while m_bMayRewrite depends on the status alone.
    m_bComplete = status == NoteFileStatus::Ok && !m_Authors.empty();
    return status;
}

QString CAuthorList::FormatAuthorsFirstInverted(const CIdList& ids, bool firstAsInitial, bool spaceAfterFirst,
                                                bool withMiddleInitial, int conjunction, int separator,
                                                int etAlLimit) const
{
    return FormatAuthors(ListForm::FirstInverted, ids, firstAsInitial, spaceAfterFirst, withMiddleInitial,
                         conjunction, separator, etAlLimit);
}

QString CAuthorList::FormatAuthorsInverted(const CIdList& ids, bool firstAsInitial, bool spaceAfterFirst,
                                           bool withMiddleInitial, int conjunction, int separator,
                                           int etAlLimit) const
{
    return FormatAuthors(ListForm::Inverted, ids, firstAsInitial, spaceAfterFirst, withMiddleInitial,
                         conjunction, separator, etAlLimit);
}

QString CAuthorList::FormatAuthorsCompact(const CIdList& ids, bool firstAsInitial, bool spaceAfterFirst,
                                          bool withMiddleInitial, int conjunction, int separator,
                                          int etAlLimit) const
{
    return FormatAuthors(ListForm::Compact, ids, firstAsInitial, spaceAfterFirst, withMiddleInitial,
                         conjunction, separator, etAlLimit);
}

// Walks the ids in order, writing the separator before each name but the first, and stops at the
// first id that is unknown or at etAlLimit. With separator 1, limit 2 and four ids, the result is
// the first name, the second name and "et al", joined by ", ". A limit of 0 gives just "et al" for
// a list that is not empty; an empty list gives an empty text.
QString CAuthorList::FormatAuthors(ListForm form, const CIdList& ids, bool firstAsInitial,
                                   bool spaceAfterFirst, bool withMiddleInitial, int conjunction,
                                   int separator, int etAlLimit) const
{
    QString text;
    const int count = ids.GetCount();
    for (int i = 0; i < count; ++i)
    {
        if (i > 0)
        {
            switch (separator)
            {
            case 1:
                text += QStringLiteral(", ");
                break;
            case 2:
                text += QStringLiteral("; ");
                break;
            case 3:
                text += QStringLiteral(". ");
                break;
            default:
                text += u' ';
                break;
            }
            // The conjunction follows the separator, as in ", and ". It is left out when the last
            // position equals the limit, since "et al" comes there instead of a name: three ids
            // with limit 2 end in ", et al", with limit 3 in ", and " plus the third name.
            if (i == count - 1 && i != etAlLimit)
            {
                if (conjunction == 1)
                    text += QStringLiteral("and ");
                else if (conjunction == 2)
                    text += QStringLiteral("& ");
            }
        }
        const CAuthor* author = FindById(int(ids.GetAt(i)));
        if (!author || i >= etAlLimit)
        {
            text += QStringLiteral("et al");
            break;
        }
        // In this form only the first author is written last name first.
        if (form == ListForm::FirstInverted && i > 0)
        {
            text += author->FormatFirstLast(firstAsInitial, spaceAfterFirst, withMiddleInitial);
        }
        else
        {
            QString name = author->FormatLastFirst(firstAsInitial, spaceAfterFirst, withMiddleInitial);
            // Stripped from the single name before it is appended, so the commas and periods of
            // the separators survive.
            if (form == ListForm::Compact)
                name.remove(u',').remove(u'.');
            text += name;
        }
    }
    // Blanks go first so that a period before them becomes the last character and the loop can
    // drop it. This also takes the period of a closing initial, leaving the end punctuation to the
    // caller.
    text = CitationText::TrimRight(text);
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}
