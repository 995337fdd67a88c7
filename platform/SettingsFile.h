#pragma once

#include <QIODevice>
#include <QSettings>

// The reader and writer of every settings file the programs keep (the shared
// profile, the spelling options). Qt's own INI writer lets QSettings replace
// a file with a cut-off copy when the disk is full and still report success;
// this one reports the failed write, so QSettings keeps the old file and says
// so through status(). The text is the INI form Qt writes for the values the
// programs keep (numbers, bools, texts, binary values), so files written
// before read the same.
namespace SettingsFile
{
// The format to open a QSettings with; registered on first use under the
// extension "conf", so the profile keeps the path the native format gives it.
QSettings::Format Format();

bool Read(QIODevice& device, QSettings::SettingsMap& map);

// QSettings reads a file again only when its size or time changed since it
// last looked, and it looks after reading: a file another program put in
// place meanwhile would have its older content stand for it until the next
// change. So the file each read came from is noted, and these tell whether
// the file at path is the one this process last read (or wrote: NoteCurrent
// after a write), and give it a time QSettings has not seen, so that every
// reader reads it again; false when it could not.
bool IsCurrent(const QString& path);
void NoteCurrent(const QString& path);
bool MarkChanged(const QString& path);
bool Write(QIODevice& device, const QSettings::SettingsMap& map);
} // namespace SettingsFile
