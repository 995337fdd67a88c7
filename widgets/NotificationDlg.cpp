/*
 * A frameless, modeless notice with a looping clip and a message, for use while the program is
 * busy. Showing the dialog centres it and starts the clip, hiding it stops the clip, and each
 * SetMessage restarts it. The labels are repainted directly, so a new message appears without
 * waiting for the event loop.
 */
#include "widgets/NotificationDlg.h"

#include "platform/AppPaths.h"
#include "tools/CommandGate.h"

#include <QApplication>
#include <QLabel>
#include <QMovie>
#include <QScreen>
#include <QVBoxLayout>

CNotificationDlg::CNotificationDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setModal(false);
    setFixedSize(280, 120);
    auto* layout = new QVBoxLayout(this);
    m_aniBusy = new QLabel(this);
    m_aniBusy->setFrameShape(QFrame::Box);
    m_aniBusy->setAlignment(Qt::AlignCenter);
    m_aniBusy->setFixedSize(56, 56);
    m_stcMessage = new QLabel(this);
    m_stcMessage->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_aniBusy, 0, Qt::AlignHCenter);
    layout->addWidget(m_stcMessage);

    // A clip that cannot be opened leaves the box empty; nothing is reported.
    auto* movie =
        new QMovie(AppPaths::GetFullPath(QStringLiteral("Data Files/ProgVid.gif")), QByteArray(), this);
    // m_movie is set only for a valid clip; the other methods test it for null before use.
    if (movie->isValid())
    {
        m_movie = movie;
        m_aniBusy->setMovie(m_movie);
    }
    else
        delete movie;
}

void CNotificationDlg::SetMessage(const QString& text)
{
    m_strMessage = text;
    m_stcMessage->setText(text);
    m_stcMessage->repaint();
    PlayAnimation();
    if (isVisible())
        CCommandGate::Pump();
}

void CNotificationDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterOnParent();
    PlayAnimation();
}

void CNotificationDlg::hideEvent(QHideEvent* event)
{
    if (m_movie)
        m_movie->stop();
    QDialog::hideEvent(event);
}

void CNotificationDlg::CenterOnParent()
{
    QRect area;
    // The parent's whole window counts, even when the parent is a widget inside it.
    if (const QWidget* parent = parentWidget())
        area = parent->window()->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    // Over an 800 by 600 window at 0,0 the dialog moves to 399 - 139 = 260 and 299 - 59 = 240.
    // Without a valid area it stays where it is.
    if (area.isValid())
        move(area.center() - rect().center());
}

// From the first frame, looping without end.
void CNotificationDlg::PlayAnimation()
{
    if (!m_movie)
        return;
    // Starting a running movie has no effect, so it is stopped and rewound first.
    m_movie->stop();
    m_movie->jumpToFrame(0);
    m_movie->start();
    m_aniBusy->repaint();
}
