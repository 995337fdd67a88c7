#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A data file as the Windows runtime's text-mode streams saw it: every LF
// written is stored as CR LF and every CR LF read comes back as LF; all counts
// are of characters after that translation. 0x1A is an ordinary byte.
//
// Reading loads the file whole. A read that runs past the end, or a field no
// writer produces, marks the stream damaged: what follows may be misread, so a
// file read from it must not be written back. Writing collects the bytes and
// Commit() puts them in place atomically, so a failed write never damages the
// old file.
class DatStream
{
public:
    DatStream() = default;
    DatStream(const DatStream&) = delete;
    DatStream& operator=(const DatStream&) = delete;

    bool OpenRead(const QString& path);
    void OpenWrite(const QString& path);
    // Reads from bytes in memory (tests, archives already extracted).
    void OpenBytes(const QByteArray& bytes);

    bool IsReading() const { return m_reading; }
    bool AtEnd() const { return m_pos >= m_data.size(); }
    bool IsDamaged() const { return m_damaged; }
    void MarkDamaged() { m_damaged = true; }
    // A text longer than a field may hold was read whole and kept cut: the
    // records stay in step, but the file was not read whole.
    void MarkCut() { ++m_cutFields; }
    int CutFields() const { return m_cutFields; }

    // Up to maxChars characters, stopping after an LF (like fgets).
    QByteArray ReadLine(qsizetype maxChars);
    // Exactly count characters unless the file ends first.
    QByteArray ReadChars(qsizetype count);
    // As ReadLine and ReadChars, but the view stays valid only until the next
    // read: it points into the file's bytes wherever no translation is needed.
    QByteArrayView ReadLineView(qsizetype maxChars);
    QByteArrayView ReadCharsView(qsizetype count);
    // Consumes count characters without keeping them.
    void SkipChars(qint64 count);

    void Write(const QByteArray& chars);
    void Write(const char* chars, qsizetype length);

    // A field that cannot be stored (a text beyond the field limit): Commit()
    // then writes nothing.
    void RefuseWrite(const QString& reason);
    bool IsRefused() const { return !m_refusal.isEmpty(); }
    // Writes the collected bytes to the path atomically; false on any failure,
    // with the reason in error.
    bool Commit(QString* error = nullptr);
    // The bytes as stored on disk (after LF translation).
    const QByteArray& StoredBytes() const { return m_data; }

private:
    // Next character after translation, or -1 at the end.
    int NextChar();

    QString m_path;
    QByteArray m_data;
    QByteArray m_scratch;
    qsizetype m_pos = 0;
    bool m_reading = false;
    bool m_damaged = false;
    int m_cutFields = 0;
    QString m_refusal;
};
