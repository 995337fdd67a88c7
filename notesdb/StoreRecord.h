#pragma once

#include "platform/WorkRecord.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The record of what one note save or import does to the database: the note
// files it rewrites, the stored files it makes, and the stored files it
// deletes once the notes no longer name them. Each entry is written before its
// step is taken; the record goes when the operation ends. One that a kill left
// is finished at the next start (Leftovers): a stored file it made or meant to
// delete goes only when every note file it names reads whole and none names
// that file.
class CStoreRecord
{
public:
    CStoreRecord();

    // A note file the operation rewrites; gains: notes are written into it
    // (else they only leave it). False with the reason when not recorded.
    bool NoteFile(const QString& path, bool gains, QString* error = nullptr);
    // A stored file about to be made, by its name in the store.
    bool Reserved(const QString& storedName, QString* error = nullptr);
    // A reserved name that proved not to be the operation's after all.
    bool Released(const QString& storedName, QString* error = nullptr);
    // A stored file to delete once the note that names it is written.
    bool ToDelete(const QString& storedName, QString* error = nullptr);
    // The operation ended, written or taken back.
    void Close() { m_Record.Close(); }

    struct Contents
    {
        QStringList gaining; // full paths
        QStringList losing;
        QStringList reserved; // stored names, those released left out
        QStringList toDelete;
    };
    // What a record of the data folder dataFiles holds.
    static Contents Read(const QString& dataFiles, const QList<QByteArray>& entries);

    // The kind of record in the work folder.
    static constexpr const char* kKind = "store";

private:
    bool Add(const QByteArray& entry, QString* error);

    CWorkRecord m_Record;
    QSet<QByteArray> m_Written;
};
