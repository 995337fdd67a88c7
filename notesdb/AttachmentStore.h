#pragma once

#include <QFile>
#include <QIODevice>
#include <QImage>
#include <QString>

// The attachment store ("Data Files/Images/"): one copy of every attached
// file, named by a running seven-digit number and an extension.
//
// A number is handed out once: the next one lies above both the highest
// number in the folder and the last number handed out (kept in the folder's
// counter file), and its file is created exclusively. So two notes never share
// a stored file, even when a copy failed or two programs store at once. A copy
// that fails is removed at once, and is never executable; with a record
// (SetRecord), every number is recorded before its file is made, so that the
// next start removes what a killed save or import made but never stored in a
// note.
class CStoreRecord;

class CAttachmentStore
{
public:
    // The store of the data root.
    CAttachmentStore();
    explicit CAttachmentStore(const QString& folder);

    const QString& Folder() const { return m_strFolder; }
    // The record of the operation the files are stored for; null for none.
    void SetRecord(CStoreRecord* record) { m_pRecord = record; }

    // The highest number of the stored files in the folder: names of the
    // store's own form, seven digits, a "." and an extension; anything else
    // there is passed over. 0 for an empty or missing folder.
    static int GetHighestStoredNumber(const QString& folder);

    // A stored name is a bare file name: not empty, no separator, no NUL,
    // not "." or "..". Nothing else is ever opened, copied or deleted.
    static bool IsBareName(const QString& name);
    // The full path of a stored name in this store; empty when it is not bare.
    QString PathOf(const QString& storedName) const;
    // PathOf when it names a regular file itself, never a link that could lead
    // out of the folder; empty otherwise.
    QString RegularFileOf(const QString& storedName) const;

    // The stored name a number and an extension give ("%.7d.%s").
    static QString StoredName(int number, const QString& extension);
    // What a copy of the file keeps as extension: the text after the last "."
    // of its name, lower-cased; empty when there is none or it could not be
    // part of a bare name.
    static QString ExtensionOf(const QString& path);

    struct Result
    {
        QString storedName; // empty when nothing was stored
        QString error;      // why not
        bool Ok() const { return !storedName.isEmpty(); }
    };
    // Copies the file under the next number with the extension; only a
    // regular file is copied.
    Result StoreCopy(const QString& sourcePath, const QString& extension);
    // Copies what the open source holds under the next number.
    Result StoreCopy(QIODevice& source, const QString& extension);
    // Writes the picture as a Windows bitmap under the next number (".bmp");
    // transparent parts become white.
    Result StoreBitmap(const QImage& picture);

    // Opens a file to read when it is a regular file, without waiting on a
    // FIFO or a device that is there in its place; false with the reason.
    static bool OpenRegularFile(const QString& path, QFile& file, QString& error);

    // Deletes a stored file; false when the name is not bare or the file
    // stays (a file already gone counts as deleted).
    bool Remove(const QString& storedName) const;

    // The file beside the stored files that keeps the last number handed out.
    static constexpr const char* kCounterName = ".counter";
    // The highest number of the seven-digit form.
    static constexpr int kMaxStoredNumber = 9999999;

private:
    // Creates the next stored file, empty and exclusively; its open handle
    // and its name, or -1 with the error.
    int Reserve(const QString& extension, QString& name, QString& error);
    int ReadCounter() const;
    void WriteCounter(int number) const;

    QString m_strFolder;
    int m_nLast = -1; // the last number this object handed out; -1 before the first
    CStoreRecord* m_pRecord = nullptr;
};
