/*
 * Shows a picture in a frameless modal dialog that closes by itself. exec() loads the picture and
 * starts a first timer before the modal loop runs; when it fires, timerEvent starts a second one
 * for the display time, whose end closes the dialog unless a click came first. The window takes
 * its size from the picture, so OnInitDialog loads first, then sizes, then centres.
 */
#include "online/SplashScreenDlg.h"

#include "online/OrvOnline.h"
#include "platform/AppPaths.h"
#include "widgets/ViewImageWnd.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimerEvent>

namespace
{
constexpr int kBuiltInSplash = 4002;
} // namespace

CSplashScreenDlg::CSplashScreenDlg(QWidget* parent, const QString& programFolder, int displayTime)
    : QDialog(parent), m_strProgramFolder(programFolder), m_nDisplayTime(displayTime)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(320, 200);
    m_stcPicture = new QLabel(this);
    m_stcPicture->setGeometry(0, 0, 320, 200);
    m_wndPicture = new CViewImageWnd(this);
    // accept() is overridden to do nothing, so closing goes through done().
    connect(m_wndPicture, &CViewImageWnd::clicked, this, [this] { done(QDialog::Accepted); });
}

int CSplashScreenDlg::exec()
{
    OnInitDialog();
    return QDialog::exec();
}

void CSplashScreenDlg::OnInitDialog()
{
    const QString path = AppPaths::JoinPath(m_strProgramFolder, QStringLiteral("Data Files/Splash.bmp"));
    m_wndPicture->CreateOverControl(m_stcPicture);
    if (!m_wndPicture->LoadFromFile(path, 0.0))
        m_wndPicture->LoadFromResource(kBuiltInSplash, false, 0.0);

    int firstDelay = 500;
    const QSize size = m_wndPicture->ImageSize();
    // Without a picture both delays become 0, and the dialog closes as soon as the event loop has
    // handled the two timers.
    if (size.width() < 1 || size.height() < 1)
    {
        m_nDisplayTime = 0;
        firstDelay = 0;
    }
    else
    {
        setFixedSize(size);
        m_wndPicture->setGeometry(rect());
        m_stcPicture->setGeometry(rect());
        m_wndPicture->CalcImageRect();
        update();
    }
    m_nFirstTimer = startTimer(firstDelay, Qt::PreciseTimer);

    // Centred on the parent, or on the screen without one.
    const QWidget* over = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area = over ? over->frameGeometry() : QRect();
    if (area.isEmpty())
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    // Needs the final size: with an area centred on (960, 540), a 400 x 300 picture puts the
    // corner at (761, 391).
    move(area.center() - rect().center());
}

void CSplashScreenDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_nFirstTimer)
    {
        // Timers of this kind repeat until killed; each is meant to fire once.
        killTimer(m_nFirstTimer);
        m_nFirstTimer = 0;
        m_nDisplayTimer = startTimer(m_nDisplayTime, Qt::PreciseTimer);
    }
    else if (event->timerId() == m_nDisplayTimer)
    {
        killTimer(m_nDisplayTimer);
        m_nDisplayTimer = 0;
        done(QDialog::Accepted);
    }
    else
        QDialog::timerEvent(event);
}

bool DisplaySplashScreen_DLL(QWidget* parent, const QString& programFolder, int displayTime)
{
    if (displayTime < 1)
        return false;
    CSplashScreenDlg dialog(parent, programFolder, displayTime);
    dialog.exec();
    return true;
}
