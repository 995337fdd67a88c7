#pragma once

#include "widgets/BitmapButtonBase.h"

// A skinned button that stays down (checked) from a click until Toggle or
// until the pointer leaves it; used where a button opens a menu.
class COrvCheckBmpBtn : public CBitmapButtonBase
{
    Q_OBJECT

public:
    explicit COrvCheckBmpBtn(QWidget* parent = nullptr);

    // The hot image is loaded only when its id is above 0; returns whether it loaded.
    bool LoadBitmaps(QWidget* parent, int normalId, int checkedId, int hotId);
    bool GetCheck() const { return m_bFlag; }
    // Flips the checked state and clears hot.
    void Toggle();

protected:
    const CDibBitmap& CurrentImage() const override;
    void OnPointerLeft() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
