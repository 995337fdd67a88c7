#include "../OnScreen.h"
#include "mainwnd/FrameStatusBar.h"
#include "platform/capture/LockKeys.h"
#include "widgets/LockIndicators.h"

#include <QLabel>

// Caps Lock pressed on the X display's keyboard lights the CAP pane of a
// status bar, and pressing it again puts it out.
TEST(LockPanesOnScreen, CapPaneFollowsTheKeyboard)
{
    CFrameStatusBar bar;
    bar.show();
    const QLabel* cap = bar.LockIndicators().Pane(0);
    const bool before = LockKeys::Read().caps;
    OnScreen::Xdo({"key", "Caps_Lock"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return LockKeys::Read().caps != before; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return cap->text() == (before ? "" : "CAP"); }, 10000));
    OnScreen::Xdo({"key", "Caps_Lock"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return LockKeys::Read().caps == before; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return cap->text() == (before ? "CAP" : ""); }, 10000));
}
