/*
 * Presents one section of the profile as a registry key: values come out as typed bytes, and
 * DWORDs go in as integers. Open must come first, because it picks the section from the path;
 * without one, QueryValue and SetDwordValue return ERROR_FILE_NOT_FOUND.
 */
#include "platform/RegistryKey.h"

#include "platform/Profile.h"

#include <QSettings>
#include <QStringList>
#include <QtEndian>

std::uint32_t CRegistryValue::AsDword(std::uint32_t fallback) const
{
    if (m_Bytes.size() < 4)
        return fallback;
    return qFromLittleEndian<std::uint32_t>(m_Bytes.constData());
}

long CRegistryKey::Open(const QString& path)
{
    m_strPath = path;
    // Skipping empty parts lets a path end in a backslash, as AGENT_OPTIONS_KEY does: its section
    // is Options.
    const QStringList parts = QString(path).replace(u'/', u'\\').split(u'\\', Qt::SkipEmptyParts);
    m_strSection = parts.isEmpty() ? QString() : parts.last();
    return m_strSection.isEmpty() ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS;
}

long CRegistryKey::QueryValue(const QString& name, CRegistryValue& value) const
{
    value = CRegistryValue();
    if (!IsOpen())
        return ERROR_FILE_NOT_FOUND;
    const QVariant v = Profile::Open()->value(m_strSection + u'/' + name);
    if (!v.isValid())
        return ERROR_FILE_NOT_FOUND;
    if (v.typeId() == QMetaType::QByteArray)
    {
        value.m_nType = CRegistryValue::REG_BINARY;
        value.m_Bytes = v.toByteArray();
        return ERROR_SUCCESS;
    }
    bool ok = false;
    // The range spans signed and unsigned 32-bit numbers because SetDwordValue passes its DWORD on
    // as an int: -1 and 4294967295 both become the bytes FF FF FF FF.
    const qlonglong n = v.toString().toLongLong(&ok);
    if (ok && n >= INT_MIN && n <= qlonglong(UINT_MAX))
    {
        value.m_nType = CRegistryValue::REG_DWORD;
        value.m_Bytes.resize(4);
        qToLittleEndian<std::uint32_t>(std::uint32_t(n), value.m_Bytes.data());
        return ERROR_SUCCESS;
    }
    value.m_nType = CRegistryValue::REG_SZ;
    const QString text = v.toString();
    // The extra character is the terminating null, so even an empty text yields two bytes.
    value.m_Bytes = QByteArray(reinterpret_cast<const char*>(text.utf16()), (text.size() + 1) * 2);
    return ERROR_SUCCESS;
}

long CRegistryKey::SetDwordValue(const QString& name, std::uint32_t value)
{
    if (!IsOpen())
        return ERROR_FILE_NOT_FOUND;
    return Profile::WriteProfileInt(m_strSection, name, int(value)) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}
