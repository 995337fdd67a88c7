/*
 * Holds a note's text in the narrowest of three forms: ASCII bytes, Windows-1252 bytes or UTF-16.
 * Stored bytes enter through FromStored, which tries ASCII, then UTF-8, then Windows-1252; strings
 * enter through Assign. Either way just one of the two buffers is filled, and equality relies on
 * that single choice of form.
 */
#include "notesdb/NoteText.h"

#include "platform/Codepage.h"

#include <QStringDecoder>

#include <algorithm>

CNoteText CNoteText::FromStored(QByteArrayView bytes, Codepage::StoredText* kind)
{
    Codepage::StoredText ignored;
    Codepage::StoredText& stored = kind ? *kind : ignored;
    stored = Codepage::StoredText::Ascii;
    CNoteText text;
    if (Codepage::IsAscii(bytes))
    {
        text.m_narrow = bytes.toByteArray();
        return text;
    }
    // Stateless makes a sequence cut off at the end count as an error. A lone byte E9 thus fails
    // here and is kept as the Windows-1252 é, while C3 A9 decodes to é, which Assign packs into
    // one byte.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8(bytes);
    if (!utf8.hasError())
    {
        stored = Codepage::StoredText::Utf8;
        text.Assign(decoded);
        return text;
    }
    // Every byte has its character: the bytes are the text.
    text.m_narrow = bytes.toByteArray();
    text.m_form = Form::Cp1252;
    stored = Codepage::StoredText::SingleByte;
    return text;
}

void CNoteText::Assign(const QString& text)
{
    m_narrow.clear();
    m_wide.clear();
    m_form = Form::Ascii;
    QByteArray narrow(text.size(), Qt::Uninitialized);
    char* out = narrow.data();
    const QChar* in = text.constData();
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const char16_t c = in[i].unicode();
        if (c < 0x80)
        {
            out[i] = char(c);
            continue;
        }
        const int byte = Codepage::UnicodeToCp1252(QChar(c));
        if (byte < 0)
        {
            // One character without a byte, such as Ω, makes the whole text wide. m_narrow is
            // still empty, as the bytes so far went to a local array.
            m_wide = text;
            m_form = Form::Wide;
            return;
        }
        out[i] = char(byte);
        m_form = Form::Cp1252;
    }
    m_narrow = narrow;
}

QString CNoteText::ToString() const
{
    switch (m_form)
    {
    case Form::Ascii:
        return QString::fromLatin1(m_narrow);
    case Form::Cp1252:
        return Codepage::DecodeCp1252(m_narrow);
    case Form::Wide:
        break;
    }
    return m_wide;
}

qsizetype CNoteText::IndexOfAscii(char c, qsizetype from) const
{
    // One byte a character makes a byte index a character index, so both forms give the same
    // position.
    return m_form == Form::Wide ? m_wide.indexOf(QLatin1Char(c), from) : m_narrow.indexOf(c, from);
}

bool operator==(const CNoteText& a, const CNoteText& b)
{
    // A text has one form: the narrowest that holds it.
    if (a.m_form != b.m_form)
        return false;
    return a.m_form == CNoteText::Form::Wide ? a.m_wide == b.m_wide : a.m_narrow == b.m_narrow;
}

bool IsStrayControl(QChar c)
{
    // Other_Control also covers DEL and U+0080 to U+009F.
    return c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r';
}

QString WithoutStrayControls(const QString& text)
{
    if (std::none_of(text.cbegin(), text.cend(), IsStrayControl))
        return text;
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (!IsStrayControl(c))
            kept.append(c);
    return kept;
}
