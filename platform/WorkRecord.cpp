#include "platform/WorkRecord.h"

#include "platform/AtomicFile.h"
#include "platform/StepHook.h"
#include "platform/WorkFolder.h"

#include <QFile>

#include <unistd.h>

CWorkRecord::CWorkRecord(const QString& kind) : m_strKind(kind) {}

CWorkRecord::~CWorkRecord()
{
    Close();
}

bool CWorkRecord::Add(QByteArrayView entry, QString* error)
{
    if (m_bUnrecorded)
        return true;
    QString reason;
    if (!m_strFailure.isEmpty())
    {
        // What a failed entry left would run into the next one.
        if (error)
            *error = m_strFailure;
        return false;
    }
    if (m_nHandle < 0)
    {
        const QString folder = WorkFolder::Path();
        if (folder.isEmpty())
        {
            m_bUnrecorded = true;
            return true;
        }
        m_nHandle = WorkFolder::CreateLockedFile(folder, m_strKind, m_strPath, reason);
        if (m_nHandle < 0)
        {
            if (error)
                *error = reason;
            return false;
        }
    }
    QByteArray bytes = entry.toByteArray();
    bytes.append('\0');
    // An entry cut short by a full disk lacks its NUL and is left out on
    // reading; what it names is never begun.
    if (!AtomicFile::WriteAll(m_nHandle, bytes, reason))
    {
        m_strFailure = reason;
        if (error)
            *error = m_strFailure;
        return false;
    }
    StepHook::Reached("recorded");
    return true;
}

void CWorkRecord::Close()
{
    if (m_nHandle < 0)
        return;
    // Removed while still held, so no cleaning takes it for stale between.
    QFile::remove(m_strPath);
    close(m_nHandle);
    m_nHandle = -1;
    m_strPath.clear();
    StepHook::Reached("record closed");
}

QList<QByteArray> CWorkRecord::Entries(const QByteArray& bytes)
{
    QList<QByteArray> entries = bytes.split('\0');
    // What follows the last NUL is an entry cut short, or nothing.
    entries.removeLast();
    return entries;
}
