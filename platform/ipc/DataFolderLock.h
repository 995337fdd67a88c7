#pragma once

#include <QString>

// One main program per data folder, whatever runtime folder it was started
// with: a lock on a file in the data root, held for the life of the process
// (the system drops it when the process ends, however it ends), which also
// records where the holder listens, so that a start with another runtime
// folder can still reach it. The file is never replaced, only rewritten in
// place: a replaced file would carry no lock.
class DataFolderLock
{
public:
    enum class Result
    {
        Acquired,   // this process holds the data folder
        Held,       // another process holds it
        Unavailable // no lock can be taken here (no lock file, or a file system without locks)
    };

    static constexpr const char* kFileName = "Tallowin.lock";

    explicit DataFolderLock(const QString& dataRoot);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock without waiting; the data root is made when it is missing.
    Result Acquire();
    bool IsHeld() const { return m_bHeld; }
    void Release();

    // The holder records the path of its socket; false when it could not.
    bool RecordServer(const QString& socketPath);
    // The socket path the holder recorded, waiting up to timeoutMs for a
    // holder that has not recorded it yet; empty when none came.
    QString RecordedServer(int timeoutMs) const;

    QString FilePath() const;

private:
    QString ReadRecord() const;

    QString m_strRoot;
    int m_fd = -1;
    bool m_bHeld = false;
};
