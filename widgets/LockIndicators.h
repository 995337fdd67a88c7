#pragma once

#include "platform/capture/LockKeys.h"

#include <QObject>
#include <QTimer>
#include <array>
#include <functional>

class QLabel;
class QStatusBar;

// The CAP, NUM and SCRL panes at the right end of a status bar: each shows its
// text while its lock is on and stays blank, as wide, while it is off. The
// states are read a few times a second.
class CLockIndicators : public QObject
{
    Q_OBJECT

public:
    using Reader = std::function<LockKeyState()>;

    // Adds the three panes to the bar, after its other permanent panes.
    CLockIndicators(QStatusBar* bar, Reader reader);

    // The panes' texts when their locks are on, in order.
    static QStringList Texts();
    QLabel* Pane(int index) const { return m_Panes.at(size_t(index)); }

    // Reads the states now; tests put in a reader of their own.
    void Refresh();
    void SetReader(Reader reader);

private:
    Reader m_reader;
    std::array<QLabel*, 3> m_Panes{};
    QTimer m_timer;
};
