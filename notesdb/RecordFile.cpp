/*
 * Reads records up to the end of the file or the first damage and grades the result, with the
 * stored count as a check and not as the loop's limit.
 */
#include "notesdb/RecordFile.h"

#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"

#include <QFile>

NoteFileStatus ReadRecordFile(const QString& path,
                              const std::function<void(DatStream&, double version)>& readRecord)
{
    DatStream stream;
    if (!stream.OpenRead(path))
        return QFile::exists(path) ? NoteFileStatus::Unreadable : NoteFileStatus::Missing;
    double version = 0.0;
    int count = 0;
    ReadDoubleField(&version, &stream);
    ReadIntField(&count, &stream);
    int records = 0;
    while (!stream.IsDamaged() && !stream.AtEnd())
    {
        readRecord(stream, version);
        ++records;
    }
    // Tested before damage, since records of a newer layout may read as damaged; the 1e-9 absorbs
    // rounding in the double.
    if (version > DATA_VERSION + 1e-9)
        return NoteFileStatus::NewerVersion;
    if (stream.IsDamaged() || stream.CutFields() > 0 || records != count)
        return NoteFileStatus::Damaged;
    return NoteFileStatus::Ok;
}
