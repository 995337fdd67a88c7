/*
 * Offers a popup of colours and translates their command numbers into a colour, a name or a bitmap
 * id, all from one table. The constructor adds an action per command with the number as its data,
 * which TrackPopup hands back after the user's choice. A proxy style shared by these menus draws
 * the items; it recognises them by their text, so the action texts and the table names must stay
 * the same.
 */
#include "widgets/ColorMenu.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace
{
struct ColorCommand
{
    const char* name;
    int r, g, b;
    int highlightBitmap;
};

// Commands 32791 to 32806 in order.
const ColorCommand kCommands[16] = {
    {"Black", 0, 0, 0, 355},       {"Maroon", 128, 0, 0, 356},    {"Green", 0, 128, 0, 357},
    {"Olive", 128, 128, 0, 358},   {"Navy", 0, 0, 128, 359},      {"Purple", 128, 0, 128, 360},
    {"Teal", 0, 128, 128, 361},    {"Gray", 128, 128, 128, 362},  {"Silver", 192, 192, 192, 363},
    {"Red", 255, 0, 0, 364},       {"Lime", 0, 255, 0, 365},      {"Yellow", 255, 255, 0, 354},
    {"Blue", 0, 0, 255, 366},      {"Fuchsia", 255, 0, 255, 367}, {"Aqua", 0, 255, 255, 368},
    {"White", 255, 255, 255, 369},
};

// The command's offset is the table index, so the rows must keep the command order: 32800 - 32791
// = 9 gives "Red". Commands outside the range give null, which the callers turn into their own
// defaults.
const ColorCommand* Find(int command)
{
    if (command < CColorMenu::FIRST_COLOR_COMMAND || command > CColorMenu::LAST_COLOR_COMMAND)
        return nullptr;
    return &kCommands[command - CColorMenu::FIRST_COLOR_COMMAND];
}

// The match is exact and case-sensitive. An item whose text differs in any way, for example by an
// added shortcut, falls back to the base style's size and drawing.
const ColorCommand* FindByName(const QString& name)
{
    for (const ColorCommand& c : kCommands)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

// Draws the items: a swatch from 5 to 45 pixels, the name from 50 pixels.
class ColorMenuStyle final : public QProxyStyle
{
public:
    // The 50 pixels added to the text width are the space before the name, where drawControl puts
    // the swatch. Both must change together.
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (type != CT_MenuItem || !item || !FindByName(item->text))
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        const QFontMetrics metrics(item->font);
        return QSize(metrics.horizontalAdvance(item->text) + 50, metrics.height());
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        const ColorCommand* command = item ? FindByName(item->text) : nullptr;
        if (element != CE_MenuItem || !command)
        {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const QRect r = item->rect;
        const bool selected = item->state & State_Selected;
        const QPalette& pal = item->palette;
        painter->save();
        painter->fillRect(r, selected ? pal.highlight() : pal.window());
        if (item->state & State_HasFocus)
        {
            QStyleOptionFocusRect focus;
            // Copies just the base part of the menu option, such as the rectangle, state and
            // palette.
            focus.QStyleOption::operator=(*item);
            proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        }
        const QColor text = selected ? pal.highlightedText().color() : pal.text().color();
        painter->setPen(text);
        painter->setFont(item->font);
        painter->drawText(QRect(r.left() + 50, r.top(), r.width() - 50, r.height()),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item->text);
        painter->setBrush(QColor(command->r, command->g, command->b));
        // The outline adds one pixel to each dimension, hence the -1. In a row 16 pixels high the
        // swatch covers 40 x 12 pixels, 2 clear of the top and bottom.
        painter->drawRect(QRect(r.left() + 5, r.top() + 2, 40 - 1, r.height() - 4 - 1));
        painter->restore();
    }
};

// QWidget::setStyle takes no ownership, so the application object is made the parent and deletes
// the style. The QPointer then turns null, and a later call creates a new style instead of
// returning a dangling pointer.
QStyle* MenuStyle()
{
    static QPointer<ColorMenuStyle> style;
    if (!style)
    {
        style = new ColorMenuStyle;
        style->setParent(qApp);
    }
    return style;
}
} // namespace

CColorMenu::CColorMenu(QWidget* parent) : QMenu(parent)
{
    setStyle(MenuStyle());
    // ActionFor and TrackPopup read the command back from this data.
    for (int command = FIRST_COLOR_COMMAND; command <= LAST_COLOR_COMMAND; ++command)
        addAction(ColorName(command))->setData(command);
}

COLORREF CColorMenu::ColorFromMenuIndex(int command)
{
    if (const ColorCommand* c = Find(command))
        return RGB(c->r, c->g, c->b);
    return ColorrefFromColor(QApplication::palette().color(QPalette::WindowText));
}

QString CColorMenu::ColorName(int command)
{
    const ColorCommand* c = Find(command);
    return c ? QString::fromLatin1(c->name) : QString();
}

int CColorMenu::HighlightBitmapId(int command)
{
    const ColorCommand* c = Find(command);
    return c ? c->highlightBitmap : 0;
}

QAction* CColorMenu::ActionFor(int command) const
{
    for (QAction* action : actions())
        if (action->data().toInt() == command)
            return action;
    return nullptr;
}

// Blocks until the menu closes. A dismissed menu gives 0, which cannot be mistaken for a colour
// because those commands start at 32791.
int CColorMenu::TrackPopup(const QPoint& globalPos)
{
    const QAction* chosen = exec(globalPos);
    return chosen ? chosen->data().toInt() : 0;
}
