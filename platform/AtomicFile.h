#pragma once

#include <QByteArrayView>
#include <QString>

#include <memory>

class CWorkRecord;
class QIODevice;

// Every file the programs write goes through here: the bytes go to a
// temporary file, which replaces the target only when every byte was written
// and flushed. On any failure the old file stays as it was. The temporary lies
// in the work folder (WorkFolder) when that shares the target's disk, else
// beside the target under a name recorded in the work folder; either way the
// next start removes what a kill left.
namespace AtomicFile
{
// False on failure, with the system's reason in error (e.g. "No space left
// on device").
bool Write(const QString& path, QByteArrayView bytes, QString* error = nullptr);
// As above, with everything the open source holds.
bool Write(const QString& path, QIODevice& source, QString* error = nullptr);

// Writes every byte to an open file, or says why not: a short write on a
// filling disk is followed by one that gives the system's reason.
bool WriteAll(int handle, QByteArrayView bytes, QString& error);
// The same with everything the open source holds.
bool WriteAll(int handle, QIODevice& source, QString& error);
// Flushes what was written to the disk, which some disks need before they say
// they are full; false with the reason.
bool Sync(int handle, QString& error);

// A file made first elsewhere and then put in place by a rename.
class Staging
{
public:
    Staging();
    ~Staging(); // removes the staged file unless it was put in place
    Staging(const Staging&) = delete;
    Staging& operator=(const Staging&) = delete;

    // Makes the staged file for target (a link's target when target is a
    // link), empty and open; false with the reason. zipTemporaries: another
    // library writes the file and makes its own temporaries beside it.
    bool Begin(const QString& target, QString& error, bool zipTemporaries = false);
    const QString& Path() const { return m_strPath; }
    // Open for writing until Commit.
    int Handle() const { return m_nHandle; }
    // Flushes the staged file to disk, gives it the permissions of the file it
    // replaces and renames it over the target.
    bool Commit(QString& error);

private:
    bool BeginBeside(QString& error);
    void Release();

    QString m_strTarget;
    QString m_strPath;
    int m_nHandle = -1;
    bool m_bZip = false;
    bool m_bPlaced = false;
    std::unique_ptr<CWorkRecord> m_pClaim;
};
} // namespace AtomicFile
