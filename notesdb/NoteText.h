#pragma once

#include "platform/Codepage.h"

#include <QByteArray>
#include <QString>

// A note's text, kept with one byte a character whenever every character has
// a Windows-1252 byte (nearly every note) and as it is otherwise: the notes in
// view cost about their size on disk. A file's ASCII or Windows-1252 bytes are
// kept as they are read, with no conversion.
class CNoteText
{
public:
    CNoteText() = default;
    CNoteText(const QString& text) { Assign(text); }
    CNoteText& operator=(const QString& text)
    {
        Assign(text);
        return *this;
    }
    // A stored field's bytes: ASCII or Windows-1252 kept, UTF-8 decoded;
    // kind, when given, says which they were.
    static CNoteText FromStored(QByteArrayView bytes, Codepage::StoredText* kind = nullptr);

    QString ToString() const;
    operator QString() const { return ToString(); }

    bool isEmpty() const { return m_form == Form::Wide ? m_wide.isEmpty() : m_narrow.isEmpty(); }
    qsizetype size() const { return m_form == Form::Wide ? m_wide.size() : m_narrow.size(); }
    void clear() { *this = CNoteText(); }
    // Where an ASCII character is next found from the position; -1 when not.
    qsizetype IndexOfAscii(char c, qsizetype from = 0) const;
    // Kept with one byte a character.
    bool IsNarrow() const { return m_form != Form::Wide; }
    // The bytes of a text that is all ASCII, as held; null for any other.
    QByteArray AsciiBytes() const { return m_form == Form::Ascii ? m_narrow : QByteArray(); }

    friend bool operator==(const CNoteText& a, const CNoteText& b);
    friend bool operator!=(const CNoteText& a, const CNoteText& b) { return !(a == b); }
    friend bool operator==(const CNoteText& a, const QString& b) { return a.ToString() == b; }
    friend bool operator!=(const CNoteText& a, const QString& b) { return !(a == b); }
    friend bool operator==(const QString& a, const CNoteText& b) { return b == a; }
    friend bool operator!=(const QString& a, const CNoteText& b) { return !(b == a); }

private:
    void Assign(const QString& text);

    enum class Form : unsigned char
    {
        Ascii,
        Cp1252,
        Wide
    };
    QByteArray m_narrow;
    QString m_wide;
    Form m_form = Form::Ascii;
};

// Control characters other than tabs and line ends, which a note's text never
// holds: a NUL or another byte of a binary selection in the stored plain text
// hides the words after it from search.
bool IsStrayControl(QChar c);
// The text without its stray control characters.
QString WithoutStrayControls(const QString& text);
