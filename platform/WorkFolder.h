#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTemporaryDir;

// The programs' own folder for work in progress, "Data Files/Temp": the
// temporaries of atomic writes, the folders of imports and exports, and the
// records of operations that are under way. Everything the programs put there
// has a name of its own form ("write-", "claim-", "store-" and twelve
// letters or digits; "Import-", "Export-" and six), so what a kill leaves is
// known for the program's, and anything else there is left alone.
namespace WorkFolder
{
// The work folder of the data folder dataFiles ("Data Files").
QString PathIn(const QString& dataFiles);
// The work folder of the data root, created when missing; empty when it
// cannot be used (it cannot be created, or a link or a file has its name).
QString Path();

// Whether a file of the work folder can be renamed into folder (both lie on
// one disk).
bool SharesDiskWith(const QString& workFolder, const QString& folder);

// A new empty file of the kind ("write", "claim", "store") in the work
// folder, made exclusively and locked for as long as the returned handle stays
// open; -1 with the reason otherwise.
int CreateLockedFile(const QString& workFolder, const QString& kind, QString& path, QString& error);

// A new folder of the kind ("Import", "Export") in the work folder, removed
// with the object; null with the reason otherwise.
std::unique_ptr<QTemporaryDir> NewFolder(const QString& kind, QString& error);

// Removes what killed runs left in the work folder of dataFiles: write
// temporaries, import and export folders, and the files that stale "claim"
// records name. Records of other kinds are left to FinishStaleRecords. Never
// follows a link; never touches what a living process holds. The paths removed.
QStringList RemoveStale(const QString& dataFiles);

// Hands the entries of every record of the kind that no living process holds
// to finish, keeping the record held meanwhile, and removes the record after.
void FinishStaleRecords(const QString& dataFiles, const QString& kind,
                        const std::function<void(const QList<QByteArray>& entries)>& finish);

// A path as a record keeps it: below dataFiles relative to it (so a data
// folder that moved still finds it), anywhere else absolute; and back.
QByteArray RecordedPath(const QString& dataFiles, const QString& path);
QString PathOfRecorded(const QString& dataFiles, const QByteArray& recorded);

// Removes path when it is a regular file; a link, a folder or anything else
// stays. True when it was removed.
bool RemoveRegularFile(const QString& path);

// The name of a file staged beside target (its name, at most 40 characters
// of it), for when the work folder lies on another disk; and whether a name
// has that form. Only such names are removed for a claim.
QString StagingName(const QString& targetName);
bool IsStagingName(const QString& name);

// The system's text for an error number ("No space left on device").
QString ErrorText(int errorNumber);
} // namespace WorkFolder
