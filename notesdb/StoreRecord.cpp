/*
 * Writes and reads record entries made of one letter followed by a name or path in bytes: G or L
 * for a note file, S, R or D for a stored file. The writing methods all go through Add, which
 * skips entries already written, and Read turns a list of such entries back into names and paths.
 */
#include "notesdb/StoreRecord.h"

#include "platform/AppPaths.h"
#include "platform/WorkFolder.h"

#include <QFile>

namespace
{
QString DataFiles()
{
    return AppPaths::GetFullPath(QStringLiteral("Data Files"));
}
} // namespace

CStoreRecord::CStoreRecord() : m_Record(QString::fromLatin1(kKind)) {}

bool CStoreRecord::Add(const QByteArray& entry, QString* error)
{
    // An import writes many notes into one file: it is said once.
    if (m_Written.contains(entry))
        return true;
    if (!m_Record.Add(entry, error))
        return false;
    // Remembered after a successful write alone, so an entry that failed can be tried again.
    m_Written.insert(entry);
    return true;
}

bool CStoreRecord::NoteFile(const QString& path, bool gains, QString* error)
{
    return Add((gains ? "G" : "L") + WorkFolder::RecordedPath(DataFiles(), path), error);
}

bool CStoreRecord::Reserved(const QString& storedName, QString* error)
{
    return Add("S" + QFile::encodeName(storedName), error);
}

bool CStoreRecord::Released(const QString& storedName, QString* error)
{
    return Add("R" + QFile::encodeName(storedName), error);
}

bool CStoreRecord::ToDelete(const QString& storedName, QString* error)
{
    return Add("D" + QFile::encodeName(storedName), error);
}

CStoreRecord::Contents CStoreRecord::Read(const QString& dataFiles, const QList<QByteArray>& entries)
{
    Contents contents;
    for (const QByteArray& entry : entries)
    {
        // A letter without a name is passed over, as are unknown letters below.
        if (entry.size() < 2)
            continue;
        const QByteArray value = entry.mid(1);
        switch (entry[0])
        {
        case 'G':
            contents.gaining << WorkFolder::PathOfRecorded(dataFiles, value);
            break;
        case 'L':
            contents.losing << WorkFolder::PathOfRecorded(dataFiles, value);
            break;
        case 'S':
            contents.reserved << QFile::decodeName(value);
            break;
        case 'R':
            // Takes out names reserved earlier in the list, so order counts: S a, S b, R a leaves
            // b.
            contents.reserved.removeAll(QFile::decodeName(value));
            break;
        case 'D':
            contents.toDelete << QFile::decodeName(value);
            break;
        default:
            break;
        }
    }
    return contents;
}
