#include "mainwnd/CardBodyRenderer.h"

#include "mainwnd/CardBody.h"
#include "notesdb/Note.h"

#include <QPainter>
#include <QTextDocument>
#include <QThread>
#include <QThreadPool>

#include <atomic>

namespace
{
// What a card control was loaded from, kept on the document so that placing
// a card again parses only when the text or the zoom changed.
const char* const kLoadedRtf = "twCardRtf";
const char* const kLoadedZoom = "twCardZoom";
const char* const kLoadedHeight = "twCardHeight";
const char* const kLoadedHits = "twCardHits";
} // namespace

namespace
{
int Measure(int width, const QString& rtf, double zoom)
{
    QTextDocument document;
    CardBody::Load(document, rtf, zoom);
    return CardBody::LayOut(document, width);
}
} // namespace

int CCardBodyRenderer::MeasureTextHeight(int width, const QString& rtf, double zoom)
{
    return Measure(width, rtf, zoom);
}

void CCardBodyRenderer::MeasureTextHeights(int width, double zoom, const QList<QString>& rtfs,
                                           QList<int>& heights)
{
    MeasureInParallel(width, zoom, rtfs, heights, QThread::idealThreadCount());
}

void CCardBodyRenderer::MeasureInParallel(int width, double zoom, const QList<QString>& rtfs,
                                          QList<int>& heights, int threads)
{
    heights = QList<int>(rtfs.size(), 0);
    threads = std::max(1, threads);
    if (rtfs.size() < kParallelBatch || threads == 1)
    {
        for (qsizetype i = 0; i < rtfs.size(); ++i)
            heights[i] = Measure(width, rtfs[i], zoom);
        return;
    }
    // Each worker takes the next text until none is left; every text has its
    // own slot, so the workers share nothing else.
    std::atomic<qsizetype> next{0};
    const auto work = [&]
    {
        for (qsizetype i = next++; i < rtfs.size(); i = next++)
            heights[i] = Measure(width, rtfs[i], zoom);
    };
    QThreadPool pool;
    pool.setMaxThreadCount(threads - 1);
    for (int t = 0; t < threads - 1; ++t)
        pool.start(work);
    work();
    pool.waitForDone();
}

void CCardBodyRenderer::StreamIn(CNote& note, const CNoteText& rtf, double zoom, int width)
{
    if (!note.m_pCardCtrl)
        note.m_pCardCtrl = new QTextDocument;
    QTextDocument& document = *note.m_pCardCtrl;
    // Hits of a search still to be coloured are coloured in the card's own text.
    const QStringList& hits = note.m_strHighlightRtf.Terms();
    // The text is compared as it is held: each placing of a card in view asks again.
    if (document.property(kLoadedRtf).value<CNoteText>() != rtf ||
        document.property(kLoadedZoom).toDouble() != zoom ||
        document.property(kLoadedHits).toStringList() != hits)
    {
        CardBody::Load(document, rtf.ToString(), zoom, hits);
        document.setProperty(kLoadedRtf, QVariant::fromValue(rtf));
        document.setProperty(kLoadedZoom, zoom);
        document.setProperty(kLoadedHits, hits);
        document.setProperty(kLoadedHeight, CardBody::LayOut(document, width));
    }
    else if (document.textWidth() != qMax(1, width))
        document.setProperty(kLoadedHeight, CardBody::LayOut(document, width));
}

int CCardBodyRenderer::LoadedHeight(const CNote& note) const
{
    return note.m_pCardCtrl ? note.m_pCardCtrl->property(kLoadedHeight).toInt() : -1;
}

void CCardBodyRenderer::Paint(QPainter& painter, const CNote& note, const CRect& textRect,
                              const QColor& background)
{
    if (!note.m_pCardCtrl)
        return;
    painter.fillRect(textRect.ToQRect(), background);
    CardBody::Paint(painter, *note.m_pCardCtrl, QRectF(textRect.ToQRect()));
}
