#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// A registry value as read: its type and its bytes.
struct CRegistryValue
{
    enum Type : std::uint32_t
    {
        REG_NONE = 0,
        REG_SZ = 1,
        REG_BINARY = 3,
        REG_DWORD = 4
    };
    std::uint32_t m_nType = REG_NONE;
    QByteArray m_Bytes;

    // The first four bytes, little-endian, whatever the type; fallback when shorter.
    std::uint32_t AsDword(std::uint32_t fallback = 0) const;
};

// A small wrapper over one key of the shared profile, used for the raw DWORD
// values the main program and the capture agent share ("Options" section).
class CRegistryKey
{
public:
    static constexpr long ERROR_SUCCESS = 0;
    static constexpr long ERROR_FILE_NOT_FOUND = 2;

    // The path as the programs name it; only the last component (the section) matters here.
    long Open(const QString& path);
    long QueryValue(const QString& name, CRegistryValue& value) const;
    long SetDwordValue(const QString& name, std::uint32_t value);
    bool IsOpen() const { return !m_strSection.isEmpty(); }

private:
    QString m_strPath;
    QString m_strSection;
};

// The path of the agent's raw values.
inline const char* const AGENT_OPTIONS_KEY = "SOFTWARE\\Brassfeld\\Tallowin\\Tallowin\\Options\\";
