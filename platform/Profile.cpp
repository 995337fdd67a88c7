#include "platform/Profile.h"

#include "platform/SettingsFile.h"

#include <QCoreApplication>
#include <QMutex>
#include <QRecursiveMutex>
#include <QSettings>
#include <memory>

namespace Profile
{
namespace
{
QString Key(const QString& section, const QString& entry)
{
    return section + u'/' + entry;
}

std::unique_ptr<QSettings> NewHandle()
{
    return std::make_unique<QSettings>(SettingsFile::Format(), QSettings::UserScope,
                                       QStringLiteral("Brassfeld"), QStringLiteral("Tallowin"));
}

// Qt forgets a parsed file that has many keys as soon as no handle is open on
// it, and parses it again for the next handle; one handle kept open keeps it.
// Qt still reads the file again when its size or time changes on disk.
QMutex g_keptMutex;
QSettings* g_pKept = nullptr;

void DropKept()
{
    const QMutexLocker lock(&g_keptMutex);
    delete g_pKept;
    g_pKept = nullptr;
}

void KeepParsed(const QSettings& handle)
{
    const QMutexLocker lock(&g_keptMutex);
    if (g_pKept && g_pKept->fileName() == handle.fileName())
        return;
    if (!g_pKept)
        qAddPostRoutine(DropKept);
    delete g_pKept;
    g_pKept = NewHandle().release();
}

// Writes what a handle holds. A value that could not be written is not kept
// for later handles of this process either, as the kept handle would.
bool Synced(QSettings& handle)
{
    handle.sync();
    if (handle.status() == QSettings::NoError)
    {
        SettingsFile::NoteCurrent(handle.fileName());
        return true;
    }
    DropKept();
    return false;
}

// Every handle writes what the shared parsed file holds unwritten, even one
// only opened to read: values are put there only all at once, under this lock.
QRecursiveMutex g_writeMutex;

// The batch open on this thread, if any.
thread_local Batch* t_pBatch = nullptr;

bool Write(const QString& key, const QVariant& value)
{
    if (t_pBatch)
    {
        t_pBatch->Hold(key, value);
        return true;
    }
    const QMutexLocker lock(&g_writeMutex);
    auto s = Open();
    s->setValue(key, value);
    return Synced(*s);
}
} // namespace

std::unique_ptr<QSettings> Open()
{
    const QMutexLocker lock(&g_writeMutex);
    auto s = NewHandle();
    s->sync();
    for (int tries = 0; tries < 3 && !SettingsFile::IsCurrent(s->fileName()); ++tries)
        if (SettingsFile::MarkChanged(s->fileName()))
            s->sync();
    KeepParsed(*s);
    return s;
}

std::optional<int> QueryProfileInt(const QString& section, const QString& entry)
{
    const QVariant v = Open()->value(Key(section, entry));
    if (!v.isValid() || v.typeId() == QMetaType::QByteArray)
        return std::nullopt;
    bool ok = false;
    const qlonglong n = v.toString().toLongLong(&ok);
    if (!ok || n < INT_MIN || n > qlonglong(UINT_MAX))
        return std::nullopt;
    return int(n); // a DWORD beyond INT_MAX wraps as the Windows profile did
}

int GetProfileInt(const QString& section, const QString& entry, int defaultValue)
{
    return QueryProfileInt(section, entry).value_or(defaultValue);
}

QString GetProfileString(const QString& section, const QString& entry, const QString& defaultValue)
{
    const QVariant v = Open()->value(Key(section, entry));
    if (!v.isValid() || v.typeId() == QMetaType::QByteArray)
        return defaultValue;
    return v.toString();
}

bool GetProfileBinary(const QString& section, const QString& entry, QByteArray& bytes)
{
    const QVariant v = Open()->value(Key(section, entry));
    if (v.typeId() != QMetaType::QByteArray)
        return false;
    bytes = v.toByteArray();
    return true;
}

bool WriteProfileInt(const QString& section, const QString& entry, int value)
{
    return Write(Key(section, entry), value);
}

bool WriteProfileString(const QString& section, const QString& entry, const QString& value)
{
    return Write(Key(section, entry), value);
}

bool WriteProfileBinary(const QString& section, const QString& entry, const QByteArray& bytes)
{
    return Write(Key(section, entry), bytes);
}

Batch::Batch()
{
    if (t_pBatch)
        return;
    m_bOuter = true;
    t_pBatch = this;
}

Batch::~Batch()
{
    Commit();
}

void Batch::Hold(const QString& key, const QVariant& value)
{
    m_Values.append({key, value});
}

bool Batch::Commit()
{
    if (!m_bOuter)
        return true;
    m_bOuter = false;
    t_pBatch = nullptr;
    if (m_Values.isEmpty())
        return true;
    const QMutexLocker lock(&g_writeMutex);
    auto s = Open();
    for (const auto& [key, value] : std::as_const(m_Values))
        s->setValue(key, value);
    m_Values.clear();
    return Synced(*s);
}
} // namespace Profile
