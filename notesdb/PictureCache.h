#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QThreadPool>

// The pictures the cards show, by file. A picture's size comes from its
// file's header; its pixels are decoded on a worker thread when a card in
// view first asks for them. Both are kept until the file changes, the pixels
// within a memory budget that lets the least recently drawn go first.
// Decoding keeps Qt's allocation limit: a picture too large for it, or one
// that does not decode, counts as failed and is never tried again unchanged.
class CPictureCache : public QObject
{
    Q_OBJECT

public:
    // The one cache of the program; lives on the user-interface thread.
    static CPictureCache& Instance();

    CPictureCache();
    ~CPictureCache() override;

    // The picture's size, the file's header read again when the file changed
    // since; invalid when the file is missing or does not decode.
    QSize Size(const QString& path);
    // The pixels when they are decoded; otherwise a null image, and a
    // decoding starts that ends in pictureDecoded. Does not look at the file.
    QImage Pixels(const QString& path);
    // Waits for the decodings under way and takes their results in.
    void WaitForDecoding();
    void Clear();

    // Bytes of decoded pixels kept at most (the picture drawn last is always kept).
    void SetBudget(qint64 bytes) { m_nBudget = bytes; }
    qint64 DecodedBytes() const { return m_nDecodedBytes; }
    // How many pictures were decoded since the start (benchmarks, tests).
    int DecodeCount() const { return m_nDecodes; }

signals:
    // A decoding ended; false when the picture turned out not to decode, so
    // a card that showed room for it changes its height.
    void pictureDecoded(const QString& path, bool ok);

private:
    struct Stamp
    {
        qint64 size = -1;
        QDateTime modified;
        bool operator==(const Stamp&) const = default;
    };
    struct Entry
    {
        Stamp stamp;
        QSize size;
        bool failed = false;
        bool pending = false;
        QImage pixels;
        quint64 lastUsed = 0;
    };
    static Stamp StampOf(const QString& path);
    void ReadHeader(const QString& path, Entry& entry);
    void TakeDecoded(const QString& path, const Stamp& stamp, const QImage& pixels);
    void Keep(Entry& entry, const QImage& pixels);
    void EvictBeyondBudget(const Entry* keep);

    QHash<QString, Entry> m_entries;
    QThreadPool m_pool;
    qint64 m_nBudget = qint64(256) << 20;
    qint64 m_nDecodedBytes = 0;
    quint64 m_nTick = 0;
    int m_nDecodes = 0;
};
