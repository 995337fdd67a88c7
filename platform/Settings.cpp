#include "platform/Settings.h"

#include "platform/Profile.h"
#include "platform/RegistryKey.h"

#include <QtEndian>

namespace
{
QString Section(const char* section)
{
    return QString::fromLatin1(section);
}

QString Entry(const char* entry)
{
    return QString::fromLatin1(entry);
}
} // namespace

int CSettings::Read(const IntSetting& setting)
{
    return Profile::GetProfileInt(Section(setting.section), Entry(setting.entry), setting.defaultValue);
}

QString CSettings::Read(const TextSetting& setting)
{
    return Profile::GetProfileString(Section(setting.section), Entry(setting.entry),
                                     QString::fromLatin1(setting.defaultValue));
}

CRect CSettings::Read(const RectSetting& setting)
{
    QByteArray bytes;
    if (!Profile::GetProfileBinary(Section(setting.section), Entry(setting.entry), bytes) ||
        bytes.size() < 16)
        return CRect();
    const char* p = bytes.constData();
    return CRect(qFromLittleEndian<qint32>(p), qFromLittleEndian<qint32>(p + 4),
                 qFromLittleEndian<qint32>(p + 8), qFromLittleEndian<qint32>(p + 12));
}

bool CSettings::Write(const IntSetting& setting, int value)
{
    return Profile::WriteProfileInt(Section(setting.section), Entry(setting.entry), value);
}

bool CSettings::Write(const TextSetting& setting, const QString& value)
{
    return Profile::WriteProfileString(Section(setting.section), Entry(setting.entry), value);
}

bool CSettings::Write(const RectSetting& setting, const CRect& rect)
{
    QByteArray bytes(16, '\0');
    char* p = bytes.data();
    qToLittleEndian<qint32>(rect.left, p);
    qToLittleEndian<qint32>(rect.top, p + 4);
    qToLittleEndian<qint32>(rect.right, p + 8);
    qToLittleEndian<qint32>(rect.bottom, p + 12);
    return Profile::WriteProfileBinary(Section(setting.section), Entry(setting.entry), bytes);
}

std::uint32_t CSettings::Read(const RawSetting& setting)
{
    std::uint32_t value = setting.absentValue;
    Query(setting, value);
    return value;
}

bool CSettings::Query(const RawSetting& setting, std::uint32_t& value)
{
    CRegistryKey key;
    CRegistryValue raw;
    if (key.Open(AGENT_OPTIONS_KEY) != CRegistryKey::ERROR_SUCCESS ||
        key.QueryValue(Entry(setting.entry), raw) != CRegistryKey::ERROR_SUCCESS)
        return false;
    value = raw.AsDword(setting.absentValue);
    return true;
}

bool CSettings::Write(const RawSetting& setting, std::uint32_t value)
{
    CRegistryKey key;
    return key.Open(AGENT_OPTIONS_KEY) == CRegistryKey::ERROR_SUCCESS &&
           key.SetDwordValue(Entry(setting.entry), value) == CRegistryKey::ERROR_SUCCESS;
}
