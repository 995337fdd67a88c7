/*
 * Holds a rectangle whose width is plainly right minus left, and converts it to and from QRect
 * where Qt needs one. The moving and resizing methods change it in place and check nothing, so
 * deflating too far leaves right below left, which IsRectEmpty reports as empty.
 */
#pragma once

#include <QPoint>
#include <QRect>

// A Windows rectangle: right and bottom are exclusive, so the layout formulas
// carry over unchanged. QRect's right() and bottom() are inclusive.
struct CRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    // Takes right and bottom from the size, not from QRect's inclusive edges: left 10 and width 5
    // give right 15, where r.right() is 14.
    static CRect FromQRect(const QRect& r) { return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsRectEmpty() const { return right <= left || bottom <= top; }
    // Stricter than IsRectEmpty: a rectangle of no size at 5, 5 is empty but not null.
    bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    bool PtInRect(const QPoint& p) const { return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom; }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void InflateRect(int dx, int dy) { left -= dx; right += dx; top -= dy; bottom += dy; }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    QRect ToQRect() const { return QRect(left, top, Width(), Height()); }
    bool operator==(const CRect& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
    bool operator!=(const CRect& o) const { return !(*this == o); }
};
