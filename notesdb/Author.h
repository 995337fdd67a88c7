#pragma once

#include <QString>

class DatStream;

// One person's name in the author table. Sources refer to authors by id.
class CAuthor
{
public:
    void Clear() { *this = CAuthor(); }

    // Authors are the same person when their ids are equal; names do not count.
    bool operator==(const CAuthor& other) const { return m_nId == other.m_nId; }

    void Write(DatStream* stream) const;
    void Read(DatStream* stream);

    // The three name forms of the citations; each ends without trailing white space.
    QString FormatLastFirst(bool firstAsInitial, bool spaceAfterFirst, bool withMiddleInitial) const;
    QString FormatFirstLast(bool firstAsInitial, bool spaceAfterFirst, bool withMiddleInitial) const;
    QString FormatFirstLastSpaced(bool firstAsInitial, bool spaceAfterFirst, bool withMiddleInitial) const;

    int m_nId = -1;
    QString m_strFirst;
    QString m_strMiddleInitial; // stored without its period
    QString m_strLast;
    QString m_strReserved1; // set by no operation; carried through every copy and file
    QString m_strReserved2;

private:
    // The first name, cut to its initial when asked and a last name exists,
    // followed by "." when it is a single character.
    QString FirstNamePart(bool firstAsInitial) const;
    QString FirstLast(bool firstAsInitial, bool spaceAfterFirst, bool withMiddleInitial,
                      bool alwaysSpace) const;
};
