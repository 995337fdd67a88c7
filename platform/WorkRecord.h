#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// A record in the work folder of what one operation is doing, each entry
// written before the step it names is taken. It goes when the operation ends;
// one that a kill left behind tells the next start what to take back
// (WorkFolder::RemoveStale, WorkFolder::FinishStaleRecords). Held locked
// while the operation lives, so a living operation's record is never stale.
class CWorkRecord
{
public:
    // kind: "claim", "store"; nothing is made before the first entry.
    explicit CWorkRecord(const QString& kind);
    ~CWorkRecord();
    CWorkRecord(const CWorkRecord&) = delete;
    CWorkRecord& operator=(const CWorkRecord&) = delete;

    // Appends an entry (it holds no NUL); false with the reason when it could
    // not be written. Without a usable work folder nothing is kept, and the
    // entry counts as written.
    bool Add(QByteArrayView entry, QString* error = nullptr);
    // The operation ended: the record goes.
    void Close();

    // The entries of a record's bytes; a last one cut short is left out.
    static QList<QByteArray> Entries(const QByteArray& bytes);

private:
    QString m_strKind;
    QString m_strPath;
    QString m_strFailure;
    int m_nHandle = -1;
    bool m_bUnrecorded = false;
};
