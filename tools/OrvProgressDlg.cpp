/*
 * Keeps range, step and position in its own members and shows them on a QProgressBar through
 * SetPos, where every position change ends. The message, range and position may be set before
 * CreateDlg, which applies the kept values once the widgets exist. A background colour is not
 * kept, so it takes effect only after CreateDlg.
 */
#include "tools/OrvProgressDlg.h"

#include "tools/DialogTemplate.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

namespace
{
// The bar shows the position as a share of the range, so that any int range fits.
constexpr int kBarSteps = 10000;
} // namespace

COrvProgressDlg::COrvProgressDlg(QWidget* parent)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_pOwner(parent)
{
}

COrvProgressDlg::~COrvProgressDlg() = default;

void COrvProgressDlg::CreateDlg(QWidget* parent)
{
    // The bar doubles as the mark that the dialog is built; a second call changes nothing, the
    // owner included.
    if (m_ctlBar)
        return;
    m_pOwner = parent;
    // Replaces a title set earlier, so SetTitle belongs after CreateDlg.
    setWindowTitle(QStringLiteral("Dialog"));
    m_ctlMessage = new QLabel(m_strMessage, this);
    m_ctlBar = new QProgressBar(this);
    DialogTemplate::LayOutProgressDialog(this, m_ctlMessage, m_ctlBar);
    m_ctlBar->setTextVisible(false);
    m_ctlBar->setRange(0, kBarSteps);
    SetPos(m_position);
}

void COrvProgressDlg::SetMessage(const QString& text)
{
    m_strMessage = text;
    if (!m_ctlMessage)
        return;
    m_ctlMessage->setText(text);
    // Draws the text now instead of waiting for the caller's event loop.
    m_ctlMessage->repaint();
}

void COrvProgressDlg::SetTitle(const QString& text)
{
    setWindowTitle(text);
}

void COrvProgressDlg::Reset()
{
    SetPos(m_lower);
}

void COrvProgressDlg::StepIt()
{
    // Added in 64 bits so that a position near the int limit cannot overflow. With 0-100 and step
    // 10, 90 goes to 100 and 100 starts over at 0.
    const qint64 next = qint64(m_position) + m_step;
    SetPos(next > m_upper ? m_lower : next);
}

void COrvProgressDlg::SetProgBkColor(COLORREF colour)
{
    if (!m_ctlBar)
        return;
    QPalette palette = m_ctlBar->palette();
    palette.setColor(QPalette::Base, ColorFromColorref(colour));
    palette.setColor(QPalette::Window, ColorFromColorref(colour));
    m_ctlBar->setPalette(palette);
}

void COrvProgressDlg::SetRange(int lower, int upper, bool reset)
{
    if (reset)
        Reset();
    m_lower = lower;
    m_upper = upper;
    m_step = 1;
    // Clamps the old position to the new bounds: 80 becomes 50 under 0-50.
    SetPos(m_position);
}

void COrvProgressDlg::SetPos(qint64 position)
{
    m_position = int(std::max<qint64>(std::min<qint64>(position, m_upper), m_lower));
    if (!m_ctlBar)
        return;
    const qint64 range = qint64(m_upper) - m_lower;
    const qint64 done = qint64(m_position) - m_lower;
    // Position 25 of 0-200 gives 25 * 10000 / 200 = 1250; an empty or reversed range shows 0 and
    // avoids the division.
    m_ctlBar->setValue(range > 0 ? int(done * kBarSteps / range) : 0);
}

void COrvProgressDlg::closeEvent(QCloseEvent* event)
{
    event->accept();
}

void COrvProgressDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    DialogTemplate::PrepareToShow(this, m_pOwner);
}
