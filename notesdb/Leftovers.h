#pragma once

#include <QString>
#include <QStringList>

// What a program killed in the middle of its work leaves, and only that: what
// lies in the work folder under the program's own names (WorkFolder), the
// files its records say it was writing elsewhere, and what a note save or
// import had done to the attachment store and the note files when it stopped
// (CStoreRecord). Files are never taken for leftovers by their names
// elsewhere, and no link is followed. A start-up, with no other instance of
// the data folder running, removes them; doing it twice changes nothing more.
namespace Leftovers
{
// Removes the leftovers of the data folder dataFiles ("Data Files"); the
// paths removed.
QStringList RemoveStale(const QString& dataFiles);
} // namespace Leftovers
