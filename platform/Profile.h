#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>

class QSettings;

// The profile that the three programs share: one settings file in the user's
// configuration folder (~/.config/Brassfeld/Tallowin.conf). Sections hold the
// values the main program keeps; the agent's raw values live in "Options" too.
// The file is parsed once per process; a handle reads it again only when
// another program changed it on disk.
namespace Profile
{
// A fresh handle on the shared file, synced with what other programs wrote.
std::unique_ptr<QSettings> Open();

// An int value; nothing when it is missing, of another type or beyond a DWORD.
std::optional<int> QueryProfileInt(const QString& section, const QString& entry);
// Missing values and values of another type give the default.
int GetProfileInt(const QString& section, const QString& entry, int defaultValue);
QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue);
// False when the value is missing or not binary.
bool GetProfileBinary(const QString& section, const QString& entry, QByteArray& bytes);

bool WriteProfileInt(const QString& section, const QString& entry, int value);
bool WriteProfileString(const QString& section, const QString& entry, const QString& value);
bool WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& bytes);

// While a batch is open on a thread, that thread's writes are held and reach
// the file together, in one replacement of it, when the batch is committed
// (or ends): the values are stored all or not at all. A batch opened inside
// another joins it.
class Batch
{
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Writes what was held; false when the file could not be written. A
    // batch inside another commits nothing and answers true.
    bool Commit();

    // Holds one value for the commit.
    void Hold(const QString& key, const QVariant& value);

private:
    bool m_bOuter = false;
    QList<std::pair<QString, QVariant>> m_Values;
};
} // namespace Profile
