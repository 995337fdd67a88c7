#pragma once

#include "notesdb/AttachmentStore.h"
#include "notesdb/AuthorList.h"
#include "notesdb/NoteList.h"
#include "notesdb/SourceList.h"
#include "notesdb/StoreRecord.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>

class CNoteFileIndex;

// The storing of the chosen archive notes as one change of the database. The
// notes go into note files held in memory and the attached files into new
// stored files; Commit puts the data files in place, files that gain notes
// first, and deletes the replaced notes' stored files last. A failure
// anywhere puts back every file as it was, so the database either takes the
// whole import or stays byte for byte what it was. What it is about to do is
// recorded first (CStoreRecord), so the next start finishes or takes back an
// import a kill stopped.
class CImportBatch
{
public:
    // New sources take ids above highestSourceId too.
    CImportBatch(const QString& tempFolder, const CSourceList& sources, const CAuthorList& authors,
                 const CNoteFileIndex& index, int maxNoteId, int maxAuthorId, int highestSourceId = 0);
    ~CImportBatch();
    CImportBatch(const CImportBatch&) = delete;
    CImportBatch& operator=(const CImportBatch&) = delete;

    // The folder the archive was unpacked into: the only place files are read from.
    const QString& TempFolder() const { return m_strTempFolder; }

    // Working copies of the database's sources and authors.
    CSourceList& Sources() { return m_Sources; }
    CAuthorList& Authors() { return m_Authors; }
    CSource* FindSourceByGuidKey(const QString& key) const { return m_SourceOfGuid.value(key); }
    // Adds a source new to the database under the next source id; its id.
    // When no id is left the batch fails and the answer is -1; so for the two below.
    int AddSource(CSource source);
    // Adds an author new to the database under the next author id; its id.
    int AddAuthor(CAuthor author);
    int NextNoteId();
    int MaxNoteId() const { return m_nMaxNoteId; }
    int MaxAuthorId() const { return m_nMaxAuthorId; }

    // The note file at path as it will be written; null when it cannot be
    // rewritten (the failure then says why). gains: notes are added to it.
    CNoteList* NoteFile(const QString& path, bool gains);
    // Records that a note will be written into the file (gains) or taken out
    // of it; before anything of that note is stored.
    void WillWrite(const QString& path, bool gains);
    // Where a stored note lies: the file this batch put it in, else the
    // note-file index's; empty when neither knows it.
    QString FileOfNote(int id) const;
    void NoteStoredIn(int id, const QString& path) { m_FileOfStoredNote.insert(id, path); }

    CAttachmentStore& Store() { return m_Store; }
    // A stored file made by this batch: removed again if the batch fails.
    void Copied(const QString& storedName) { m_Copied.append(storedName); }
    // A stored file of a replaced note: deleted once everything is written.
    void DeleteAfterCommit(const QString& storedName);

    void Skip(const QString& line) { m_Skipped.append(line); }
    const QStringList& Skipped() const { return m_Skipped; }
    void Fail(const QString& why);
    bool Failed() const { return !m_strFailure.isEmpty(); }
    const QString& Failure() const { return m_strFailure; }

    // Writes every changed file; false (with the failure) when one could not
    // be written, after putting back the files already written.
    bool Commit();
    // Takes back the stored files made so far; nothing else was written.
    void Discard();

private:
    struct PendingFile
    {
        CNoteList notes;
        bool gains = false;
    };
    // A file written by Commit and what to put back: its old bytes, or
    // nothing when it did not exist.
    struct Written
    {
        QString path;
        bool existed = false;
        QByteArray bytes;
    };
    bool WriteTracked(const QString& path, const std::function<bool(QString*)>& write);
    // The id after counter (IdCounter::Next), which moves there; -1 and a
    // failure naming the kind of id when none is left.
    int TakeId(int& counter, const std::function<int()>& highest, const char* kind);
    void RecordFailed(const QString& error);
    void PutBack();

    QString m_strTempFolder;
    CSourceList m_Sources;
    CAuthorList m_Authors;
    const CNoteFileIndex& m_Index;
    int m_nMaxNoteId;
    int m_nMaxAuthorId;
    int m_nMaxSourceId;
    bool m_bSourcesChanged = false;
    bool m_bAuthorsChanged = false;
    QHash<QString, CSource*> m_SourceOfGuid;
    std::map<QString, std::unique_ptr<PendingFile>> m_Files;
    QHash<int, QString> m_FileOfStoredNote;
    CStoreRecord m_Record;
    CAttachmentStore m_Store;
    QString m_strCounterPath;
    bool m_bCounterExisted = false;
    QByteArray m_CounterBytes;
    QStringList m_Copied;
    QStringList m_ToDelete;
    QStringList m_Skipped;
    QString m_strFailure;
    std::vector<Written> m_Written;
};
