// The note-card view over 1,000, 10,000 and 100,000 notes (every note with a
// source and categories): the first layout, a width change until the first
// correct frame, a card click with its frame, and scroll frames (wheel steps
// at the top and in the middle of the list, thumb drags), each painted into
// an image the size of the view. The verdicts compare the width change with
// 50 ms, the scroll frames at the largest size with 8 ms, and clicks and
// frames at the largest size with the same at the smallest. The smallest size
// runs once more with a picture in every card, beside the text-only cards.
//
// Then, over notes as a working notebook has them (lists and formatting in a
// quarter of the paragraphs): the CPU time of a width change until the view
// is quiet against the same change over only the cards in view and a screen
// around them plus estimating every card, and a scroll from the top to the
// bottom that checks every card shows once and in order and that the card
// under the pointer moves by the scroll step and nothing else.
//
//   bench_cards [notes...] [--rich 30000]   (default 1000 10000 100000)
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "notesdb/AttachmentList.h"
#include "notesdb/NoteCardStack.h"
#include "notesdb/NoteList.h"
#include "notesdb/PictureCache.h"
#include "support/BenchArgs.h"
#include "support/BenchTimer.h"
#include "support/Generator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <clocale>
#include <cstdio>
#include <sys/resource.h>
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

// Every note gets one stored picture, 40 different ones in turn, as a
// database of scanned pages has them.
bool AttachPictures(CNoteList& list)
{
    const QString store = CAttachmentList::StoreFolder();
    if (!QDir().mkpath(store))
        return false;
    constexpr int kPictures = 40;
    for (int i = 1; i <= kPictures; ++i)
    {
        QImage picture(480, 320, QImage::Format_RGB32);
        picture.fill(QColor::fromHsv((i * 9) % 360, 120, 220));
        QPainter painter(&picture);
        painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("page %1").arg(i));
        painter.end();
        if (!picture.save(store + QStringLiteral("%1.bmp").arg(i, 7, 10, QLatin1Char('0'))))
            return false;
    }
    for (int i = 0; i < list.GetCount(); ++i)
    {
        CAttachment a;
        a.m_strAttachedFileName = a.m_strTitle = QStringLiteral("page%1.jpg").arg(i);
        a.m_strStoredFileName = QStringLiteral("%1.bmp").arg(i % kPictures + 1, 7, 10, QLatin1Char('0'));
        a.SetType(-1);
        list.GetAt(i)->m_Attachments.Add(a);
    }
    list.ReloadImages();
    // Decoded once up front, as a card in view has them after its first frame.
    for (int i = 1; i <= kPictures; ++i)
        CPictureCache::Instance().Pixels(store + QStringLiteral("%1.bmp").arg(i, 7, 10, QLatin1Char('0')));
    CPictureCache::Instance().WaitForDecoding();
    return true;
}

// User and system time of every thread of this process so far.
double CpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Runs events until the view has nothing more to measure.
void Settle(const CNotesView& view)
{
    while (view.IsRefiningHeights())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
}

struct Times
{
    double p50 = 0, p95 = 0, max = 0;
};

Times Summary(std::vector<double> times)
{
    Times t;
    if (times.empty())
        return t;
    std::sort(times.begin(), times.end());
    t.p50 = times[times.size() / 2];
    t.p95 = times[std::min(times.size() - 1, times.size() * 95 / 100)];
    t.max = times.back();
    return t;
}

void Paint(CNotesView& view, QImage& frame)
{
    QPainter painter(&frame);
    view.OnDraw(painter);
}

// A wheel step down and its frame, count times.
void WheelFrames(CNotesView& view, QImage& frame, int count, std::vector<double>& times)
{
    view.m_nWheelStep = 60;
    for (int i = 0; i < count; ++i)
    {
        QElapsedTimer t;
        t.start();
        view.OnVScroll(CNotesView::SCROLL_NOTES_STEP_DOWN);
        Paint(view, frame);
        times.push_back(Ms(t));
    }
}

struct Row
{
    int notes = 0;
    double firstLayout = 0, widthChange = 0, widthBack = 0;
    Times click, scroll, thumb;
};

Row Measure(CNotesView& view)
{
    Row row;
    row.notes = theApp->m_CurrentNotes.GetCount();
    view.resize(1000 + view.m_nScrollBarWidth, 800);
    QImage frame(view.size(), QImage::Format_RGB32);
    QElapsedTimer t;
    t.start();
    view.RecalcLayout(false);
    Paint(view, frame);
    row.firstLayout = Ms(t);

    // A narrower window: every card in view is laid out anew at once.
    view.resize(700 + view.m_nScrollBarWidth, 800);
    t.restart();
    view.RecalcLayout(false);
    Paint(view, frame);
    row.widthChange = Ms(t);
    view.resize(1000 + view.m_nScrollBarWidth, 800);
    t.restart();
    view.RecalcLayout(false);
    Paint(view, frame);
    row.widthBack = Ms(t);

    // Clicks on the cards in view, one after the other.
    std::vector<double> clicks;
    for (int i = 0; i < 60; ++i)
    {
        const QPoint at(50, 40 + (i * 97) % 700);
        t.restart();
        view.OnLButtonDown(at);
        Paint(view, frame);
        clicks.push_back(Ms(t));
    }
    row.click = Summary(clicks);

    // Wheel frames at the top, then from the middle of the list on.
    std::vector<double> frames;
    view.ScrollToTop();
    WheelFrames(view, frame, 300, frames);
    view.OnVScroll(CNotesView::SB_THUMBTRACK, view.MaxScrollPos() / 2);
    view.OnVScroll(CNotesView::SB_THUMBPOSITION);
    WheelFrames(view, frame, 300, frames);
    row.scroll = Summary(frames);

    // The thumb dragged over the whole list in 200 steps.
    std::vector<double> thumb;
    view.ScrollToTop();
    for (int step = 1; step <= 200; ++step)
    {
        t.restart();
        view.OnVScroll(CNotesView::SB_THUMBTRACK, int(qint64(view.MaxScrollPos()) * step / 200));
        Paint(view, frame);
        thumb.push_back(Ms(t));
    }
    row.thumb = Summary(thumb);
    return row;
}

struct RichRow
{
    int notes = 0, medianChars = 0;
    double widthCpu = 0, nearCpu = 0, estimateCpu = 0;
    int nearCards = 0;
    qint64 estimatedTotal = 0;
    int shown = 0, steps = 0, skipped = 0, disorder = 0, jumps = 0;
};

// The CPU time of a width change of the view until it is quiet.
double WidthChangeCpu(CNotesView& view, int width)
{
    QImage frame(width + view.m_nScrollBarWidth, 800, QImage::Format_RGB32);
    const double start = CpuMs();
    view.resize(frame.size());
    view.RecalcLayout(false);
    Paint(view, frame);
    Settle(view);
    return CpuMs() - start;
}

// The widths the view is narrowed to in turn, each new to the height cache.
constexpr int kNarrowWidths[] = {700, 690, 680, 670, 660};

// The median CPU time of narrowing the view to each of those widths.
double MedianWidthChangeCpu(CNotesView& view)
{
    std::vector<double> times;
    for (int width : kNarrowWidths)
        times.push_back(WidthChangeCpu(view, width));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The card's top in view coordinates, placed or not.
int TopOf(CNotesView& view, int index)
{
    return CNoteCardStack::CardRect(theApp->m_CurrentNotes, index, view.m_nScrollPos, view.MakeCardContext())
        .top;
}

// Scrolls from the top to the bottom in steps of half a page, events run
// between the steps as a user's pauses give them.
void ScrollThrough(CNotesView& view, RichRow& row)
{
    CNoteList& list = theApp->m_CurrentNotes;
    const CCardStackHeights& heights = list.CardHeights();
    const int step = view.m_rcList.Height() / 2;
    const QPoint pointer(50, view.m_rcList.Height() / 2);
    view.ScrollToTop();
    Settle(view);
    int lastFirst = 0, lastEnd = 0;
    for (int guard = 0; guard < 10 * list.GetCount(); ++guard)
    {
        int under = -1;
        for (int i = heights.m_nPlacedFirst; i < heights.m_nPlacedEnd && under < 0; ++i)
            if (list.GetAt(i)->m_rcCard.PtInRect(pointer))
                under = i;
        const int before = under >= 0 ? TopOf(view, under) : 0;
        const int position = view.m_nScrollPos;
        view.OnVScroll(CNotesView::SCROLL_NOTES_BY, step);
        Settle(view);
        ++row.steps;
        const bool atEnd = view.m_nScrollPos == view.MaxScrollPos();
        // The card under the pointer moved by the step, unless the end stopped the scroll.
        if (under >= 0 && !(atEnd && view.m_nScrollPos - position < step) &&
            TopOf(view, under) != before - step)
            ++row.jumps;
        const int first = heights.m_nPlacedFirst, end = heights.m_nPlacedEnd;
        if (first > lastEnd)
            row.skipped += first - lastEnd;
        if (first < lastFirst)
            ++row.disorder;
        for (int i = first; i + 1 < end; ++i)
            if (list.GetAt(i + 1)->m_rcCard.top != list.GetAt(i)->m_rcCard.top + list.GetAt(i)->m_nCardHeight)
                ++row.disorder;
        row.shown = std::max(row.shown, end);
        lastFirst = first;
        lastEnd = end;
        if (atEnd && end == list.GetCount())
            break;
    }
}

RichRow MeasureRich(int count)
{
    RichRow row;
    QTemporaryDir dir;
    BenchGenerator::Options options;
    options.notes = count;
    options.rich = true;
    BenchGenerator::WriteDataRoot(dir.path(), options);
    std::vector<int> lengths;
    CNotesApp app;
    LoadSkinBitmaps(app.m_SkinBitmaps);
    app.m_CurrentNotes.LoadAllNotes();
    DressNotes(app.m_CurrentNotes);
    row.notes = app.m_CurrentNotes.GetCount();
    for (int i = 0; i < row.notes; ++i)
        lengths.push_back(int(app.m_CurrentNotes.GetAt(i)->m_strPlainText.size()));
    std::sort(lengths.begin(), lengths.end());
    row.medianChars = lengths.empty() ? 0 : lengths[lengths.size() / 2];

    CNoteList near;
    {
        CNotesView view;
        WidthChangeCpu(view, 1000);
        view.OnVScroll(CNotesView::SB_THUMBTRACK, view.MaxScrollPos() / 2);
        view.OnVScroll(CNotesView::SB_THUMBPOSITION);
        Settle(view);
        row.widthCpu = MedianWidthChangeCpu(view);
        // The cards in view and a screen above and below: what may be measured.
        const int screen = view.m_rcList.Height();
        for (int i = 0; i < row.notes; ++i)
        {
            const int top = TopOf(view, i);
            if (top > 2 * screen)
                break;
            if (top + app.m_CurrentNotes.CardHeights().HeightAt(i) >= -screen)
                near.AddNote(*app.m_CurrentNotes.GetAt(i));
        }
        row.nearCards = near.GetCount();

        // Estimating every card at a new width, as a width change must, with
        // the cards as they stood for it (most never laid out).
        const CardContext context = view.MakeCardContext();
        std::vector<double> times;
        for (int width : kNarrowWidths)
        {
            const CRect visible(0, 0, width, 800);
            qint64 sum = 0;
            const double start = CpuMs();
            for (int i = 0; i < row.notes; ++i)
                sum += CNoteCardStack::EstimateCardHeight(*app.m_CurrentNotes.GetAt(i), visible, context);
            times.push_back(CpuMs() - start);
            row.estimatedTotal = sum;
        }
        std::sort(times.begin(), times.end());
        row.estimateCpu = times[times.size() / 2];

        ScrollThrough(view, row);
    }
    app.m_CurrentNotes.Clear();
    app.m_CurrentNotes = near;
    {
        CNotesView view;
        WidthChangeCpu(view, 1000);
        row.nearCpu = MedianWidthChangeCpu(view);
    }
    app.m_CurrentNotes.Clear();
    return row;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication qapp(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    const QStringList arguments = QCoreApplication::arguments();
    const int richNotes = BenchArgs::Count(arguments, QStringLiteral("rich"), 30000);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
    {
        if (qstrcmp(argv[i], "--rich") == 0)
            ++i;
        else
            sizes.push_back(std::max(10, std::atoi(argv[i])));
    }
    if (sizes.empty())
        sizes = {1000, 10000, 100000};

    std::vector<Row> rows;
    Row pictures;
    int decodes = 0;
    for (int count : sizes)
    {
        QTemporaryDir dir;
        BenchGenerator::Options options;
        options.notes = count;
        BenchGenerator::WriteDataRoot(dir.path(), options);
        CNotesApp app;
        LoadSkinBitmaps(app.m_SkinBitmaps);
        app.m_CurrentNotes.LoadAllNotes();
        DressNotes(app.m_CurrentNotes);
        {
            CNotesView view;
            rows.push_back(Measure(view));
        }
        if (count == sizes.front())
        {
            CPictureCache::Instance().Clear();
            const int before = CPictureCache::Instance().DecodeCount();
            if (!AttachPictures(app.m_CurrentNotes))
            {
                std::fprintf(stderr, "the pictures could not be written\n");
                return 1;
            }
            CNotesView view;
            pictures = Measure(view);
            CPictureCache::Instance().WaitForDecoding();
            decodes = CPictureCache::Instance().DecodeCount() - before;
        }
        // The cards' parsed texts go with the view, before the notes.
        app.m_CurrentNotes.Clear();
        CPictureCache::Instance().Clear();
    }

    std::printf("%8s %10s %10s %10s | %8s %8s %8s | %8s %8s %8s | %8s %8s\n", "notes", "layout ms",
                "width ms", "back ms", "click50", "click95", "clickmx", "frame50", "frame95", "framemx",
                "thumb50", "thumb95");
    for (const Row& r : rows)
        std::printf("%8d %10.1f %10.1f %10.1f | %8.2f %8.2f %8.2f | %8.2f %8.2f %8.2f | %8.2f %8.2f\n",
                    r.notes, r.firstLayout, r.widthChange, r.widthBack, r.click.p50, r.click.p95, r.click.max,
                    r.scroll.p50, r.scroll.p95, r.scroll.max, r.thumb.p50, r.thumb.p95);

    const Row& r = pictures;
    std::printf("%7d+ %10.1f %10.1f %10.1f | %8.2f %8.2f %8.2f | %8.2f %8.2f %8.2f | %8.2f %8.2f\n", r.notes,
                r.firstLayout, r.widthChange, r.widthBack, r.click.p50, r.click.p95, r.click.max,
                r.scroll.p50, r.scroll.p95, r.scroll.max, r.thumb.p50, r.thumb.p95);
    std::printf("(+: one picture in every card; %d pictures decoded for all its frames, 40 files)\n",
                decodes);

    const auto verdict = [](bool holds) { return holds ? "holds" : "MISSED"; };
    std::printf("\n");
    for (const Row& r : rows)
        if (r.notes == 10000)
            std::printf("width change at 10,000 cards, first correct frame: %.1f ms (bound 50 ms) %s\n",
                        r.widthChange, verdict(r.widthChange <= 50));
    const Row& small = rows.front();
    const Row& large = rows.back();
    if (rows.size() > 1)
    {
        // "The same" allows for the noise of a shared machine: 1.5 times, or half a millisecond.
        const auto same = [](double big, double little)
        { return big <= std::max(1.5 * little, little + 0.5); };
        std::printf("click at %d / at %d (median): %.2f / %.2f ms (bound: the same) %s\n", large.notes,
                    small.notes, large.click.p50, small.click.p50,
                    verdict(same(large.click.p50, small.click.p50)));
        std::printf("scroll frame at %d / at %d (median): %.2f / %.2f ms (bound: the same) %s\n", large.notes,
                    small.notes, large.scroll.p50, small.scroll.p50,
                    verdict(same(large.scroll.p50, small.scroll.p50)));
    }
    std::printf("scroll frames at %d, 95th percentile: %.2f ms (bound 8 ms) %s\n", large.notes,
                large.scroll.p95, verdict(large.scroll.p95 <= 8));
    std::fflush(stdout);

    const RichRow rich = MeasureRich(richNotes);
    std::printf("\n%d notes like a working notebook's (median %d characters, estimated %lld px high):\n",
                rich.notes, rich.medianChars, rich.estimatedTotal);
    // The allowance for the noise of a shared machine, as for clicks and frames.
    const double bound = 1.5 * (rich.nearCpu + rich.estimateCpu);
    std::printf("width change until quiet (median of 5): %.1f ms CPU; the same over only the %d cards in view "
                "and a screen around them %.1f ms + estimating every card %.1f ms (bound 1.5x their sum, %.1f ms) "
                "%s\n",
                rich.widthCpu, rich.nearCards, rich.nearCpu, rich.estimateCpu, bound,
                verdict(rich.widthCpu <= bound));
    std::printf("scroll from top to bottom in %d steps of half a page: %d of %d cards shown, %d skipped, "
                "%d out of order, %d jumps of the card under the pointer (bound: all, 0, 0, 0) %s\n",
                rich.steps, rich.shown, rich.notes, rich.skipped, rich.disorder, rich.jumps,
                verdict(rich.shown == rich.notes && rich.skipped == 0 && rich.disorder == 0 && rich.jumps == 0));
    return 0;
}
