/*
 * Reads and writes typed settings, each described by a constant that names its entry and, for most
 * kinds, the values it takes. A read fetches the stored value, checks numbers and rectangles, and
 * puts a substitute in place of a missing or unacceptable one, so the caller sees no error. Raw
 * settings go through CRegistryKey instead of straight to the profile, and their Query also tells
 * whether a value was there. Writes pass values on unchecked, which leaves the range rules to the
 * next read.
 */
#include "platform/Settings.h"

#include "platform/Profile.h"
#include "platform/RegistryKey.h"

#include <QtEndian>
#include <charconv>
#include <cmath>

namespace
{
// Coordinates a window can take on an X display.
constexpr int kMinCoordinate = -32768;
constexpr int kMaxCoordinate = 32767;

QString Section(const char* section)
{
    return QString::fromLatin1(section);
}

QString Entry(const char* entry)
{
    return QString::fromLatin1(entry);
}

// The runtime's text-to-double: leading blanks, then as much of a number as there is.
double Atof(const QString& text)
{
    const QByteArray t = text.trimmed().toLatin1();
    double v = 0.0;
    const char* b = t.constData();
    // std::from_chars takes a minus sign but no plus sign, so a plus is stepped over. Looking at
    // *b is valid for an empty text too, as QByteArray data ends in a null.
    if (*b == '+')
        ++b;
    // The result is not needed: v stays 0.0 when no number starts here, and whatever follows the
    // number is ignored, so "2.5b" gives 2.5.
    std::from_chars(b, t.constData() + t.size(), v);
    return v;
}

bool IsCoordinate(int value)
{
    return value >= kMinCoordinate && value <= kMaxCoordinate;
}
} // namespace

int CSettings::Read(const IntSetting& setting)
{
    return Read(setting, setting.defaultValue);
}

// outOfRange replaces only a stored value that Takes refuses. For ZoomLvl with outOfRange 200, a
// stored 500 gives 200, while a missing value still gives the default 100.
int CSettings::Read(const IntSetting& setting, int outOfRange)
{
    const std::optional<int> value = Profile::QueryProfileInt(Section(setting.section), Entry(setting.entry));
    if (!value)
        return setting.defaultValue;
    return setting.Takes(*value) ? *value : outOfRange;
}

QString CSettings::Read(const TextSetting& setting)
{
    return Profile::GetProfileString(Section(setting.section), Entry(setting.entry),
                                     QString::fromLatin1(setting.defaultValue));
}

double CSettings::Read(const NumberTextSetting& setting)
{
    const QString fallback = QString::fromLatin1(setting.defaultValue);
    const double value =
        Atof(Profile::GetProfileString(Section(setting.section), Entry(setting.entry), fallback));
    // from_chars also accepts "inf" and "nan", and a NaN would slip through both comparisons,
    // hence the isfinite test. For ProgVersion, a stored "250" is above 100 and gives -1.
    if (!std::isfinite(value) || value < setting.minimum || value > setting.maximum)
        return Atof(fallback);
    return value;
}

CRect CSettings::Read(const RectSetting& setting)
{
    QByteArray bytes;
    if (!Profile::GetProfileBinary(Section(setting.section), Entry(setting.entry), bytes) ||
        bytes.size() < 16)
        return CRect();
    const char* p = bytes.constData();
    const CRect rect(qFromLittleEndian<qint32>(p), qFromLittleEndian<qint32>(p + 4),
                     qFromLittleEndian<qint32>(p + 8), qFromLittleEndian<qint32>(p + 12));
    // Equal edges pass, so a rectangle of no width is kept as stored. The bounds also limit Width
    // and Height to 65535, well clear of integer overflow.
    if (!IsCoordinate(rect.left) || !IsCoordinate(rect.top) || !IsCoordinate(rect.right) ||
        !IsCoordinate(rect.bottom) || rect.right < rect.left || rect.bottom < rect.top)
        return CRect();
    return rect;
}

// The section is a parameter because font sections share the same entries. A stored Height of 1200
// is over the maximum of 1000 and gives defaultValue.
int CSettings::Read(const QString& section, const FontValue& value, int defaultValue)
{
    const std::optional<int> stored = Profile::QueryProfileInt(section, Entry(value.entry));
    return stored && *stored >= value.minimum && *stored <= value.maximum ? *stored : defaultValue;
}

QString CSettings::ReadFontFace(const QString& section, const QString& defaultFace)
{
    return Profile::GetProfileString(section, Entry(kFontFaceName), defaultFace);
}

// Does not ask Takes: 300 written to ZoomLvl is handed to the profile as it is, and Read then
// turns it into 100.
bool CSettings::Write(const IntSetting& setting, int value)
{
    return Profile::WriteProfileInt(Section(setting.section), Entry(setting.entry), value);
}

bool CSettings::Write(const TextSetting& setting, const QString& value)
{
    return Profile::WriteProfileString(Section(setting.section), Entry(setting.entry), value);
}

bool CSettings::Write(const NumberTextSetting& setting, const QString& value)
{
    return Profile::WriteProfileString(Section(setting.section), Entry(setting.entry), value);
}

bool CSettings::Write(const RectSetting& setting, const CRect& rect)
{
    // The offsets and byte order must match those in Read, which rejects fewer than 16 bytes.
    QByteArray bytes(16, '\0');
    char* p = bytes.data();
    qToLittleEndian<qint32>(rect.left, p);
    qToLittleEndian<qint32>(rect.top, p + 4);
    qToLittleEndian<qint32>(rect.right, p + 8);
    qToLittleEndian<qint32>(rect.bottom, p + 12);
    return Profile::WriteProfileBinary(Section(setting.section), Entry(setting.entry), bytes);
}

bool CSettings::Write(const QString& section, const FontValue& value, int number)
{
    return Profile::WriteProfileInt(section, Entry(value.entry), number);
}

bool CSettings::WriteFontFace(const QString& section, const QString& face)
{
    return Profile::WriteProfileString(section, Entry(kFontFaceName), face);
}

std::uint32_t CSettings::Read(const RawSetting& setting)
{
    // Query leaves value alone when nothing is stored, so it has to start as absentValue.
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
    // A value of fewer than four bytes becomes absentValue here, one out of range on the next
    // line. Both still count as present and return true: a stored Hotkey of 300 gives 83.
    const std::uint32_t stored = raw.AsDword(setting.absentValue);
    value = stored >= setting.minimum && stored <= setting.maximum ? stored : setting.absentValue;
    return true;
}

bool CSettings::Write(const RawSetting& setting, std::uint32_t value)
{
    CRegistryKey key;
    return key.Open(AGENT_OPTIONS_KEY) == CRegistryKey::ERROR_SUCCESS &&
           key.SetDwordValue(Entry(setting.entry), value) == CRegistryKey::ERROR_SUCCESS;
}
