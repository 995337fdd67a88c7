#include "mainwnd/FrameStatusBar.h"

#include "mainwnd/MainFrameTypes.h"
#include "platform/capture/LockKeys.h"
#include "widgets/LockIndicators.h"

#include <QLabel>

namespace
{
QLabel* MakePane(QStatusBar* bar, const QString& widthTemplate)
{
    auto* label = new QLabel(bar);
    // The template's blanks fix the pane's width, whatever number it shows.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widthTemplate));
    return label;
}
} // namespace

CFrameStatusBar::CFrameStatusBar(QWidget* parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("StatusBar"));
    // A normal widget gives way to temporary messages (the menu prompts) and
    // comes back when they are cleared: the idle prompt.
    m_pIdlePane = new QLabel(QStringLiteral("Ready"), this);
    addWidget(m_pIdlePane, 1);
    m_pNotesInListPane = MakePane(this, PaneTemplate(ID_PANE_NOTES_IN_LIST));
    m_pTotalNotesPane = MakePane(this, PaneTemplate(ID_PANE_TOTAL_NOTES));
    addPermanentWidget(m_pNotesInListPane);
    addPermanentWidget(m_pTotalNotesPane);
    m_pLockIndicators = new CLockIndicators(this, &LockKeys::Read);
    // The panes never hold the window wider than the user makes it: on a
    // narrow window the last ones are cut off.
    setMinimumWidth(1);
}

QString CFrameStatusBar::PaneTemplate(int paneId)
{
    const int blanks = paneId == ID_PANE_NOTES_IN_LIST ? 30 : paneId == ID_PANE_TOTAL_NOTES ? 43 : 0;
    return QStringLiteral("%s") + QString(blanks, QLatin1Char(' '));
}

QString CFrameStatusBar::FormatPane(int paneId, const QString& text)
{
    return PaneTemplate(paneId).replace(QStringLiteral("%s"), text);
}

QLabel* CFrameStatusBar::Pane(int paneId) const
{
    switch (paneId)
    {
    case ID_PANE_NOTES_IN_LIST:
        return m_pNotesInListPane;
    case ID_PANE_TOTAL_NOTES:
        return m_pTotalNotesPane;
    default:
        return nullptr;
    }
}

void CFrameStatusBar::SetPaneText(int paneId, const QString& text)
{
    QLabel* pane = Pane(paneId);
    // Called at every idle moment: repaint only what changed.
    if (pane && pane->text() != text)
        pane->setText(text);
}

QString CFrameStatusBar::PaneText(int paneId) const
{
    const QLabel* pane = Pane(paneId);
    return pane ? pane->text() : QString();
}

QString CFrameStatusBar::IdleText() const
{
    return m_pIdlePane->text();
}
