#pragma once

#include <QString>

// A bibliographic source. Notes embed a copy; the source list holds the master.
class CSource
{
public:
    void Clear() { *this = CSource(); }

    int m_nId = -1; // -1: new or none
};
