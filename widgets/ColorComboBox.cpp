/*
 * Shows named colours in a combo box, each as a name with a swatch. The list's delegate and the
 * closed box's paintEvent both go through DrawItem, but they place the swatch differently: the
 * list aligns all swatches after the widest name, the closed box puts its swatch just after the
 * current name. An item's row is its colour index, so the items must stay in the order FillColors
 * adds them.
 */
#include "widgets/ColorComboBox.h"

#include "platform/NamedColors.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace
{
class ColorItemDelegate final : public QStyledItemDelegate
{
public:
    // The combo is also the QObject parent and deletes the delegate, since setItemDelegate takes
    // no ownership.
    explicit ColorItemDelegate(CColorComboBox* combo) : QStyledItemDelegate(combo), m_combo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        CColorComboBox::DrawItem(*painter, option.rect, index.data().toString(),
                                 CColorComboBox::ColorFromIndex(index.row()), m_combo->ListSwatchOffset(),
                                 option.state & QStyle::State_Selected, option.palette);
    }

private:
    CColorComboBox* m_combo;
};
} // namespace

CColorComboBox::CColorComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new ColorItemDelegate(this));
}

void CColorComboBox::FillColors(QWidget* owner, int selectedIndex)
{
    m_pOwner = owner;
    // Keeps clearing, filling and selecting from emitting this box's change signals.
    const QSignalBlocker blocker(this);
    clear();
    for (int i = 0; i < NamedColors::Count; ++i)
        addItem(NamedColors::NameAt(i));
    setCurrentIndex(selectedIndex);
}

COLORREF CColorComboBox::ColorFromIndex(int index)
{
    return NamedColors::ColorFromIndex(index);
}

// Compares the local 8-bit bytes as unsigned values, so case counts: "Red" comes before "red".
// When one text begins the other, the shorter comes first.
int CColorComboBox::CompareItem(const QString& a, const QString& b)
{
    const QByteArray x = a.toLocal8Bit(), y = b.toLocal8Bit();
    const int n = std::min(x.size(), y.size());
    for (int i = 0; i < n; ++i)
        if (x[i] != y[i])
            return uchar(x[i]) < uchar(y[i]) ? -1 : 1;
    return x.size() < y.size() ? -1 : x.size() > y.size() ? 1 : 0;
}

int CColorComboBox::ListSwatchOffset() const
{
    // Measures with the list's font, which can differ from that of the box.
    const QFontMetrics metrics(view() ? view()->font() : font());
    int widest = 0;
    for (int i = 0; i < NamedColors::Count; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(NamedColors::NameAt(i)));
    return widest + 5;
}

void CColorComboBox::DrawItem(QPainter& painter, const QRect& rect, const QString& name, COLORREF color,
                              int swatchLeft, bool selected, const QPalette& palette)
{
    painter.save();
    painter.fillRect(rect, selected ? palette.highlight() : palette.base());
    painter.setPen(selected ? palette.highlightedText().color() : palette.text().color());
    painter.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    // GDI rectangle from (left + swatchLeft, top + 1) to (right - 1, bottom - 1), exclusive.
    const QRect swatch(rect.left() + swatchLeft, rect.top() + 1, rect.width() - swatchLeft - 1,
                       rect.height() - 2);
    if (swatch.width() > 0 && swatch.height() > 0)
    {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(ColorFromColorref(color));
        // The 1-pixel outline paints one pixel beyond the given size, hence the -1. A 100 x 16
        // item with swatchLeft 50 gets a swatch covering 49 x 14 pixels.
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

void CColorComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style paints the frame and arrow; the name is left to DrawItem, so text and icon are
    // emptied here.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const int index = currentIndex();
    if (index < 0)
        return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const QString name = itemText(index);
    const int ownWidth = fontMetrics().horizontalAdvance(name);
    DrawItem(painter, field, name, ColorFromIndex(index), ownWidth + 7, hasFocus(), palette());
}
