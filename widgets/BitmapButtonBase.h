#pragma once

#include "widgets/DibBitmap.h"

#include <QAbstractButton>

// What the two skinned buttons share: three images drawn centred with black
// transparent, the hot state that follows the pointer, a tooltip, and sizing
// to the normal image.
class CBitmapButtonBase : public QAbstractButton
{
    Q_OBJECT

public:
    explicit CBitmapButtonBase(QWidget* parent = nullptr);

    // Resizes the button to its normal image, keeping its right edge (else its
    // left) and its bottom edge (else its top) in the parent's coordinates.
    void SizeToBitmap(bool keepRight, bool keepBottom);
    // The tooltip text gets one blank on each side.
    void SetTooltip(const QString& text);
    // Frees the three images and clears the flags and the tooltip.
    void ResetBitmaps();

    bool IsHot() const { return m_bHot; }
    QSize sizeHint() const override;

protected:
    // Frees the images and the flags, stores the parent and loads the three
    // images; the hot
    // image is loaded only when hotId is above 0 or every id is. Returns
    // whether the hot image loaded.
    bool LoadImages(QWidget* parent, int normalId, int secondId, int hotId, bool hotOnlyAboveZero);
    virtual const CDibBitmap& CurrentImage() const = 0;
    // Called when the pointer leaves the button.
    virtual void OnPointerLeft() {}

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    void FreeImages();

    CDibBitmap m_imgNormal;
    CDibBitmap m_imgSecond; // pressed or checked
    CDibBitmap m_imgHot;
    QWidget* m_pParent = nullptr;
    bool m_bHot = false;
    bool m_bFlag = false; // down or checked
    // A hover request is registered; the next one waits until the pointer
    // leaves or a button goes down.
    bool m_bTracking = false;
};
