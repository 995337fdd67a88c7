/*
 * Holds one file as a byte array and translates line ends on the way: reads turn CR LF into LF
 * while m_pos moves through m_data, and writes append to m_data with LF stored as CR LF. An Open
 * call comes first, as it sets the direction and the starting position; a writer then calls Write
 * as often as needed and Commit at the end. A read that comes up short sets m_damaged, which later
 * reads leave set, so a caller can test it after a whole record.
 */
#include "notesdb/DatStream.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

bool DatStream::OpenRead(const QString& path)
{
    m_path = path;
    m_reading = true;
    m_pos = 0;
    m_damaged = false;
    m_cutFields = 0;
    m_data.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_data = file.readAll();
    return file.error() == QFileDevice::NoError;
}

void DatStream::OpenWrite(const QString& path)
{
    m_path = path;
    m_reading = false;
    m_pos = 0;
    m_refusal.clear();
    m_data.clear();
}

void DatStream::OpenBytes(const QByteArray& bytes)
{
    m_path.clear();
    m_reading = true;
    m_pos = 0;
    m_damaged = false;
    m_cutFields = 0;
    m_data = bytes;
}

int DatStream::NextChar()
{
    if (m_pos >= m_data.size())
        return -1;
    // Read through const access: bytes handed in without a copy (a mapped
    // file) must never be copied by a write access.
    const unsigned char c = static_cast<unsigned char>(m_data.at(m_pos++));
    // Only a CR directly before an LF vanishes; a lone CR, or one that is the last byte, comes
    // back as itself.
    if (c == '\r' && m_pos < m_data.size() && m_data.at(m_pos) == '\n')
    {
        ++m_pos;
        return '\n';
    }
    return c;
}

QByteArrayView DatStream::ReadLineView(qsizetype maxChars)
{
    const qsizetype span = std::min(maxChars, m_data.size() - m_pos);
    const char* start = m_data.constData() + m_pos;
    // Only a span free of both bytes can be handed out as it lies: an LF would end the line early
    // and a CR may need translating. With maxChars 5 and 3 bytes left, the view holds 3 and the
    // stream is damaged.
    if (span > 0 && !std::memchr(start, '\r', size_t(span)) && !std::memchr(start, '\n', size_t(span)))
    {
        m_pos += span;
        if (span < maxChars)
            m_damaged = true;
        return QByteArrayView(start, span);
    }
    m_scratch = ReadLine(maxChars);
    return m_scratch;
}

QByteArrayView DatStream::ReadCharsView(qsizetype count)
{
    const qsizetype span = std::min(count, m_data.size() - m_pos);
    const char* start = m_data.constData() + m_pos;
    // An LF does not matter here, since the count runs on past line ends.
    if (span > 0 && !std::memchr(start, '\r', size_t(span)))
    {
        m_pos += span;
        if (span < count)
            m_damaged = true;
        return QByteArrayView(start, span);
    }
    m_scratch = ReadChars(count);
    return m_scratch;
}

QByteArray DatStream::ReadLine(qsizetype maxChars)
{
    // Fields are short and rarely hold a line break: slice them out directly.
    const qsizetype avail = m_data.size() - m_pos;
    const qsizetype span = std::min(maxChars, avail);
    const char* start = m_data.constData() + m_pos;
    if (span > 0 && !std::memchr(start, '\r', size_t(span)) && !std::memchr(start, '\n', size_t(span)))
    {
        m_pos += span;
        if (span < maxChars)
            m_damaged = true;
        return QByteArray(start, span);
    }
    QByteArray out;
    while (out.size() < maxChars)
    {
        const int c = NextChar();
        if (c < 0)
        {
            m_damaged = true;
            break;
        }
        out.append(char(c));
        if (c == '\n')
            break;
    }
    return out;
}

QByteArray DatStream::ReadChars(qsizetype count)
{
    QByteArray out;
    // Never reserve more than the file can still hold: a damaged length must not allocate.
    out.reserve(std::min<qsizetype>(count, m_data.size() - m_pos));
    while (out.size() < count)
    {
        // Copy runs without CR in one go; text bodies are large.
        const qsizetype want = count - out.size();
        const qsizetype avail = m_data.size() - m_pos;
        if (avail <= 0)
        {
            m_damaged = true;
            break;
        }
        const char* start = m_data.constData() + m_pos;
        const qsizetype span = std::min(want, avail);
        const void* cr = std::memchr(start, '\r', size_t(span));
        // With plain at 0 a CR comes next, and NextChar, which can look past the span, decides
        // whether it belongs to a pair. Four characters from "ab", CR LF, "cd" come as "ab", LF
        // and "c", moving m_pos by 5.
        const qsizetype plain = cr ? static_cast<const char*>(cr) - start : span;
        if (plain > 0)
        {
            out.append(start, plain);
            m_pos += plain;
            continue;
        }
        const int c = NextChar();
        if (c < 0)
        {
            m_damaged = true;
            break;
        }
        out.append(char(c));
    }
    return out;
}

void DatStream::SkipChars(qint64 count)
{
    // Counts characters, not bytes: a CR LF takes 1 off count but moves m_pos by 2.
    while (count > 0 && m_pos < m_data.size())
    {
        NextChar();
        --count;
    }
    if (count > 0)
        m_damaged = true;
}

void DatStream::Write(const char* chars, qsizetype length)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < length; ++i)
    {
        // A CR in the text is copied as it is, so CR LF is stored as CR CR LF and reads back as CR
        // LF.
        if (chars[i] == '\n')
        {
            m_data.append(chars + start, i - start);
            m_data.append("\r\n", 2);
            start = i + 1;
        }
    }
    m_data.append(chars + start, length - start);
}

void DatStream::Write(const QByteArray& chars)
{
    Write(chars.constData(), chars.size());
}

void DatStream::RefuseWrite(const QString& reason)
{
    if (m_refusal.isEmpty())
        m_refusal = reason;
}

bool DatStream::Commit(QString* error)
{
    if (IsRefused())
    {
        if (error)
            *error = m_refusal;
        return false;
    }
    // A reading stream holds the file's own bytes, not collected output.
    if (m_reading)
        return false;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    return AtomicFile::Write(m_path, m_data, error);
}
