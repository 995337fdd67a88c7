#pragma once

#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <array>

// The skinned bar of CSkinProgressDlg: a child laid exactly over a placeholder
// widget, drawn from the nine cells of a built-in skin into a buffer that each
// step repaints only where the bar's end moved. Internal to the tools library.
class CSkinProgressCtrl : public QWidget
{
    Q_OBJECT

public:
    // Covers placeholder (whose parent becomes this bar's parent) with a bar
    // of range 0..range at position 0.
    CSkinProgressCtrl(QWidget* placeholder, int range);
    ~CSkinProgressCtrl() override;

    // A new range 0..range with the position back at 0, on the same bar.
    void SetRange(int range);
    // Each returns the previous position; positions are clamped to the range.
    int SetPos(int position, bool redraw);
    int StepIt(bool redraw);
    int ResetTime(bool redraw);

    // Follows the placeholder and schedules a repaint when the drawn layout
    // changed. Painting itself waits for the owner to pump events.
    void RefreshPanes();

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    struct Layout
    {
        int end = 0;      // E: the x of the bar's right cap
        int lastCell = 0; // C: the x of the right border cell
    };

    bool BuildSkin();
    Layout ComputeLayout() const;
    QRect TargetRect() const;
    void DrawCell(QPainter& painter, int cell, int x) const;
    void RepaintAll(QPainter& painter, const Layout& layout) const;
    void RepaintChanged(QPainter& painter, const Layout& layout) const;

    QPointer<QWidget> m_target;
    QRect m_applied;
    int m_lower = 0;
    int m_upper = 0;
    int m_step = 1;
    int m_position = 0;
    Layout m_painted;
    int m_cellWidth = 0;
    std::array<QPixmap, 9> m_cells;
    bool m_hasSkin = false;
    QPixmap m_buffer;
    int m_timerId = 0;
};
