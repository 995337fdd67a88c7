#pragma once

#include "widgets/LockIndicators.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <algorithm>

// The texts of a shown status bar's panes from left to right, as it lays them out.
inline QStringList PaneTextsInOrder(const QStatusBar& bar)
{
    QList<QLabel*> panes;
    for (QLabel* pane : bar.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (pane->isVisible())
            panes.append(pane);
    std::sort(panes.begin(), panes.end(), [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
    QStringList texts;
    for (const QLabel* pane : panes)
        texts.append(pane->text());
    return texts;
}

// The bar's panes are the given ones, then CAP, NUM and SCRL, which follow the
// lock states put in.
inline void ExpectLockPanesLast(const QStatusBar& bar, CLockIndicators& locks, const QStringList& before)
{
    const struct
    {
        LockKeyState state;
        QStringList texts;
    } cases[] = {
        {{false, false, false}, {"", "", ""}},        {{true, false, false}, {"CAP", "", ""}},
        {{false, true, false}, {"", "NUM", ""}},      {{false, false, true}, {"", "", "SCRL"}},
        {{true, true, true}, {"CAP", "NUM", "SCRL"}},
    };
    for (const auto& c : cases)
    {
        locks.SetReader([state = c.state] { return state; });
        EXPECT_EQ(PaneTextsInOrder(bar), before + c.texts) << c.texts.join(u',').toStdString();
    }
    // Blank panes keep their width: the panes before them do not move.
    locks.SetReader([] { return LockKeyState{true, true, true}; });
    const int onWidth = locks.Pane(0)->width();
    locks.SetReader([] { return LockKeyState{}; });
    EXPECT_EQ(locks.Pane(0)->width(), onWidth);
}
