/*
 * Reads the binary hand-off files into a list of notes. Both kinds start with a version text and a
 * record count; a preview record is a note followed by its source, a bibliography record is a
 * source alone, which gets a note to sit in. CPrintPreviewReader hands over one preview note per
 * call, so a caller can work between notes, and ReadPrintPreviewFile runs it to the end.
 * ReloadImages is a separate step for after the reading.
 */
#include "printing/PrintNoteList.h"

#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "platform/AppPaths.h"
#include "platform/richtext/RtfPicture.h"

#include <QImageReader>
#include <charconv>

namespace
{
// The leading number of the version text, as atof reads it.
double VersionOf(const QString& text)
{
    // from_chars skips no leading blanks, hence the trim, and leaves value at 0.0 when the text
    // does not start with a number.
    const QByteArray bytes = text.trimmed().toLatin1();
    double value = 0.0;
    std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    return value;
}

// Pictures that would take more memory than any page can show are refused
// before their pixels are decoded.
QImage LoadPicture(const QString& path)
{
    QImageReader reader(path);
    const QSize size = reader.size();
    // The product is taken in 64 bits, since 70000 by 70000 pixels would overflow an int. A
    // picture whose size cannot be told beforehand gives an invalid one and goes on to the
    // decoder.
    if (size.isValid() && qint64(size.width()) * size.height() > RtfPicture::kMaxPixels)
        return QImage();
    return reader.read();
}
} // namespace

void CPrintNoteList::ReadHandOff(CSource& source, DatStream* stream)
{
    source.Reset();
    if (!stream)
        return;
    ReadStringField(&source.m_strGuidKey, stream);
    ReadIntField(&source.m_nId, stream);
    ReadStringField(&source.m_strAuthorList, stream);
    ReadIntField(&source.m_nStyle, stream);
    ReadIntField(&source.m_nType, stream);
    ReadIntField(&source.m_nIndent, stream);
    ReadIntField(&source.m_nEtAlLimit, stream);
    source.m_AuthorIds.Read(stream);
    source.m_Fields.Read(stream);
    // A record with fewer fields is filled up with empty strings, so the list ends with at least
    // SOURCE_FIELD_COUNT entries.
    while (source.m_Fields.GetCount() < SOURCE_FIELD_COUNT)
        source.m_Fields.AddTail(QString());
    ReadStringField(&source.m_strCitation, stream);
    source.m_RunKinds.Read(stream);
    source.m_RunStarts.Read(stream);
    source.m_RunEnds.Read(stream);
}

bool CPrintNoteList::OpenHandOff(DatStream& stream, const QString& path, double& version, int& count)
{
    if (!stream.OpenRead(path))
        return false;
    ReadHeader(stream, version, count);
    return true;
}

void CPrintNoteList::ReadHeader(DatStream& stream, double& version, int& count)
{
    QString versionText;
    ReadStringField(&versionText, &stream);
    version = VersionOf(versionText);
    count = 0;
    ReadIntField(&count, &stream);
}

bool CPrintPreviewReader::Open(const QString& path)
{
    m_nRead = 0;
    m_nCount = 0;
    m_file.close();
    m_file.setFileName(path);
    const uchar* bytes =
        m_file.open(QIODevice::ReadOnly) && m_file.size() > 0 ? m_file.map(0, m_file.size()) : nullptr;
    if (!bytes)
        return CPrintNoteList::OpenHandOff(m_stream, path, m_version, m_nCount);
    // The main program replaces the file by renaming a new one over it, so
    // the mapped one stays whole while it is read.
    m_stream.OpenBytes(
        QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(m_file.size())));
    // fromRawData makes no copy, so the bytes handed over above are valid only while m_file holds
    // the mapping; the file must not be closed or renamed in this object before the reading is
    // done.
    CPrintNoteList::ReadHeader(m_stream, m_version, m_nCount);
    return true;
}

bool CPrintPreviewReader::ReadNext(CPrintNoteList& notes)
{
    while (m_nRead < m_nCount && !m_stream.AtEnd())
    {
        auto note = std::make_unique<CNote>();
        note->Read(&m_stream, m_version);
        // Read even for a note that is then dropped, so that the stream stands at the next record.
        // With ids 5, 0 and 7 the second call reads two records, appends note 7 and leaves Read()
        // at 3.
        CPrintNoteList::ReadHandOff(note->m_Source, &m_stream);
        ++m_nRead;
        if (note->m_nId > 0)
        {
            notes.m_Notes.push_back(std::move(note));
            return true;
        }
    }
    return false;
}

void CPrintNoteList::ReadPrintPreviewFile(const QString& path)
{
    Clear();
    CPrintPreviewReader reader;
    if (!reader.Open(path))
        return;
    while (reader.ReadNext(*this))
    {
    }
}

void CPrintNoteList::ReadBibliographyFile(const QString& path)
{
    DatStream stream;
    double version = 0.0; // the records of Bib.dat do not depend on it
    int count = 0;
    Clear();
    if (!OpenHandOff(stream, path, version, count))
        return;
    for (int i = 0; i < count && !stream.AtEnd(); ++i)
    {
        auto entry = std::make_unique<CNote>();
        ReadHandOff(entry->m_Source, &stream);
        m_Notes.push_back(std::move(entry));
    }
}

void CPrintNoteList::ReloadImages()
{
    for (int i = 0; i < GetCount(); ++i)
        ReloadImages(i);
}

void CPrintNoteList::ReloadImages(int index)
{
    for (CAttachment& a : m_Notes[size_t(index)]->m_Attachments.m_Items)
    {
        // An attachment that already has its picture is passed over, so a repeated call does not
        // decode it again.
        if (a.GetType() != CAttachment::TypeImage || !a.m_bShowAsImage || !a.m_Picture.isNull() ||
            a.IsNotStored())
            continue;
        // Stored names were cut to their last component when read, so the
        // store is the only place they can be.
        const QString store = AppPaths::GetFullPath(QStringLiteral("Data Files/Images/"));
        a.m_strStoredFileName = AppPaths::JoinPath(store, a.m_strStoredFileName);
        a.m_Picture = LoadPicture(a.m_strStoredFileName);
    }
}
