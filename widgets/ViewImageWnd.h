#pragma once

#include "platform/Rect.h"
#include "widgets/DibBitmap.h"

#include <QDialog>
#include <QWidget>

class QLabel;

// A plain window showing one image on a white, framed background: centred
// when it fits, otherwise at its own size, centred horizontally and cut at
// the bottom. A click and a double-click are reported to its owner.
class CViewImageWnd : public QWidget
{
    Q_OBJECT

public:
    explicit CViewImageWnd(QWidget* parent = nullptr);

    // Takes the placeholder's place in the parent (its rectangle; none
    // without a placeholder) and shows itself; without a parent it stays
    // where it was made.
    void CreateOverControl(QWidget* placeholder, QWidget* parent = nullptr);
    // A file that does not load leaves the window white with its frame.
    bool LoadFromFile(const QString& path, double zoom = 0.0);
    // zoom 0.0 shows the image at its own size, anything else stretches it.
    bool LoadFromResource(int id, bool blackTransparent, double zoom);
    void CalcImageRect();
    // Resizes the window to the image (zoom 0.0), keeping the left (else the
    // right) and the top (else the bottom) edge where they are.
    void SizeToImage(bool keepLeft, bool keepTop);

    const CDibBitmap& Image() const { return m_image; }
    QSize ImageSize() const { return m_image.GetSize(); }
    double Zoom() const { return m_dZoom; }
    const CRect& FrameRect() const { return m_rcFrame; }
    const CRect& DrawRect() const { return m_rcDraw; }

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CRect m_rcClient;
    CRect m_rcFrame;
    CRect m_rcDraw;
    CDibBitmap m_image;
    double m_dZoom = 0.0;
};

// "View Image": one picture, the dialog sized to it within the screen;
// a double-click on the picture closes it.
class CViewImageDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CViewImageDlg(const QString& imagePath, QWidget* parent = nullptr);

    // The dialog's outer size for an image within a screen.
    static QSize SizeForImage(const QSize& image, const QSize& screen);

    CViewImageWnd* ImageWindow() const { return m_wndImage; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void LayOut();

    QString m_strImagePath;
    CViewImageWnd* m_wndImage = nullptr;
    QLabel* m_stcPlaceholder = nullptr; // 1108
};
