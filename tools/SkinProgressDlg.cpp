#include "tools/SkinProgressDlg.h"

#include "tools/CommandGate.h"
#include "tools/DialogTemplate.h"
#include "tools/SkinProgressCtrl.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <qdrawutil.h>

CSkinProgressDlg::CSkinProgressDlg(QWidget* parent)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint), m_pOwner(parent)
{
}

CSkinProgressDlg::~CSkinProgressDlg() = default;

void CSkinProgressDlg::CreateDlg(QWidget* parent)
{
    if (m_bCreated)
        return;
    m_bCreated = true;
    m_pOwner = parent;
    OnInitDialog();
}

void CSkinProgressDlg::OnInitDialog()
{
    m_ctlMessage = new QLabel(m_strMessage, this);
    m_ctlPlaceholder = new QFrame(this);
    m_ctlPlaceholder->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    DialogTemplate::LayOutProgressDialog(this, m_ctlMessage, m_ctlPlaceholder);
    ReplaceBar(100);
}

void CSkinProgressDlg::ReplaceBar(int range)
{
    m_pBar.reset();
    if (m_ctlPlaceholder)
        m_pBar = std::make_unique<CSkinProgressCtrl>(m_ctlPlaceholder, range);
}

void CSkinProgressDlg::SetMessage(const QString& text)
{
    m_strMessage = text;
    if (!m_ctlMessage || m_ctlMessage->text() == text)
        return;
    m_ctlMessage->setText(text);
    const bool afterPause = Due(m_lastMessageSet);
    m_lastMessageSet.start();
    // Shows at once, even when the caller pumps nothing before its next step:
    // the text that comes before a long stretch without steps must be seen.
    // Texts in quick succession (one per note file while loading) wait for
    // the next pump, which draws them with the bar.
    if (!Due(m_lastMessageShown) || !afterPause)
    {
        m_bMessagePending = true;
        return;
    }
    m_ctlMessage->repaint();
    m_lastMessageShown.start();
    m_bMessagePending = false;
}

void CSkinProgressDlg::Reset()
{
    if (m_pBar)
        m_pBar->ResetTime(true);
}

void CSkinProgressDlg::SetRange(int lower, int upper, bool reset)
{
    if (reset)
        Reset();
    const int range = int(std::clamp<qint64>(qint64(upper) - lower, INT_MIN, INT_MAX));
    // The bar stays: building a new one for each range (each note file while
    // loading) would cost more than the work it shows.
    if (m_pBar)
        m_pBar->SetRange(range);
    else
        ReplaceBar(range);
}

void CSkinProgressDlg::SetRange(int lower, int upper)
{
    SetRange(lower, upper, true);
}

void CSkinProgressDlg::StepIt()
{
    if (!m_pBar)
        return;
    m_pBar->StepIt(true);
    PumpWhenDue();
}

void CSkinProgressDlg::SetPosition(int position)
{
    if (!m_pBar)
        return;
    m_pBar->SetPos(position, true);
    PumpWhenDue();
}

void CSkinProgressDlg::SetPositionUnpumped(int position)
{
    if (m_pBar)
        m_pBar->SetPos(position, true);
}

bool CSkinProgressDlg::Due(const QElapsedTimer& last)
{
    return !last.isValid() || last.elapsed() >= kUpdateMs;
}

void CSkinProgressDlg::PumpWhenDue()
{
    if (Due(m_lastPump))
        PeekAndPump();
}

void CSkinProgressDlg::ShowProgress(bool show)
{
    setVisible(show);
}

bool CSkinProgressDlg::PeekAndPump()
{
    // User input stays queued and requests wait: nothing starts a second
    // command during a long operation. A quit request is not consumed here, so
    // the caller's own loop still sees it.
    CCommandGate::Pump();
    m_lastPump.start();
    if (m_bMessagePending)
    {
        m_lastMessageShown.start();
        m_bMessagePending = false;
    }
    return true;
}

void CSkinProgressDlg::closeEvent(QCloseEvent* event)
{
    event->accept();
}

void CSkinProgressDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    DialogTemplate::PrepareToShow(this, m_pOwner);
    // A new operation: its first step pumps and its first text shows at once.
    m_lastPump.invalidate();
    m_lastMessageShown.invalidate();
    m_lastMessageSet.invalidate();
    if (m_pBar)
        m_pBar->ResetTime(true);
}

void CSkinProgressDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_pBar)
        m_pBar->RefreshPanes();
}

void CSkinProgressDlg::paintEvent(QPaintEvent*)
{
    // The raised frame a captionless dialog window has.
    QPainter painter(this);
    qDrawWinPanel(&painter, rect(), palette(), false);
}
