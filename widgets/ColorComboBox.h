#pragma once

#include "platform/Colorref.h"

#include <QComboBox>

// The combo box of the 16 named colours (spelt "Grey" here), each item with a
// swatch: the spell-check mark colour of the options.
class CColorComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CColorComboBox(QWidget* parent = nullptr);

    // Empties the box, adds the 16 names in index order and selects one.
    void FillColors(QWidget* owner, int selectedIndex);
    // An index outside 0..15 gives index 9's colour.
    static COLORREF ColorFromIndex(int index);
    // Byte-wise order of two item texts (negative, 0, positive).
    static int CompareItem(const QString& a, const QString& b);

    QWidget* Owner() const { return m_pOwner; }

    // Paints an item: the name 2 pixels inside the left edge, the swatch from
    // swatchLeft to 1 pixel inside the right edge, 1 pixel inside top and bottom.
    static void DrawItem(QPainter& painter, const QRect& rect, const QString& name, COLORREF color,
                         int swatchLeft, bool selected, const QPalette& palette);
    // Where the swatches of the list start: the widest name + 5.
    int ListSwatchOffset() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_pOwner = nullptr;
};
