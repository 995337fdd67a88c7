#pragma once

#include <QString>
#include <QStringList>

// What a program killed in the middle of its work leaves in the data folders:
// an import's unpacking folder ("ImportTemp-" and six letters) and the
// temporary file a data file is written to before it replaces the file (the
// data file's name, "." and six letters). Only these names, of the files the
// program itself writes, are taken for leftovers; a start-up, with no other
// instance running, removes them.
namespace Leftovers
{
// Removes the leftovers below dataFiles (the "Data Files" folder), never
// following a link; the paths removed.
QStringList RemoveStale(const QString& dataFiles);
} // namespace Leftovers
