#include "notesdb/NoteList.h"

#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"
#include "notesdb/SourceList.h"

bool CNoteList::WritePrintPreviewFile(const QString& fullPath, const CAuthorList& authors) const
{
    DatStream stream;
    stream.OpenWrite(fullPath);
    if (m_Notes.empty())
        return stream.Commit();

    // The sources as the file holds them now, not the notes' embedded copies.
    CSourceList sources;
    // Notes would go out without sources that exist.
    const NoteFileStatus status = sources.LoadFile(QStringLiteral("Data Files/Sources.dat"), authors);
    if (status == NoteFileStatus::Unreadable || status == NoteFileStatus::Damaged)
        return false;
    WriteStringField(QString::fromLatin1(DATA_VERSION_TEXT), &stream);
    WriteIntField(GetCount(), &stream);
    for (const auto& note : m_Notes)
    {
        note->Write(&stream);
        const CSource* stored = sources.GetSource(note->GetSourceId());
        CSource source = stored ? *stored : CSource();
        source.WriteBibRecord(&stream, authors);
    }
    return stream.Commit();
}
