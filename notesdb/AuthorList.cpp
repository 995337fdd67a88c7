#include "notesdb/AuthorList.h"

#include "citation/CitationText.h"
#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "notesdb/IdList.h"
#include "notesdb/NoteList.h"
#include "platform/AppPaths.h"

#include <QFile>
#include <algorithm>
#include <utility>

CAuthorList::CAuthorList(const CAuthorList& other)
{
    *this = other;
}

CAuthorList& CAuthorList::operator=(const CAuthorList& other)
{
    if (this == &other)
        return *this;
    m_Authors.clear();
    m_Authors.reserve(other.m_Authors.size());
    for (const auto& a : other.m_Authors)
        m_Authors.push_back(std::make_unique<CAuthor>(*a));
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

int CAuthorList::GetNextId() const
{
    int highest = 0;
    for (const auto& a : m_Authors)
        highest = std::max(highest, a->m_nId);
    return highest + 1;
}

CAuthor* CAuthorList::FindById(int id)
{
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
    if (!FindById(author.m_nId))
        m_Authors.push_back(std::make_unique<CAuthor>(author));
}

void CAuthorList::RemoveById(int id)
{
    const auto it =
        std::find_if(m_Authors.begin(), m_Authors.end(), [id](const auto& a) { return a->m_nId == id; });
    if (it != m_Authors.end())
        m_Authors.erase(it);
}

void CAuthorList::Write(DatStream* stream) const
{
    if (!stream)
        return;
    WriteIntField(GetCount(), stream);
    for (const auto& a : m_Authors)
        a->Write(stream);
}

bool CAuthorList::Read(DatStream* stream)
{
    m_Authors.clear();
    if (!stream)
        return true;
    int count = 0;
    ReadIntField(&count, stream);
    for (int i = 0; i < count; ++i)
    {
        // A count beyond the records: the rest of the file would read as zeros.
        if (stream->AtEnd())
            return false;
        auto author = std::make_unique<CAuthor>();
        author->Read(stream);
        m_Authors.push_back(std::move(author));
    }
    return true;
}

bool CAuthorList::SaveFile(const QString& relativePath) const
{
    if (!m_bMayRewrite)
        return false;
    DatStream stream;
    stream.OpenWrite(AppPaths::GetFullPath(relativePath));
    WriteDoubleField(DATA_VERSION, &stream);
    Write(&stream);
    return stream.Commit();
}

NoteFileStatus CAuthorList::LoadFile(const QString& relativePath)
{
    m_Authors.clear();
    const QString path = AppPaths::GetFullPath(relativePath);
    DatStream stream;
    NoteFileStatus status = NoteFileStatus::Ok;
    bool whole = false;
    if (!stream.OpenRead(path))
    {
        status = QFile::exists(path) ? NoteFileStatus::Unreadable : NoteFileStatus::Missing;
    }
    else
    {
        double version = 0.0;
        ReadDoubleField(&version, &stream);
        whole = Read(&stream);
        if (version > DATA_VERSION + 1e-9)
            status = NoteFileStatus::NewerVersion;
    }
    // A missing file may be written (there is nothing to lose), but the table
    // it leaves is not known to be whole: the file may come back.
    m_bMayRewrite = MayRewrite(status);
    m_bComplete = status == NoteFileStatus::Ok && whole;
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
        if (form == ListForm::FirstInverted && i > 0)
        {
            text += author->FormatFirstLast(firstAsInitial, spaceAfterFirst, withMiddleInitial);
        }
        else
        {
            QString name = author->FormatLastFirst(firstAsInitial, spaceAfterFirst, withMiddleInitial);
            if (form == ListForm::Compact)
                name.remove(u',').remove(u'.');
            text += name;
        }
    }
    text = CitationText::TrimRight(text);
    while (text.endsWith(u'.'))
        text.chop(1);
    return text;
}
