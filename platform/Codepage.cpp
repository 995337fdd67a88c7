/*
 * Converts between bytes and Unicode text for Windows-1252 and finds out how stored text is
 * encoded. DecodeStored tries ASCII, then UTF-8, and falls back to Windows-1252, which gives a
 * character for each byte and so cannot fail. Both directions of the single-byte conversion share
 * the table kHigh.
 */
#include "platform/Codepage.h"

#include <QStringDecoder>
#include <cstdint>
#include <cstring>

namespace Codepage
{
namespace
{
// 0x80..0x9F; 0 marks the five bytes Windows-1252 leaves undefined, which map to C1 controls.
const char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

QChar Cp1252ToUnicode(unsigned char byte)
{
    // 0x80 gives U+20AC, while the undefined 0x81 gives U+0081.
    if (byte >= 0x80 && byte <= 0x9F && kHigh[byte - 0x80] != 0)
        return QChar(kHigh[byte - 0x80]);
    return QChar(byte);
}

QString DecodeCp1252(QByteArrayView bytes)
{
    QString out;
    out.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = Cp1252ToUnicode(static_cast<unsigned char>(bytes[i]));
    return out;
}

// The reverse of Cp1252ToUnicode: U+201C stands at index 19 of the table and gives 0x93. Returns
// -1 for a character without a byte, which includes U+0080, since 0x80 means U+20AC.
int UnicodeToCp1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u && u != 0)
            return 0x80 + i;
    if (u >= 0x80 && u <= 0x9F && kHigh[u - 0x80] == 0)
        return u;
    return -1;
}

bool IsUtf8(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end an error as well.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return !utf8.hasError();
}

bool IsAscii(QByteArrayView bytes)
{
    // Most stored text is ASCII: test eight bytes at a time.
    const char* p = bytes.data();
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    std::uint64_t high = 0;
    for (; i + 8 <= n; i += 8)
    {
        std::uint64_t word;
        // memcpy, because the bytes need not be aligned for a 64-bit read.
        std::memcpy(&word, p + i, 8);
        high |= word;
    }
    // The last bytes, up to seven, land in the lowest byte of high, whose top bit the mask covers
    // too.
    for (; i < n; ++i)
        high |= std::uint8_t(p[i]);
    return !(high & 0x8080808080808080ULL);
}

QString DecodeStored(QByteArrayView bytes, StoredText* kind)
{
    StoredText ignored;
    StoredText& decoded = kind ? *kind : ignored;
    decoded = StoredText::Ascii;
    if (IsAscii(bytes))
        return QString::fromLatin1(bytes);
    // The bytes C3 A9 are valid UTF-8 and give one character, U+00E9. A lone E9 is not, and
    // reaches the same character through Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    decoded = StoredText::Utf8;
    if (!utf8.hasError())
        return text;
    decoded = StoredText::SingleByte;
    return DecodeCp1252(bytes);
}
} // namespace Codepage
