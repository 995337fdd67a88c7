#pragma once

#include <QString>
#include <QStringList>

class DatStream;

// An ordered list of texts with index access (source fields, category paths,
// the attachment store's deletion queue).
class CTextList
{
public:
    void RemoveAll() { m_texts.clear(); }
    void AddTail(const QString& text) { m_texts.append(text); }
    QString GetAt(int index) const;
    void SetAt(int index, const QString& text);
    int GetCount() const { return int(m_texts.size()); }
    bool IsEmpty() const { return m_texts.isEmpty(); }
    bool operator==(const CTextList& o) const { return m_texts == o.m_texts; }
    bool operator!=(const CTextList& o) const { return !(*this == o); }
    void MergeUnique(const CTextList& other);

    void Write(DatStream* stream) const;
    void Read(DatStream* stream);

    const QStringList& Texts() const { return m_texts; }

private:
    QStringList m_texts;
};
