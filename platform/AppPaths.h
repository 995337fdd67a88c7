#pragma once

#include <QString>

// The program folder and the data root, and the resolution of the relative
// paths every subsystem uses ("Data Files\..." under the data root, anything
// else under the program folder).
namespace AppPaths
{
// Computes both folders and creates the data folders; failures are ignored.
void SetUpFolders();
// The same, handing both folders to the application object that keeps them.
void SetUpFolders(QString& programFolder, QString& dataRoot);

// Folder of the running program, with a trailing '/'.
QString ProgramFolder();
// <XDG data home>/Brassfeld Software/Tallowin, without a trailing '/'.
QString DataRoot();

// Tests and tools run from other folders than the programs; this points the
// program folder elsewhere (empty restores the running program's folder).
void SetProgramFolderOverride(const QString& folder);

// Resolves a relative path as the main program does; runs SetUpFolders first.
QString GetFullPath(const QString& relative);

// Joins two path pieces with exactly one '/', turning '\' into '/'.
QString JoinPath(const QString& base, const QString& relative);
// Turns every '\' into '/' and collapses doubled separators.
QString NormalizeSeparators(const QString& path);
// The part after the last '/' or '\'.
QString FileNameOf(const QString& path);
} // namespace AppPaths
