/*
 * Paints a button from bitmap pieces stacked over the style's native frame. No images exist until
 * a caller runs LoadBitmaps(true); before that paintEvent shows the frame alone. The mouse, enter
 * and leave handlers keep two flags, and CurrentLook combines them with the base class's down
 * state to pick the image column that paintEvent draws.
 */
#include "panels/ShowCtrlBarButton.h"

#include "widgets/DibBitmap.h"

#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace
{
constexpr int kCapHeight = 50;
constexpr int kCentreHeight = 200;

// Bitmap ids by piece, then look (normal, pressed, hot).
constexpr int kBitmaps[CShowCtrlBarButton::PIECE_COUNT][CShowCtrlBarButton::LOOK_COUNT] = {
    {182, 185, 250}, // top cap
    {184, 187, 249}, // centre
    {183, 186, 247}, // bottom cap
    {180, 181, 248}, // filler
};
} // namespace

CShowCtrlBarButton::CShowCtrlBarButton(QWidget* parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("CShowCtrlBarButton"));
    LoadBitmaps(false);
}

CShowCtrlBarButton::~CShowCtrlBarButton()
{
    LoadBitmaps(false);
}

void CShowCtrlBarButton::LoadBitmaps(bool load)
{
    m_bLoaded = load;
    m_bHot = false;
    m_bPressed = false;
    // Released on a reload too, so LoadResource starts from empty images.
    for (auto& piece : m_images)
        for (CBitmapImage& image : piece)
            image.Release();
    if (!load)
        return;
    for (int piece = 0; piece < PIECE_COUNT; ++piece)
        for (int look = 0; look < LOOK_COUNT; ++look)
            m_images[piece][look].LoadResource(kBitmaps[piece][look]);
    update();
}

// At height 600 and top 0 the centre starts at (600 - 200) / 2 = 200: cap 0-49, filler 50-199,
// centre 200-399, filler 400-549, cap 550-599. At height 250 it starts at 25, both fillers get a
// negative height and are dropped, and the centre overlaps the caps; the later piece in the list
// paints over the earlier one.
QList<CShowCtrlBarButton::Placed> CShowCtrlBarButton::PlacePieces(const QRect& rect)
{
    const int l = rect.left(), t = rect.top(), r = rect.left() + rect.width(), b = rect.top() + rect.height();
    // The centre's offset is measured from 0, the top of an owner-drawn button.
    const int c = (rect.height() - kCentreHeight) / 2;
    const Placed all[] = {
        {PIECE_TOP, QRect(QPoint(l, t), QPoint(r - 1, t + kCapHeight - 1))},
        {PIECE_FILLER, QRect(QPoint(l, t + kCapHeight), QPoint(r - 1, c - 1))},
        {PIECE_CENTRE, QRect(QPoint(l, c), QPoint(r - 1, c + kCentreHeight - 1))},
        {PIECE_FILLER, QRect(QPoint(l, c + kCentreHeight), QPoint(r - 1, b - kCapHeight - 1))},
        {PIECE_BOTTOM, QRect(QPoint(l, b - kCapHeight), QPoint(r - 1, b - 1))},
    };
    QList<Placed> placed;
    for (const Placed& p : all)
        if (p.rect.height() > 0 && p.rect.width() > 0)
            placed.append(p);
    return placed;
}

CShowCtrlBarButton::Look CShowCtrlBarButton::CurrentLook() const
{
    if (isDown())
        return LOOK_PRESSED;
    // While the left button is held but dragged off, isDown() is false and m_bPressed still set,
    // which gives the normal look and not the hot one.
    if (m_bHot && !m_bPressed)
        return LOOK_HOT;
    return LOOK_NORMAL;
}

void CShowCtrlBarButton::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QStylePainter painter(this);
    QStyleOptionButton frame;
    frame.initFrom(this);
    frame.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawPrimitive(QStyle::PE_PanelButtonCommand, frame);
    const Look look = CurrentLook();
    for (const Placed& p : PlacePieces(rect()))
    {
        const CBitmapImage& image = m_images[p.piece][look];
        // Draw takes the right and bottom edges as exclusive, hence left plus width, not
        // QRect::right().
        if (image.IsLoaded())
            image.Draw(painter, p.rect.left(), p.rect.top(), p.rect.left() + p.rect.width(),
                       p.rect.top() + p.rect.height(), DRAW_STRETCHED);
    }
}

void CShowCtrlBarButton::enterEvent(QEnterEvent* event)
{
    if (!m_bHot)
    {
        m_bHot = true;
        update();
    }
    QAbstractButton::enterEvent(event);
}

void CShowCtrlBarButton::leaveEvent(QEvent* event)
{
    m_bHot = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CShowCtrlBarButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_bPressed = true;
    QAbstractButton::mousePressEvent(event);
}

void CShowCtrlBarButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        // Cleared before the base class emits clicked, so its slots find IsHot() false. The hot
        // look returns only when the pointer enters again.
        m_bPressed = false;
        m_bHot = false;
    }
    QAbstractButton::mouseReleaseEvent(event);
}
