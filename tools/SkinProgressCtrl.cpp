/*
 * Draws a progress bar from small pictures cut out of a generated skin. Position changes made with
 * redraw, and a 500 ms timer, lead to RefreshPanes, which compares the layout of the current
 * position with the one last painted and asks for a paint only if they differ. paintEvent then
 * brings m_buffer up to date, wholly when its size changed and otherwise only where the bar's end
 * moved, and copies it to the widget. m_painted must describe what m_buffer holds, because
 * RepaintChanged works from that difference.
 */
#include "tools/SkinProgressCtrl.h"

#include <QImage>
#include <QPainter>
#include <QTimerEvent>

#include <algorithm>
#include <climits>

namespace
{
constexpr int kSkinCells = 9;

// Each value is the index of a slice of the skin, counted from the left, so it must agree with the
// columns BuiltInSkin draws: 21-58 fall in cells 2 to 5. Cell 1 is never drawn and has no name.
enum Cell
{
    LeftBorder = 0,
    BarLeftCap = 2,
    BarCentre = 3,
    BarBody = 4,
    BarRightCap = 5,
    AfterBar = 6,
    Background = 7,
    RightBorder = 8
};

QRgb Grey(int level)
{
    return qRgb(level, level, level);
}

QRgb Mix(QRgb a, QRgb b)
{
    return qRgb((qRed(a) + qRed(b)) / 2, (qGreen(a) + qGreen(b)) / 2, (qBlue(a) + qBlue(b)) / 2);
}

// Rows 1-13 run from dark to light blue, then a shadow and a lighter edge.
QRgb BarColour(int row)
{
    if (row >= 14)
        return Grey(row == 14 ? 92 : 172);
    if (row == 13)
        return qRgb(116, 196, 246);
    // Row 6 gives t = 5 and the colour (75, 136, 216), halfway along the ramp.
    const int t = std::min(row, 11) - 1; // 0 at the top row, 10 from row 11 on
    return qRgb(151 * t / 10, 51 + (222 - 51) * t / 10, 177 + (255 - 177) * t / 10);
}

// Our own skin: 90 x 16, nine cells of 10 pixels. The background cells are
// grey stripes; the bar spans columns 21-58, its corner pixels blended into
// the background so that the caps look rounded.
QImage BuiltInSkin()
{
    static const int kStripes[16] = {189, 189, 195, 205, 205, 213, 213, 221,
                                     221, 228, 237, 237, 242, 237, 237, 228};
    QImage skin(90, 16, QImage::Format_RGB32);
    for (int y = 0; y < skin.height(); ++y)
    {
        for (int x = 0; x < skin.width(); ++x)
            skin.setPixel(x, y, Grey(kStripes[y]));
        // The top row stays background; BarColour expects rows from 1 on.
        if (y == 0)
            continue;
        for (int x = 21; x <= 58; ++x)
        {
            const bool corner = (y == 1 || y == 15) && (x == 21 || x == 58);
            skin.setPixel(x, y, corner ? Mix(BarColour(y), Grey(kStripes[y])) : BarColour(y));
        }
    }
    return skin;
}
} // namespace

CSkinProgressCtrl::CSkinProgressCtrl(QWidget* placeholder, int range)
    : QWidget(placeholder->parentWidget()), m_target(placeholder)
{
    // Every pixel comes from the paint buffer, so nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::WaitCursor);
    setGeometry(TargetRect());
    raise();
    show();
    // Without a skin no timer runs, and paintEvent fills the inside with the window colour.
    if (!BuildSkin())
        return;
    m_upper = range;
    ResetTime(false);
    // Catches a placeholder that moved or changed size while the position stood still.
    m_timerId = startTimer(500);
    RefreshPanes();
}

CSkinProgressCtrl::~CSkinProgressCtrl()
{
    // The placeholder's sunken frame was hidden under the bar.
    if (m_target)
        m_target->update();
}

void CSkinProgressCtrl::SetRange(int range)
{
    m_lower = 0;
    m_upper = range;
    SetPos(m_lower, true);
}

int CSkinProgressCtrl::SetPos(int position, bool redraw)
{
    const int previous = m_position;
    // The lower bound is applied last, so it wins when the upper one lies below it, as after a
    // negative range.
    m_position = std::max(std::min(position, m_upper), m_lower);
    if (redraw)
        RefreshPanes();
    return previous;
}

int CSkinProgressCtrl::StepIt(bool redraw)
{
    // Summed in 64 bits and cut back to int; SetPos then holds the bar at its upper end, with no
    // starting over.
    const qint64 next = qint64(m_position) + m_step;
    return SetPos(int(std::clamp<qint64>(next, INT_MIN, INT_MAX)), redraw);
}

int CSkinProgressCtrl::ResetTime(bool redraw)
{
    return SetPos(m_lower, redraw);
}

void CSkinProgressCtrl::RefreshPanes()
{
    if (!isVisible())
        return;
    const QRect target = TargetRect();
    // A changed geometry repaints everything, so the layout comparison is skipped. Sizes of 2 or
    // less leave no room inside the edge and are ignored.
    if (target != m_applied && target.width() > 2 && target.height() > 2)
    {
        m_applied = target;
        setGeometry(target);
        update();
        return;
    }
    if (!m_hasSkin)
        return;
    const Layout layout = ComputeLayout();
    // Many steps move the end by less than a pixel: with 400 pixels inside and a range of 1000,
    // positions 0, 1 and 2 all put it at 10, and no paint is asked for.
    if (layout.end != m_painted.end || layout.lastCell != m_painted.lastCell)
        update();
}

QRect CSkinProgressCtrl::TargetRect() const
{
    return m_target ? m_target->geometry() : geometry();
}

bool CSkinProgressCtrl::BuildSkin()
{
    // An empty buffer never matches the size to be painted, which forces a full repaint.
    m_buffer = QPixmap();
    // One pixel of sunken edge above and below the cells.
    const int height = TargetRect().height() - 2;
    if (height <= 0)
        return false;
    QImage skin = BuiltInSkin();
    // Only the height is scaled, so the cells keep their width of 10.
    if (skin.height() != height)
        skin = skin.scaled(skin.width(), height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_cellWidth = skin.width() / kSkinCells;
    for (int cell = 0; cell < kSkinCells; ++cell)
        m_cells[cell] = QPixmap::fromImage(skin.copy(cell * m_cellWidth, 0, m_cellWidth, height));
    m_hasSkin = true;
    return true;
}

CSkinProgressCtrl::Layout CSkinProgressCtrl::ComputeLayout() const
{
    const int clientWidth = width() - 2;
    const int w = m_cellWidth;
    Layout layout;
    layout.lastCell = clientWidth - w;
    const qint64 range = qint64(m_upper) - m_lower;
    qint64 end = w;
    // With 400 pixels inside, cells of 10 and a range of 100, position 50 gives 50 * 380 / 100 +
    // 10 = 200. Position 0 gives 10, right beside the left cap, and 100 gives 390, over the right
    // border cell.
    if (range > 0)
        end = (qint64(m_position) - m_lower) * (clientWidth - 2 * w) / range + w;
    // Matters when fewer than two cells fit: at 15 pixels the last cell starts at 5, and so must
    // the end.
    layout.end = int(std::min<qint64>(end, layout.lastCell));
    return layout;
}

void CSkinProgressCtrl::DrawCell(QPainter& painter, int cell, int x) const
{
    painter.drawPixmap(x, 0, m_cells[cell]);
}

// The caps come last: they cover the body and the centre piece where they overlap.
void CSkinProgressCtrl::RepaintAll(QPainter& painter, const Layout& layout) const
{
    const int w = m_cellWidth;
    const int end = layout.end;
    const int last = layout.lastCell;
    // Cells are laid on multiples of the cell width, from right to left. With last 395 and end
    // 200, background goes to 390 down to 210 and body to 200 down to 0.
    int x = last / w * w;
    for (; x > end; x -= w)
        DrawCell(painter, Background, x);
    for (; x >= 0; x -= w)
        DrawCell(painter, BarBody, x);
    DrawCell(painter, BarCentre, end / 2);
    if (end < last - w)
        DrawCell(painter, AfterBar, end + w);
    DrawCell(painter, LeftBorder, 0);
    DrawCell(painter, RightBorder, last);
    DrawCell(painter, BarLeftCap, 0);
    DrawCell(painter, BarRightCap, end);
}

void CSkinProgressCtrl::RepaintChanged(QPainter& painter, const Layout& layout) const
{
    const int w = m_cellWidth;
    const int end = layout.end;
    const int last = layout.lastCell;
    const int old = m_painted.end;
    if (end != old)
    {
        if (end < old)
        {
            // The first cell wipes out the old right cap, which need not lie on the grid; the loop
            // clears the grid cells back to the new end. From 205 to 150 that is 205, then 200
            // down to 160.
            DrawCell(painter, Background, old);
            for (int x = old / w * w; x > end; x -= w)
                DrawCell(painter, Background, x);
        }
        else
        {
            // Body replaces the old cap, then fills the grid up to the new end: from 205 to 232,
            // cells at 205, 210, 220 and 230.
            DrawCell(painter, BarBody, old);
            for (int x = (old / w + 1) * w; x < end; x += w)
                DrawCell(painter, BarBody, x);
        }
        DrawCell(painter, BarCentre, end / 2);
        if (end < last - w)
            DrawCell(painter, AfterBar, end + w);
        // The piece after the bar reaches to end + 2 * w, so this close to the edge it would cover
        // part of the border.
        if (end > last - 2 * w)
            DrawCell(painter, RightBorder, last);
    }
    // The centre piece at end / 2 then overlaps the left cap: with end 14 it starts at 7, inside
    // the cap's 10 pixels. The right cap follows because it must lie on top.
    if (end < 2 * w)
        DrawCell(painter, BarLeftCap, 0);
    if (end != old || end < 2 * w)
        DrawCell(painter, BarRightCap, end);
}

void CSkinProgressCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A one-pixel sunken edge around the cells.
    const QRect edge = rect();
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());

    const QSize client(width() - 2, height() - 2);
    if (client.isEmpty())
        return;
    if (!m_hasSkin)
    {
        painter.fillRect(QRect(QPoint(1, 1), client), palette().color(QPalette::Window));
        return;
    }
    const Layout layout = ComputeLayout();
    {
        const bool full = m_buffer.size() != client;
        if (full)
        {
            m_buffer = QPixmap(client);
            m_buffer.fill(palette().color(QPalette::Window));
        }
        // This painter must be finished before m_buffer is drawn to the widget, which the inner
        // block ensures.
        QPainter cells(&m_buffer);
        if (full)
            RepaintAll(cells, layout);
        else
            RepaintChanged(cells, layout);
    }
    // Recorded only now, since RepaintChanged needs the previous end.
    m_painted = layout;
    painter.drawPixmap(1, 1, m_buffer);
}

void CSkinProgressCtrl::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_timerId)
        RefreshPanes();
    QWidget::timerEvent(event);
}
