#include "notesdb/AttachmentList.h"

#include "notesdb/DatFieldFormat.h"
#include "notesdb/DatStream.h"

void CAttachmentList::Write(DatStream* stream) const
{
    if (!stream)
        return;
    WriteIntField(int(m_Items.size()), stream);
    for (const CAttachment& a : m_Items)
        a.Write(stream);
}

void CAttachmentList::Read(DatStream* stream, double version)
{
    Clear();
    if (!stream)
        return;
    int count = 0;
    ReadCountField(&count, stream);
    for (int i = 0; i < count && !stream->IsDamaged(); ++i)
    {
        CAttachment a;
        a.Read(stream, version);
        m_Items.append(a);
    }
}
