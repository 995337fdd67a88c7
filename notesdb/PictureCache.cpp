/*
 * Answers size and pixel requests for picture files from one hash keyed by path. Size compares the
 * file's stamp and reads the header again on a change; Pixels hands out what is decoded or starts
 * a job in the pool, whose result returns through the event loop to TakeDecoded. The jobs only
 * decode and post, so the hash and the counters need no lock as long as callers stay on the
 * cache's own thread. Keep counts the decoded bytes and evicts down to the budget.
 */
#include "notesdb/PictureCache.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

namespace
{
// Whether Qt's allocation limit lets a picture of that size be decoded.
bool WithinAllocationLimit(const QSize& size)
{
    // Qt gives the limit in megabytes, and 0 turns it off. At 256 it is 268435456 bytes, which a
    // picture of 8192 x 8192 at 4 bytes a pixel just fits.
    const qint64 limit = qint64(QImageReader::allocationLimit()) << 20;
    return limit <= 0 || qint64(size.width()) * size.height() * 4 <= limit;
}

QImage DecodeFile(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    return reader.read();
}
} // namespace

CPictureCache& CPictureCache::Instance()
{
    static CPictureCache cache;
    return cache;
}

CPictureCache::CPictureCache()
{
    // Decoding is background work: it leaves the rest of the machine to the view.
    m_pool.setMaxThreadCount(2);
}

CPictureCache::~CPictureCache()
{
    // The jobs hold this, so they must end before the object goes.
    m_pool.waitForDone();
}

CPictureCache::Stamp CPictureCache::StampOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return Stamp();
    return Stamp{info.size(), info.lastModified()};
}

void CPictureCache::ReadHeader(const QString& path, Entry& entry)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    entry.size = entry.stamp.size > 0 ? reader.size() : QSize();
    entry.failed = entry.stamp.size <= 0 || !reader.canRead();
    if (!entry.failed && !entry.size.isValid())
    {
        // A format whose header tells no size is decoded at once to learn it.
        const QImage pixels = reader.read();
        ++m_nDecodes;
        entry.failed = pixels.isNull();
        entry.size = pixels.size();
        if (!entry.failed)
            Keep(entry, pixels);
    }
    if (!entry.failed && (entry.size.isEmpty() || !WithinAllocationLimit(entry.size)))
        entry.failed = true;
    if (entry.failed)
        entry.size = QSize();
}

QSize CPictureCache::Size(const QString& path)
{
    const Stamp stamp = StampOf(path);
    auto it = m_entries.find(path);
    if (it == m_entries.end() || !(it->stamp == stamp))
    {
        if (it == m_entries.end())
            it = m_entries.insert(path, Entry());
        // The old pixels leave the byte count before the entry is reset. The reset also clears
        // pending, so a decoding of the old file does not hold up one of the new.
        m_nDecodedBytes -= it->pixels.sizeInBytes();
        *it = Entry();
        it->stamp = stamp;
        ReadHeader(path, *it);
    }
    return it->size;
}

QImage CPictureCache::Pixels(const QString& path)
{
    auto it = m_entries.find(path);
    if (it == m_entries.end())
    {
        Size(path);
        it = m_entries.find(path);
    }
    if (it->failed)
        return QImage();
    it->lastUsed = ++m_nTick;
    if (!it->pixels.isNull() || it->pending)
        return it->pixels;
    it->pending = true;
    // The job carries the stamp it was started for, by which TakeDecoded recognises a result for
    // an older state of the file.
    const Stamp stamp = it->stamp;
    m_pool.start(
        [this, path, stamp]
        {
            const QImage pixels = DecodeFile(path);
            QMetaObject::invokeMethod(
                this, [this, path, stamp, pixels] { TakeDecoded(path, stamp, pixels); },
                Qt::QueuedConnection);
        });
    return QImage();
}

void CPictureCache::TakeDecoded(const QString& path, const Stamp& stamp, const QImage& pixels)
{
    ++m_nDecodes;
    auto it = m_entries.find(path);
    // The file changed while it was decoded: the next look at it starts again.
    if (it == m_entries.end() || !(it->stamp == stamp))
        return;
    it->pending = false;
    if (pixels.isNull())
    {
        it->failed = true;
        it->size = QSize();
    }
    else
    {
        it->size = pixels.size();
        Keep(*it, pixels);
    }
    // Emitted last: a slot may call back into the cache, and an insertion there would invalidate
    // the iterator.
    emit pictureDecoded(path, !pixels.isNull());
}

void CPictureCache::Keep(Entry& entry, const QImage& pixels)
{
    m_nDecodedBytes += pixels.sizeInBytes() - entry.pixels.sizeInBytes();
    entry.pixels = pixels;
    entry.lastUsed = ++m_nTick;
    EvictBeyondBudget(&entry);
}

// An evicted entry keeps its size and stamp, and Pixels decodes it again on demand. When no entry
// but keep has pixels left, the total may stay above the budget.
void CPictureCache::EvictBeyondBudget(const Entry* keep)
{
    while (m_nDecodedBytes > m_nBudget)
    {
        Entry* oldest = nullptr;
        for (Entry& e : m_entries)
            if (&e != keep && !e.pixels.isNull() && (!oldest || e.lastUsed < oldest->lastUsed))
                oldest = &e;
        if (!oldest)
            return;
        m_nDecodedBytes -= oldest->pixels.sizeInBytes();
        oldest->pixels = QImage();
    }
}

void CPictureCache::WaitForDecoding()
{
    m_pool.waitForDone();
    // Once the pool is done the results are posted but not yet taken in; this delivers them
    // without returning to the event loop.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void CPictureCache::Clear()
{
    WaitForDecoding();
    m_entries.clear();
    m_nDecodedBytes = 0;
}
