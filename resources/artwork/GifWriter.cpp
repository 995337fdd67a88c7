/*
 * Encodes indexed images as an animated GIF. WriteAnimatedGif assembles the whole file in memory:
 * header, global colour table, loop extension, then for each frame a control block, an image
 * descriptor and the pixels from Compress. Compress turns pixels into LZW codes and hands them to
 * a CodeWriter, which packs the bits. The file is opened only when all the bytes are ready.
 */
#include "GifWriter.h"

#include <QFile>

#include <unordered_map>

namespace
{
// GIF stores numbers low byte first: 300 becomes 0x2C, 0x01.
void Put16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// Codes are packed least significant bit first and cut into sub-blocks of at
// most 255 bytes.
class CodeWriter
{
public:
    void Write(int code, int size)
    {
        // At most 7 bits are left over from the call before, so with a 12-bit code no more than 19
        // of the 32 bits are in use.
        m_bits |= quint32(code) << m_count;
        m_count += size;
        while (m_count >= 8)
        {
            m_bytes.append(char(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    QByteArray Finish()
    {
        // The last partial byte is padded with zero bits.
        if (m_count > 0)
            m_bytes.append(char(m_bits & 0xFF));
        QByteArray blocks;
        for (qsizetype i = 0; i < m_bytes.size(); i += 255)
        {
            const QByteArray chunk = m_bytes.mid(i, 255);
            blocks.append(char(chunk.size()));
            blocks.append(chunk);
        }
        // A block of length zero ends the image data.
        blocks.append('\0');
        return blocks;
    }

private:
    QByteArray m_bytes;
    quint32 m_bits = 0;
    int m_count = 0;
};

// LZW with 8-bit pixels: the code width grows from 9 to 12 bits and the table
// starts over with a clear code when it is full.
QByteArray Compress(const QImage& frame)
{
    const int minCodeSize = 8, clearCode = 256, endCode = 257;
    CodeWriter writer;
    std::unordered_map<int, int> table; // (prefix code << 8 | pixel) -> code
    int codeSize = minCodeSize + 1;
    int maxCode = endCode;
    int current = -1;
    writer.Write(clearCode, codeSize);
    for (int y = 0; y < frame.height(); ++y)
    {
        const uchar* line = frame.constScanLine(y);
        for (int x = 0; x < frame.width(); ++x)
        {
            const int pixel = line[x];
            if (current < 0)
            {
                current = pixel;
                continue;
            }
            // Extends the current run as long as the table knows it. Otherwise the run's code is
            // written, the longer run is added to the table, and the pixel starts a new run.
            const auto it = table.find((current << 8) | pixel);
            if (it != table.end())
            {
                current = it->second;
                continue;
            }
            writer.Write(current, codeSize);
            table[(current << 8) | pixel] = ++maxCode;
            // A decoder adds each entry one code later than the encoder. The width therefore grows
            // when entry 512 is added, not 511, and both sides switch to 10 bits at the same code.
            if (maxCode >= (1 << codeSize))
                ++codeSize;
            if (maxCode == 4095)
            {
                writer.Write(clearCode, codeSize);
                table.clear();
                codeSize = minCodeSize + 1;
                maxCode = endCode;
            }
            current = pixel;
        }
    }
    writer.Write(current, codeSize);
    writer.Write(clearCode, codeSize);
    // The clear code has reset the width, so the end code is written with 9 bits again.
    writer.Write(endCode, minCodeSize + 1);
    QByteArray data(1, char(minCodeSize));
    data.append(writer.Finish());
    return data;
}
} // namespace

bool WriteAnimatedGif(const QString& path, const QList<QImage>& frames, int delayCentiseconds)
{
    if (frames.isEmpty())
        return false;
    const QImage& first = frames.first();
    QByteArray out("GIF89a");
    Put16(out, first.width());
    Put16(out, first.height());
    out.append(char(0xF7)); // global table of 256 entries, 8 bits per primary
    out.append('\0');       // background colour index
    out.append('\0');       // square pixels
    const QList<QRgb> table = first.colorTable();
    // The header promises 256 entries, so a shorter table is filled up with black.
    for (int i = 0; i < 256; ++i)
    {
        const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    // The length is passed explicitly: 3 bytes of introducer, 11 of name and 2 that open the data
    // block.
    out.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
    Put16(out, 0); // loop for ever
    out.append('\0');
    for (const QImage& frame : frames)
    {
        out.append("\x21\xF9\x04\x04", 4); // graphic control: keep the frame, no transparency
        Put16(out, delayCentiseconds);
        out.append('\0');
        out.append('\0');
        out.append(',');
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, frame.width());
        Put16(out, frame.height());
        out.append('\0'); // no local colour table, not interlaced
        out.append(Compress(frame));
    }
    out.append(';');
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size())
    {
        qWarning("cannot write %s", qPrintable(path));
        return false;
    }
    return true;
}
