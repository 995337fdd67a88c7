#pragma once

#include <QByteArray>
#include <cstdio>

// Builds data-file bytes with the C library's own formatting, independent of
// the field encoding under test.
struct FieldBytes
{
    QByteArray b;
    FieldBytes& I(int v)
    {
        char buf[32];
        std::snprintf(buf, sizeof buf, v < 0 ? "%.15d" : "%.16d", v);
        b += buf;
        return *this;
    }
    FieldBytes& D(double v)
    {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%020.9f", v);
        b += buf;
        return *this;
    }
    // A string field; line feeds are stored as CR LF, counted once.
    FieldBytes& S(const QByteArray& text)
    {
        I(int(text.size()));
        b += QByteArray(text).replace("\n", "\r\n");
        return *this;
    }
};

// One note record as a file of the given version holds it: GUID, spell flag
// off, one attachment and two category levels where the version has them.
inline FieldBytes& AppendNoteRecord(FieldBytes& f, double v, int id, int sourceId, const QByteArray& attachedName)
{
    f.I(id).I(sourceId).S("2006-03-15-14-05-09").S("2006-03-16-10-00-00");
    if (v > 0.9500006)
        f.S("{1234ABCD-EF01-ab2c-0102-0A0B0C0D0E0F}");
    f.S("alpha, beta").S("reserved");
    if (v > 1.100005)
        f.I(0); // spell check off
    if (v > 0.9500005)
    {
        f.I(1);
        if (v > 0.9820005)
            f.I(7);
        f.D(1.5).S("Title").S("C:\\Data Files\\Images\\0000004.bmp").S(attachedName);
        if (v > 1.020007)
            f.I(2).I(0);
    }
    f.S("plain\ntext").S("{\\rtf1 x}");
    f.I(2).I(0).S("Biology").S("").I(1).S("Cells").S("Biology");
    return f;
}
