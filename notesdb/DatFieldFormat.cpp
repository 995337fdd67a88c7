#include "notesdb/DatFieldFormat.h"

#include "notesdb/DatStream.h"
#include "notesdb/NoteText.h"
#include "platform/Codepage.h"

#include <QStringList>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

namespace
{
// The runtime's atol: leading blanks, an optional sign, then digits up to the
// first other character. Parsed in 64 bits and clamped to the int range.
int Atol(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    qint64 value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    {
        value = value * 10 + (text[i] - '0');
        if (value > qint64(INT_MAX) + 1)
            value = qint64(INT_MAX) + 1;
    }
    if (negative)
        value = -value;
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

bool IsDigits(QByteArrayView text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Exactly what "%.16d" or "%.15d" writes.
bool IsIntField(QByteArrayView text)
{
    if (text.size() != 16)
        return false;
    return text[0] == '-' ? IsDigits(text.sliced(1)) : IsDigits(text);
}

// Exactly what "%020.9f" writes.
bool IsDoubleField(QByteArrayView text)
{
    if (text.size() != 20)
        return false;
    const QByteArrayView digits = text[0] == '-' ? text.sliced(1) : text;
    const qsizetype point = digits.size() - 10;
    return point > 0 && digits[point] == '.' && IsDigits(digits.first(point)) &&
           IsDigits(digits.sliced(point + 1));
}

// Cuts an incomplete UTF-8 sequence off the end, so a text cut at the field
// limit inside a character still reads as UTF-8.
QByteArrayView WithoutBrokenUtf8Tail(QByteArrayView bytes)
{
    qsizetype lead = bytes.size();
    for (int back = 0; back < 4 && lead > 0; ++back)
    {
        const auto c = static_cast<unsigned char>(bytes[lead - 1]);
        if (c < 0x80)
            return bytes;
        --lead;
        if (c >= 0xC0)
        {
            const int needed = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            return bytes.size() - lead < needed ? bytes.first(lead) : bytes;
        }
    }
    return bytes;
}

double Atof(QByteArrayView text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    const char* begin = text.constData() + i;
    const char* end = text.constData() + text.size();
    if (begin < end && *begin == '+')
        ++begin;
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    return result.ec == std::errc() ? value : 0.0;
}
} // namespace

QByteArray FormatIntField(int value)
{
    // "%.16d" for 0 and above, "%.15d" below: always 16 characters.
    const qint64 v = value;
    const QByteArray digits = QByteArray::number(v < 0 ? -v : v);
    if (v < 0)
        return '-' + digits.rightJustified(15, '0');
    return digits.rightJustified(16, '0');
}

QByteArray FormatDoubleField(double value)
{
    // The reader takes exactly 20 characters: a value needing more (or no
    // number at all) is written as the nearest one that fits.
    constexpr double kLargest = 9999999999.0;
    constexpr double kSmallest = -999999999.0;
    if (std::isnan(value))
        value = 0.0;
    value = std::clamp(value, kSmallest, kLargest);
    char buffer[32];
    // The digits of the magnitude; the sign goes in front of the zeros, as
    // printf puts it, -0.0 included.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 9);
    QByteArray digits(buffer, result.ptr - buffer);
    if (std::signbit(value))
        return '-' + digits.rightJustified(19, '0');
    return digits.rightJustified(20, '0');
}

void WriteIntField(int value, DatStream* stream)
{
    if (stream)
        stream->Write(FormatIntField(value));
}

void ReadIntField(int* target, DatStream* stream)
{
    if (!stream)
    {
        *target = NULL_INT_FIELD;
        return;
    }
    const QByteArrayView text = stream->ReadLineView(16);
    if (!IsIntField(text))
        stream->MarkDamaged();
    *target = Atol(text);
}

void ReadCountField(int* target, DatStream* stream)
{
    ReadIntField(target, stream);
    if (stream && *target < 0)
    {
        stream->MarkDamaged();
        *target = 0;
    }
}

void WriteBoolField(bool value, DatStream* stream)
{
    WriteIntField(value ? YES_VALUE : 0, stream);
}

void ReadBoolField(bool* target, DatStream* stream)
{
    if (!stream)
        return;
    int value = 0;
    ReadIntField(&value, stream);
    *target = value > 0;
}

void WriteDoubleField(double value, DatStream* stream)
{
    if (stream)
        stream->Write(FormatDoubleField(value));
}

void ReadDoubleField(double* target, DatStream* stream)
{
    if (!stream)
    {
        *target = NULL_DOUBLE_FIELD;
        return;
    }
    const QByteArrayView text = stream->ReadLineView(20);
    if (!IsDoubleField(text))
        stream->MarkDamaged();
    *target = Atof(text);
}

void WriteStringField(const QString& text, DatStream* stream)
{
    if (!stream)
        return;
    const QByteArray bytes = text.toUtf8();
    if (bytes.size() > STRING_FIELD_LIMIT)
        stream->RefuseWrite(QStringLiteral("A text is longer than %1 bytes").arg(STRING_FIELD_LIMIT));
    WriteIntField(int(bytes.size()), stream);
    stream->Write(bytes);
}

namespace
{
// The bytes of a stored text, cut as the field allows; empty when none.
QByteArrayView ReadStoredBytes(DatStream* stream)
{
    if (!stream)
        return {};
    int length = -1;
    ReadIntField(&length, stream);
    // No writer stores a negative length.
    if (length < 0)
        stream->MarkDamaged();
    if (length <= 0)
        return {};
    // Nor one beyond the limit: what it claims is consumed, and no more than
    // the limit kept, cut on a character boundary when the whole text is
    // UTF-8. When the bytes are all there the records stay in step.
    QByteArrayView bytes = stream->ReadCharsView(length);
    const bool cut = bytes.size() > STRING_FIELD_LIMIT;
    if (length > STRING_FIELD_LIMIT)
        stream->MarkCut();
    const bool utf8 = cut && Codepage::IsUtf8(bytes);
    if (cut)
        bytes.truncate(STRING_FIELD_LIMIT);
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    else if (utf8)
        bytes = WithoutBrokenUtf8Tail(bytes);
    return bytes;
}
} // namespace

void ReadStringField(QString* target, DatStream* stream, Codepage::StoredText* kind)
{
    target->clear();
    if (kind)
        *kind = Codepage::StoredText::Ascii;
    const QByteArrayView bytes = ReadStoredBytes(stream);
    if (!bytes.isEmpty())
        *target = Codepage::DecodeStored(bytes, kind);
}

void ReadStringField(CNoteText* target, DatStream* stream, Codepage::StoredText* kind)
{
    target->clear();
    if (kind)
        *kind = Codepage::StoredText::Ascii;
    const QByteArrayView bytes = ReadStoredBytes(stream);
    if (!bytes.isEmpty())
        *target = CNoteText::FromStored(bytes, kind);
}

void WriteStringField(const CNoteText& text, DatStream* stream)
{
    WriteStringField(text.ToString(), stream);
}

void WriteTimeField(const OleDate& date, DatStream* stream)
{
    WriteStringField(date.Format(QStringLiteral("%Y-%m-%d-%H-%M-%S")), stream);
}

void ParseTimeText(const QString& text, OleDate* target)
{
    if (text.count(u'-') != 5)
        return;
    int parts[6];
    qsizetype start = 0;
    for (int i = 0; i < 6; ++i)
    {
        const qsizetype dash = i < 5 ? text.indexOf(u'-', start) : text.size();
        parts[i] = Atol(text.mid(start, dash - start).toLatin1());
        start = dash + 1;
    }
    target->SetDateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

void ReadTimeField(OleDate* target, DatStream* stream)
{
    if (!stream)
        return;
    QString text;
    ReadStringField(&text, stream);
    ParseTimeText(text, target);
}
