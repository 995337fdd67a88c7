#pragma once

#include <QString>
#include <array>
#include <cstdint>

// A global identifier of notes and sources. Records store only its text form
// "{%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X}" (third group in lower
// case), and compare identifiers as texts.
class CGuid
{
public:
    CGuid() = default;
    CGuid(std::uint32_t data1, std::uint16_t data2, std::uint16_t data3, const std::array<std::uint8_t, 8>& data4);

    bool IsNull() const;
    QString ToString() const; // empty for the null GUID
    QString CreateNew();      // a fresh random identifier; returns its text

private:
    std::uint32_t m_data1 = 0;
    std::uint16_t m_data2 = 0;
    std::uint16_t m_data3 = 0;
    std::array<std::uint8_t, 8> m_data4{};
};

// The part after the last '.', lower-cased; empty without a '.'.
QString GetFileExtension(const QString& path);
