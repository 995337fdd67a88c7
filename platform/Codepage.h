#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Windows-1252, the code page of files written by the Windows program.
namespace Codepage
{
QString DecodeCp1252(QByteArrayView bytes);
QChar Cp1252ToUnicode(unsigned char byte);
// The Windows-1252 byte of a character, or -1 when it has none.
int UnicodeToCp1252(QChar c);
bool IsUtf8(QByteArrayView bytes);
bool IsAscii(QByteArrayView bytes);
// How stored bytes were decoded.
enum class StoredText
{
    Ascii,
    Utf8,
    SingleByte
};
// UTF-8 when the bytes are valid UTF-8, else Windows-1252.
QString DecodeStored(QByteArrayView bytes, StoredText* kind = nullptr);
} // namespace Codepage
