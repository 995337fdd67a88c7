#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

class QSettings;

// The profile that the three programs share: one settings file in the user's
// configuration folder (~/.config/Brassfeld/Tallowin.conf). Sections hold the
// values the main program keeps; the agent's raw values live in "Options" too.
namespace Profile
{
// A fresh handle on the shared file, synced with what other programs wrote.
std::unique_ptr<QSettings> Open();

// Missing values and values of another type give the default.
int GetProfileInt(const QString& section, const QString& entry, int defaultValue);
QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue);
// False when the value is missing or not binary.
bool GetProfileBinary(const QString& section, const QString& entry, QByteArray& bytes);

bool WriteProfileInt(const QString& section, const QString& entry, int value);
bool WriteProfileString(const QString& section, const QString& entry, const QString& value);
bool WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& bytes);
} // namespace Profile
