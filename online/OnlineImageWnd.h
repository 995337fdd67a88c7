#pragma once

#include "platform/Rect.h"
#include "widgets/DibBitmap.h"

#include <QWidget>

// The online library's picture window: one image on white in a black frame,
// shown at its own size (zoom 0.0) or stretched over the window (any other
// zoom). A click and a double-click anywhere on it are reported.
class COnlineImageWnd : public QWidget
{
    Q_OBJECT

public:
    explicit COnlineImageWnd(QWidget* parent);

    // Takes the placeholder's place in the parent; the zoom becomes 0.0.
    void CreateOverControl(const QWidget* placeholder);
    // Loads the image (black not transparent) and keeps the zoom; true when it
    // loaded. The rectangles are not recalculated.
    bool LoadFromFile(const QString& path, double zoom);
    bool LoadFromResource(int id, bool blackTransparent, double zoom);
    void CalcImageRect();
    // At zoom 0.0 the window takes the image's size, keeping the given edges.
    void SizeToImage(bool keepLeft, bool keepTop);

    QSize ImageSize() const { return m_image.GetSize(); }
    double Zoom() const { return m_dZoom; }
    CRect DrawingRect() const { return m_rcDraw; }

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool FitsClient() const;

    CRect m_rcClient;
    CRect m_rcFrame;
    CRect m_rcDraw;
    CDibBitmap m_image;
    double m_dZoom = 0.0;
};
