#pragma once

#include "notesdb/Attachment.h"

#include <QList>

class DatStream;

// The attachments of one note, in order.
class CAttachmentList
{
public:
    void Clear() { m_Items.clear(); }
    int GetCount() const { return int(m_Items.size()); }
    CAttachment* GetAt(int index) { return (index >= 0 && index < m_Items.size()) ? &m_Items[index] : nullptr; }
    const CAttachment* GetAt(int index) const
    {
        return (index >= 0 && index < m_Items.size()) ? &m_Items[index] : nullptr;
    }
    void Add(const CAttachment& a) { m_Items.append(a); }

    void Write(DatStream* stream) const;
    void Read(DatStream* stream, double version);

    QList<CAttachment> m_Items;
};
