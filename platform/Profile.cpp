#include "platform/Profile.h"

#include "platform/SettingsFile.h"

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
} // namespace

std::unique_ptr<QSettings> Open()
{
    auto s = std::make_unique<QSettings>(SettingsFile::Format(), QSettings::UserScope,
                                         QStringLiteral("Brassfeld"), QStringLiteral("Tallowin"));
    s->sync();
    return s;
}

int GetProfileInt(const QString& section, const QString& entry, int defaultValue)
{
    const QVariant v = Open()->value(Key(section, entry));
    if (!v.isValid() || v.typeId() == QMetaType::QByteArray)
        return defaultValue;
    bool ok = false;
    const qlonglong n = v.toString().toLongLong(&ok);
    if (!ok || n < INT_MIN || n > qlonglong(UINT_MAX))
        return defaultValue;
    return int(n); // a DWORD beyond INT_MAX wraps as the Windows profile did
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

namespace
{
bool Write(const QString& key, const QVariant& value)
{
    auto s = Open();
    s->setValue(key, value);
    s->sync();
    return s->status() == QSettings::NoError;
}
} // namespace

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
} // namespace Profile
