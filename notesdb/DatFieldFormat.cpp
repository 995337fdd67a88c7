#include "notesdb/DatFieldFormat.h"

#include "notesdb/DatStream.h"
#include "platform/Codepage.h"

#include <QStringList>
#include <charconv>
#include <cmath>
#include <climits>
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
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value < 0 ? -value : value,
                                      std::chars_format::fixed, 9);
    QByteArray digits(buffer, result.ptr - buffer);
    if (value < 0 || std::signbit(value))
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
    *target = Atol(stream->ReadLineView(16));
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
    *target = Atof(stream->ReadLineView(20));
}

void WriteStringField(const QString& text, DatStream* stream)
{
    if (!stream)
        return;
    const QByteArray bytes = text.toUtf8();
    WriteIntField(int(bytes.size()), stream);
    stream->Write(bytes);
}

void ReadStringField(QString* target, DatStream* stream)
{
    target->clear();
    if (!stream)
        return;
    int length = -1;
    ReadIntField(&length, stream);
    if (length <= 0)
        return;
    // A damaged length: consume what it claims, keep no more than the limit.
    const qsizetype keep = std::min(length, STRING_FIELD_LIMIT);
    QByteArrayView bytes = stream->ReadCharsView(keep);
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    *target = Codepage::DecodeStored(bytes);
    if (length > keep)
        stream->SkipChars(length - keep);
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
