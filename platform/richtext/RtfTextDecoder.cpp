/*
 * Maps font charsets to code pages, decodes byte runs by code page and strips characters that
 * would upset a document's structure. Decode handles symbol fonts, Windows-1252 and plain ASCII
 * itself and asks DecoderFor for a Qt converter only for the rest. Converters are made on first
 * use and kept for the life of the object.
 */
#include "platform/richtext/RtfTextDecoder.h"

#include "platform/Codepage.h"

namespace
{
const char* CodecName(int codepage)
{
    switch (codepage)
    {
    case 874:
        return "windows-874";
    case 932:
        return "Shift_JIS";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 1250:
        return "windows-1250";
    case 1251:
        return "windows-1251";
    case 1253:
        return "windows-1253";
    case 1254:
        return "windows-1254";
    case 1255:
        return "windows-1255";
    case 1256:
        return "windows-1256";
    case 1257:
        return "windows-1257";
    case 1258:
        return "windows-1258";
    case 1361:
        return "johab";
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 10000:
        return "macintosh";
    default:
        return nullptr;
    }
}

bool IsAscii(const QByteArray& bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}
} // namespace

int RtfTextDecoder::CodepageOfCharset(int charset, int documentCodepage)
{
    switch (charset)
    {
    case 0:
        return 1252;
    case 2:
        return kSymbol;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 130:
        return 1361;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return documentCodepage;
    }
}

bool RtfTextDecoder::IsDoubleByte(int codepage)
{
    return codepage == 932 || codepage == 936 || codepage == 949 || codepage == 950 || codepage == 1361;
}

// A failed lookup is stored as a null entry too, so the next request for that code page returns
// from the map and adds no second warning.
QStringDecoder* RtfTextDecoder::DecoderFor(int codepage)
{
    auto it = m_decoders.find(codepage);
    if (it != m_decoders.end())
        return it->second.get();
    std::unique_ptr<QStringDecoder> decoder;
    if (const char* name = CodecName(codepage))
    {
        // Stateless keeps a double-byte character cut off at the end of one run from swallowing
        // the first byte of the next.
        decoder = std::make_unique<QStringDecoder>(name, QStringDecoder::Flag::Stateless);
        if (!decoder->isValid())
            decoder.reset();
    }
    if (!decoder)
        m_warnings << QStringLiteral("code page %1 is not available; read as Windows-1252").arg(codepage);
    return m_decoders.emplace(codepage, std::move(decoder)).first->second.get();
}

QString RtfTextDecoder::Decode(const QByteArray& bytes, int codepage)
{
    if (codepage == kSymbol)
    {
        // Symbol fonts address their glyphs at U+F000 + byte, as their character maps do.
        QString out(bytes.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
        {
            // Byte 0xB7 becomes U+F0B7, while the space and the controls below it keep their own
            // values.
            const auto b = static_cast<unsigned char>(bytes[i]);
            out[i] = b > 0x20 ? QChar(char16_t(0xF000 + b)) : QChar(b);
        }
        return out;
    }
    // ASCII bytes skip the converter, so a missing code page gives no warning until a byte of 0x80
    // or more is read in it.
    if (codepage == 1252 || IsAscii(bytes))
        return Codepage::DecodeCp1252(bytes);
    if (QStringDecoder* decoder = DecoderFor(codepage))
        return decoder->decode(bytes);
    return Codepage::DecodeCp1252(bytes);
}

QString RtfTextDecoder::Sanitized(const QString& text)
{
    QString out;
    bool changed = false;
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const char16_t c = text[i].unicode();
        const bool drop = (c < 0x20 && c != '\t') || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC;
        // Nothing is copied until the first character that has to go; text without one is returned
        // as it came.
        if (!drop && !changed)
            continue;
        if (!changed)
        {
            out = text.left(i);
            changed = true;
        }
        // The vertical tab also counts as dropped, which starts the copy, but is replaced here:
        // "a", 0x0B, "b" becomes "a", U+2028, "b".
        if (c == 0x0B)
            out += QChar(QChar::LineSeparator);
        else if (!drop)
            out += QChar(c);
    }
    return changed ? out : text;
}

QString RtfTextDecoder::SingleLine(const QString& text)
{
    // Sanitized runs first so that a vertical tab is already a line separator and is removed below
    // with the others.
    QString out = Sanitized(text);
    out.remove(u'\t');
    out.remove(QChar(QChar::LineSeparator));
    return out;
}
