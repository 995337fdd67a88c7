#pragma once

#include "widgets/BitmapImage.h"

#include <QAbstractButton>
#include <QList>
#include <QRect>

// The narrow strip at the left edge of the main window that stands in for the
// hidden side bar; clicking it shows the side bar again. It is drawn from four
// pieces (top cap, centre, bottom cap and a filler stretched between them) in
// a normal, a pressed and a hot look.
class CShowCtrlBarButton : public QAbstractButton
{
    Q_OBJECT

public:
    enum Piece
    {
        PIECE_TOP,
        PIECE_CENTRE,
        PIECE_BOTTOM,
        PIECE_FILLER,
        PIECE_COUNT
    };
    enum Look
    {
        LOOK_NORMAL,
        LOOK_PRESSED,
        LOOK_HOT,
        LOOK_COUNT
    };
    struct Placed
    {
        Piece piece;
        QRect rect;
        bool operator==(const Placed& o) const { return piece == o.piece && rect == o.rect; }
    };

    explicit CShowCtrlBarButton(QWidget* parent = nullptr);
    ~CShowCtrlBarButton() override;

    // Clears the hot, pressed and tracking flags and frees the images; with
    // load, loads them again.
    void LoadBitmaps(bool load);

    // Where the pieces go in a button rectangle, in drawing order. The centre
    // piece is centred; a piece that would come out empty or upside down at
    // small heights is left out.
    static QList<Placed> PlacePieces(const QRect& rect);
    // The look the button has now.
    Look CurrentLook() const;
    bool IsHot() const { return m_bHot; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CBitmapImage m_images[PIECE_COUNT][LOOK_COUNT];
    bool m_bLoaded = false;
    bool m_bHot = false;
    bool m_bPressed = false;
};
