#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <map>
#include <memory>

// Turns the bytes of \'hh escapes and 8-bit text into characters by the code page
// of the font they stand in. Windows-1252 is ours; others come from Qt's converters,
// and a code page Qt cannot convert is read as Windows-1252 with a warning.
class RtfTextDecoder
{
public:
    static constexpr int kSymbol = 42; // the Windows code page number of symbol fonts

    // The code page of a \fcharset value; documentCodepage for the default charset
    // and for values without one.
    static int CodepageOfCharset(int charset, int documentCodepage);
    static bool IsDoubleByte(int codepage);

    QString Decode(const QByteArray& bytes, int codepage);

    // The text without what a document never holds: controls that would split
    // paragraphs, Qt's frame markers, stray object characters. A vertical tab, the
    // rich-edit line break, becomes U+2028.
    static QString Sanitized(const QString& text);
    // The same, on one line: font names and numbering texts.
    static QString SingleLine(const QString& text);
    // One "code page N is not available; read as Windows-1252" per missing code page.
    const QStringList& Warnings() const { return m_warnings; }

private:
    QStringDecoder* DecoderFor(int codepage);

    std::map<int, std::unique_ptr<QStringDecoder>> m_decoders; // null: not available
    QStringList m_warnings;
};
