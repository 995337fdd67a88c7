/*
 * Shows one image in a framed window, and wraps that window in a dialog sized to the picture.
 * CalcImageRect derives the client, frame and draw rectangles from the window and image sizes, and
 * paintEvent relies on them, so they must be recomputed after either size changes. The dialog
 * reads the image once to choose its own size, places the picture window with LayOut, and then
 * loads the file into it. Later resizes and the first showing run LayOut again.
 */
#include "widgets/ViewImageWnd.h"

#include "resources/TwResources.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace
{
// The dialog's size when it has no picture to fit.
constexpr QSize kTemplateSize(420, 320);
} // namespace

CViewImageWnd::CViewImageWnd(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ViewImageWnd"));
    // Qt does not erase the background first, so paintEvent has to cover the whole window itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CViewImageWnd::CreateOverControl(QWidget* placeholder, QWidget* parent)
{
    // setParent hides the widget and moves it to the new parent's origin, so the geometry and show
    // must come after it.
    if (parent)
        setParent(parent);
    m_dZoom = 0.0;
    if (placeholder)
        setGeometry(placeholder->geometry());
    show();
    m_rcClient = CRect::FromQRect(rect());
}

bool CViewImageWnd::LoadFromFile(const QString& path, double zoom)
{
    m_dZoom = zoom;
    m_image.Destroy();
    const bool loaded = m_image.LoadFromFile(path, false);
    CalcImageRect();
    return loaded;
}

// The rectangles are not recomputed and no repaint is requested here, unlike in LoadFromFile;
// SizeToImage or CalcImageRect does both afterwards.
bool CViewImageWnd::LoadFromResource(int id, bool blackTransparent, double zoom)
{
    m_dZoom = zoom;
    m_image.Destroy();
    return m_image.LoadFromResource(id, blackTransparent);
}

void CViewImageWnd::CalcImageRect()
{
    m_rcClient = CRect::FromQRect(rect());
    if (m_image.IsValid())
    {
        const QSize size = m_image.GetSize();
        // For an image that fits, m_rcFrame keeps its earlier value; painting reads it only for
        // one that is too large.
        if (size.width() <= m_rcClient.Width() && size.height() <= m_rcClient.Height())
            m_rcDraw = m_rcClient;
        else
        {
            // A negative x means the image is wider than the window. With a client 400 wide and an
            // image of 500 by 200, x is -50 and the frame runs from -50 to 450, so m_rcDraw is
            // limited to the client's left and right edges.
            int x = (m_rcClient.Width() - size.width()) / 2;
            if (x >= 0)
                x += m_rcClient.left;
            const int top = m_rcClient.top - 1;
            m_rcFrame = CRect(x, top, x + size.width(), top + size.height());
            m_rcDraw = m_rcFrame.left >= 0
                           ? m_rcFrame
                           : CRect(m_rcClient.left, m_rcFrame.top, m_rcClient.right, m_rcFrame.bottom);
        }
    }
    update();
}

void CViewImageWnd::SizeToImage(bool keepLeft, bool keepTop)
{
    if (!m_image.IsValid())
        return;
    const QRect now = geometry();
    // With a nonzero zoom the window keeps its size and place. Otherwise the edge not kept moves:
    // a window at 100, 200 wide, with an image 120 wide and keepLeft false goes to x = 180, and
    // its right edge stays at 300.
    const QSize size = m_dZoom == 0.0 ? m_image.GetSize() : now.size();
    const int x = keepLeft ? now.left() : now.left() + now.width() - size.width();
    const int y = keepTop ? now.top() : now.top() + now.height() - size.height();
    setGeometry(x, y, size.width(), size.height());
    // Needed even though resizeEvent does the same, because an unchanged size sends no resize
    // event.
    CalcImageRect();
}

void CViewImageWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    CalcImageRect();
}

void CViewImageWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect client = rect();
    painter.fillRect(client, Qt::white);
    painter.setPen(Qt::black);
    // A one-pixel pen draws the right and bottom sides one pixel beyond the rectangle, hence the
    // -1.
    painter.drawRect(client.adjusted(0, 0, -1, -1));
    if (!m_image.IsValid())
        return;
    const QSize size = m_image.GetSize();
    // The zoom matters only for an image that fits; the branches for larger ones do not look at
    // it.
    if (size.width() <= m_rcClient.Width() && size.height() <= m_rcClient.Height())
        m_image.Draw(painter, m_rcDraw, m_dZoom == 0.0 ? DRAW_CENTERED : DRAW_STRETCHED);
    else if (m_rcFrame.left >= 0)
        // Only the height is too large: the image at its own size, cut at the bottom.
        m_image.Draw(
            painter,
            CRect(m_rcDraw.left, m_rcDraw.top, m_rcDraw.left + size.width(), m_rcDraw.top + size.height()),
            DRAW_STRETCHED);
    else
        m_image.DrawFitted(painter, m_rcFrame, m_rcDraw, 0);
}

void CViewImageWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QWidget::mousePressEvent(event);
}

// The base handler is not called because it forwards to mousePressEvent, which would emit clicked
// a second time.
void CViewImageWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

CViewImageDlg::CViewImageDlg(const QString& imagePath, QWidget* parent)
    : QDialog(parent), m_strImagePath(imagePath)
{
    setWindowTitle(QStringLiteral("View Image"));
    setWindowIcon(QIcon(IconResourcePath(128)));
    resize(kTemplateSize);
    m_stcPlaceholder = new QLabel(this);
    m_stcPlaceholder->setGeometry(10, 10, kTemplateSize.width() - 20, kTemplateSize.height() - 20);
    m_stcPlaceholder->hide();

    m_wndImage = new CViewImageWnd(this);
    m_wndImage->CreateOverControl(m_stcPlaceholder, this);
    connect(m_wndImage, &CViewImageWnd::doubleClicked, this, &QDialog::accept);

    CDibBitmap probe;
    if (probe.LoadFromFile(m_strImagePath, false))
    {
        const QScreen* screen =
            parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
        const QSize available = screen ? screen->geometry().size() : QSize(1280, 1024);
        move(0, 0);
        resize(SizeForImage(probe.GetSize(), available));
        if (screen)
        {
            const QRect area = screen->availableGeometry();
            move(area.center() - rect().center());
        }
    }
    LayOut();
    m_wndImage->LoadFromFile(m_strImagePath);
}

// The 20 and 47 are the margins LayOut leaves around the picture: 10 at each side, 37 above and 10
// below. On a 1280 by 1024 screen an 800 by 600 image gives 820 by 647, and one of 1600 by 1200 is
// limited to 1240 by 957.
QSize CViewImageDlg::SizeForImage(const QSize& image, const QSize& screen)
{
    const int width = image.width() >= screen.width() - 30 ? screen.width() - 40 : image.width() + 20;
    const int height = image.height() >= screen.height() - 57 ? screen.height() - 67 : image.height() + 47;
    return QSize(width, height);
}

void CViewImageDlg::LayOut()
{
    // The margins are measured from the window's outer edges, caption included.
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const int left = outer.left() - inner.left();
    const int top = outer.top() - inner.top();
    const int right = inner.width() + (outer.right() - inner.right());
    const int bottom = inner.height() + (outer.bottom() - inner.bottom());
    // Corners of a QRect are inclusive, so -11 leaves a margin of 10. With a caption 30 high, top
    // is -30 and the picture starts 7 below the client's upper edge.
    m_wndImage->setGeometry(QRect(QPoint(left + 10, top + 37), QPoint(right - 11, bottom - 11)));
    m_stcPlaceholder->setGeometry(0, 0, 0, 0);
    update();
    m_wndImage->CalcImageRect();
}

void CViewImageDlg::resizeEvent(QResizeEvent* event)
{
    // Qt holds back resize events while the dialog is hidden, so the constructor's resize calls do
    // not get here before m_wndImage exists.
    QDialog::resizeEvent(event);
    LayOut();
}

void CViewImageDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Before the window is shown its frame is unknown and frameGeometry equals geometry, so the
    // margins are measured again here.
    LayOut();
}
