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
bool Write(QIODevice& device, const QSettings::SettingsMap& map);
} // namespace SettingsFile
