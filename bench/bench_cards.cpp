// Lays out and paints the cards of 10,000 notes at two widths and scrolls
// through them. Prints the time of a full relayout (texts measured for the
// first time, and again from the height cache) beside parsing and laying out
// the same bodies in plain documents on one thread, and the time per painted
// frame while scrolling (position-only placing plus painting the view).
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "notesdb/CardHeightCache.h"
#include "notesdb/NoteCardStack.h"
#include "notesdb/NoteList.h"
#include "platform/richtext/RtfReader.h"
#include "support/Generator.h"
#include "support/BenchTimer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

namespace
{
// Every note gets a source worth a citation and a category path, as a
// working database has them.
void DressNotes(CNoteList& list)
{
    static const char* const kTitles[] = {"A History of the River Trade", "Cell Membranes and Their Proteins",
                                          "Grammar of the Early Novel", "Quantum Fields for Chemists"};
    for (int i = 0; i < list.GetCount(); ++i)
    {
        CSource& source = list.GetAt(i)->m_Source;
        source.m_nType = SourceBook;
        source.m_nStyle = StyleGenericByTitle;
        source.m_Fields.SetAt(FieldTitle,
                              QString::fromLatin1(kTitles[i % 4]) + QStringLiteral(", Volume %1").arg(i));
        source.m_Fields.SetAt(FieldPublication, QStringLiteral("University Press of the North"));
    }
}

struct FrameTimes
{
    int frames = 0;
    double mean = 0;
    double p50 = 0;
    double p95 = 0;
    double max = 0;
};

// Scrolls from the top to the bottom by the wheel (position-only placing)
// and paints every frame into an image the size of the view.
FrameTimes ScrollThrough(CNotesView& view, int step)
{
    QImage frame(view.size(), QImage::Format_RGB32);
    std::vector<double> times;
    view.ScrollToTop();
    view.m_nWheelStep = step;
    for (;;)
    {
        QElapsedTimer t;
        t.start();
        const int before = view.m_nScrollPos;
        view.OnVScroll(CNotesView::SCROLL_NOTES_STEP_DOWN);
        QPainter painter(&frame);
        view.OnDraw(painter);
        painter.end();
        times.push_back(Ms(t));
        if (view.m_nScrollPos == before)
            break;
    }
    FrameTimes result;
    result.frames = int(times.size());
    for (double v : times)
        result.mean += v;
    result.mean /= std::max<size_t>(1, times.size());
    std::sort(times.begin(), times.end());
    result.p50 = times[times.size() / 2];
    result.p95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    result.max = times.back();
    return result;
}

double RelayoutMs(CNotesView& view)
{
    QElapsedTimer t;
    t.start();
    view.RecalcLayout(false);
    return Ms(t);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const int count = argc > 1 ? std::max(10, std::atoi(argv[1])) : 10000;

    QTemporaryDir dir;
    BenchGenerator::Options options;
    options.notes = count;
    BenchGenerator::WriteDataRoot(dir.path(), options);

    CNotesApp app;
    LoadSkinBitmaps(app.m_SkinBitmaps);
    app.m_CurrentNotes.LoadAllNotes();
    DressNotes(app.m_CurrentNotes);
    std::printf("%d notes, %d skin bitmaps\n\n", app.m_CurrentNotes.GetCount(), int(SKIN_BITMAP_COUNT));

    // The lower bound of measuring: every body parsed and laid out once.
    {
        QElapsedTimer t;
        t.start();
        double sum = 0;
        for (int i = 0; i < app.m_CurrentNotes.GetCount(); ++i)
        {
            QTextDocument document;
            RtfReader::ReadDocument(app.m_CurrentNotes.GetAt(i)->m_strRtf, document);
            document.setTextWidth(900);
            sum += document.size().height();
        }
        std::printf("plain parse + layout of every body, one thread: %9.1f ms\n\n", Ms(t));
        Q_UNUSED(sum);
    }

    CNotesView view;
    std::printf("%-7s %12s %12s %10s %8s %9s %9s %9s %9s\n", "width", "first ms", "cached ms", "total px",
                "frames", "mean ms", "p50 ms", "p95 ms", "max ms");
    for (int width : {1000, 700, 1000})
    {
        view.resize(width + view.m_nScrollBarWidth, 800);
        const double first = RelayoutMs(view);
        const double cached = RelayoutMs(view);
        const FrameTimes frames = ScrollThrough(view, 120);
        std::printf("%-7d %12.1f %12.1f %10d %8d %9.2f %9.2f %9.2f %9.2f\n", width, first, cached,
                    CNoteCardStack::GetTotalHeight(app.m_CurrentNotes), frames.frames, frames.mean,
                    frames.p50, frames.p95, frames.max);
    }

    // Dragging the thumb: placing only, redrawn every 20 pixels or more.
    {
        view.ScrollToTop();
        QImage frame(view.size(), QImage::Format_RGB32);
        QElapsedTimer t;
        t.start();
        int frames = 0;
        for (int pos = 0; pos <= view.MaxScrollPos(); pos += 997)
        {
            view.OnVScroll(CNotesView::SB_THUMBTRACK, pos);
            QPainter painter(&frame);
            view.OnDraw(painter);
            ++frames;
        }
        std::printf("\nthumb dragged to %d places: %.2f ms a frame\n", frames, Ms(t) / std::max(1, frames));
    }
    return 0;
}
