/*
 * Shows the keyboard's lock states in three status bar labels. A timer calls Refresh, which asks
 * the reader for the states and sets or clears each label. The bar owns both this object and the
 * labels, so they go when it goes.
 */
#include "widgets/LockIndicators.h"

#include <QLabel>
#include <QStatusBar>

namespace
{
constexpr int kPollMs = 250;
} // namespace

CLockIndicators::CLockIndicators(QStatusBar* bar, Reader reader) : QObject(bar), m_reader(std::move(reader))
{
    const QStringList texts = Texts();
    for (size_t i = 0; i < m_Panes.size(); ++i)
    {
        auto* pane = new QLabel(bar);
        // The name stays the same while the pane's text comes and goes.
        pane->setObjectName(texts.at(qsizetype(i)));
        pane->setAlignment(Qt::AlignCenter);
        // As wide with the lock off as with it on.
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(texts.at(qsizetype(i))) + 8);
        bar->addPermanentWidget(pane);
        m_Panes[i] = pane;
    }
    connect(&m_timer, &QTimer::timeout, this, &CLockIndicators::Refresh);
    m_timer.start(kPollMs);
    // Fills the panes at once instead of leaving them blank until the first tick, 250 ms later.
    Refresh();
}

QStringList CLockIndicators::Texts()
{
    return {QStringLiteral("CAP"), QStringLiteral("NUM"), QStringLiteral("SCRL")};
}

void CLockIndicators::SetReader(Reader reader)
{
    m_reader = std::move(reader);
    Refresh();
}

void CLockIndicators::Refresh()
{
    const LockKeyState state = m_reader ? m_reader() : LockKeyState();
    // The order must match Texts() and m_Panes, which share one index. An empty reader gives a
    // default state.
    const std::array<bool, 3> on = {state.caps, state.num, state.scroll};
    const QStringList texts = Texts();
    for (size_t i = 0; i < m_Panes.size(); ++i)
    {
        const QString text = on[i] ? texts.at(qsizetype(i)) : QString();
        // Read a few times a second: repaint only what changed.
        if (m_Panes[i]->text() != text)
            m_Panes[i]->setText(text);
    }
}
