#pragma once

#include "widgets/BitmapButtonBase.h"

// A skinned push button with a normal, a pressed and a hot image.
class COrv3StageButton : public CBitmapButtonBase
{
    Q_OBJECT

public:
    explicit COrv3StageButton(QWidget* parent = nullptr);

    // Images by resource id; returns whether the hot image loaded.
    bool LoadBitmaps(QWidget* parent, int normalId, int pressedId, int hotId);

protected:
    const CDibBitmap& CurrentImage() const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
