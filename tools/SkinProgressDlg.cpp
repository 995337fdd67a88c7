#include "tools/SkinProgressDlg.h"

#include "tools/CommandGate.h"
#include "tools/DialogTemplate.h"
#include "tools/SkinProgressCtrl.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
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
    if (!m_ctlMessage)
        return;
    m_ctlMessage->setText(text);
    // Shows at once, even when the caller pumps nothing before its next step.
    m_ctlMessage->repaint();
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
    const qint64 range = qint64(upper) - lower;
    ReplaceBar(int(std::min<qint64>(range, INT_MAX)));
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
    PeekAndPump();
}

void CSkinProgressDlg::SetPosition(int position)
{
    if (!m_pBar)
        return;
    m_pBar->SetPos(position, true);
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
