/*
 * Makes random identifiers and their text form, and cuts the extension from a path.
 */
#include "notesdb/Guid.h"

#include <QUuid>

CGuid::CGuid(std::uint32_t data1, std::uint16_t data2, std::uint16_t data3, const std::array<std::uint8_t, 8>& data4)
    : m_data1(data1), m_data2(data2), m_data3(data3), m_data4(data4)
{
}

bool CGuid::IsNull() const
{
    if (m_data1 || m_data2 || m_data3)
        return false;
    for (auto b : m_data4)
        if (b)
            return false;
    return true;
}

QString CGuid::ToString() const
{
    if (IsNull())
        return QString();
    // Pads to the full width, so 0xAB becomes "00AB" as the second group and "00ab" as the third.
    // Stored identifiers are compared as texts, so a change of case or padding here would stop
    // them matching.
    auto hex = [](unsigned v, int width, bool upper) {
        QString s = QString::number(v, 16).rightJustified(width, u'0');
        return upper ? s.toUpper() : s.toLower();
    };
    QString s = u'{' + hex(m_data1, 8, true) + u'-' + hex(m_data2, 4, true) + u'-' + hex(m_data3, 4, false) + u'-';
    s += hex(m_data4[0], 2, true) + hex(m_data4[1], 2, true) + u'-';
    for (int i = 2; i < 8; ++i)
        s += hex(m_data4[i], 2, true);
    return s + u'}';
}

QString CGuid::CreateNew()
{
    *this = CGuid();
    const QUuid u = QUuid::createUuid();
    m_data1 = u.data1;
    m_data2 = u.data2;
    m_data3 = u.data3;
    for (int i = 0; i < 8; ++i)
        m_data4[i] = u.data4[i];
    return ToString();
}

QString GetFileExtension(const QString& path)
{
    // "a.tar.GZ" gives "gz"; a path ending in a dot gives empty text, because mid starts at its
    // end.
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot < 0 ? QString() : path.mid(dot + 1).toLower();
}
