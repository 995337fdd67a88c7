/*
 * Checks the repeating progress bar in two ways: stepped by hand for exact pixel positions, and
 * started and stopped through the exported calls with the event loop moving it. Positions are read
 * from the middle pixel row of the grabbed bar and compared with a computed row.
 */
#include "tools/ContinuousProgressBar.h"
#include "BarPixels.h"
#include "tools/SkinProgressDlg.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <thread>

namespace
{
using BarPixels::BarOf;
using BarPixels::ClientWidth;
using BarPixels::ExpectedRow;
using BarPixels::MiddleRow;

QList<CSkinProgressDlg*> VisibleDialogs()
{
    QList<CSkinProgressDlg*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dlg = qobject_cast<CSkinProgressDlg*>(w); dlg && dlg->isVisible())
            found.append(dlg);
    return found;
}

// Runs events until done() holds or five seconds pass; whether it held.
template <typename F> bool WaitUntil(F done)
{
    // The condition is tested once more after the deadline, so one that comes true during the last
    // wait still counts.
    const QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(10);
    return done();
}

// The bar's right cap after done of steps steps.
int EndAfter(CSkinProgressDlg* dlg, int done, int steps)
{
    // The cap travels from 10 to the client width less 10. With a width of 220 and 4 steps, step 1
    // gives 1 * 200 / 4 + 10 = 60 and step 4 gives 210.
    return done * (ClientWidth(BarOf(dlg)) - 20) / steps + 10;
}

TEST(ContinuousProgressBar, ArgumentsThatStartNothingStillReturnOne)
{
    // Besides zero and negative values, this covers a step as long as the whole run and one longer
    // than it.
    const struct
    {
        int seconds;
        int stepMs;
    } cases[] = {{1, 1000}, {1, 1500}, {0, 100}, {-2, 100}, {2, 0}, {2, -50}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(RunContinuousProgressBar_DLL("Working...", c.seconds, c.stepMs), 1);
        QApplication::processEvents();
        EXPECT_TRUE(VisibleDialogs().isEmpty()) << c.seconds << " s, " << c.stepMs << " ms";
    }
    EXPECT_EQ(QuitContinuousProgressBar_DLL(), 1);
}

TEST(ContinuousProgressBar, FillsInItsStepsStartsAgainAndStopsAtTheNextStep)
{
    QPointer<CContinuousProgressBar> bar = new CContinuousProgressBar("Working...", 4, 500);
    CSkinProgressDlg* dlg = bar->Dialog();
    dlg->show();
    EXPECT_EQ(dlg->findChild<QLabel*>()->text(), "Working...");
    for (int done = 1; done <= 4; ++done)
    {
        // No events are processed between these calls, so only the direct ticks move the bar.
        bar->Tick();
        EXPECT_EQ(MiddleRow(BarOf(dlg)), ExpectedRow(ClientWidth(BarOf(dlg)), EndAfter(dlg, done, 4)))
            << done;
    }
    bar->Tick(); // a full cycle ends: empty, then the first step again
    EXPECT_EQ(MiddleRow(BarOf(dlg)), ExpectedRow(ClientWidth(BarOf(dlg)), EndAfter(dlg, 1, 4)));

    CContinuousProgressBar::QuitAll();
    EXPECT_TRUE(dlg->isVisible()); // the flag is looked at before the next step
    bar->Tick();
    EXPECT_FALSE(dlg->isVisible());
    // Deferred deletions normally wait for an event loop, which this test does not enter, so they
    // are delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(bar.isNull());
}

TEST(ContinuousProgressBar, RunShowsTheBarUntilQuitEvenWhenAskedFromAnotherThread)
{
    std::thread asker([] { RunContinuousProgressBar_DLL("Checking...", 1, 50); });
    // The main thread is blocked in join(), so the call must return without needing the main event
    // loop.
    asker.join();
    ASSERT_TRUE(WaitUntil([] { return VisibleDialogs().size() == 1; }));
    CSkinProgressDlg* dlg = VisibleDialogs().first();
    EXPECT_EQ(dlg->findChild<QLabel*>()->text(), "Checking...");
    const QString empty = ExpectedRow(ClientWidth(BarOf(dlg)), 10);
    EXPECT_TRUE(WaitUntil([&] { return MiddleRow(BarOf(dlg)) != empty; })); // it moves on its own

    std::thread stopper([] { QuitContinuousProgressBar_DLL(); });
    stopper.join();
    EXPECT_TRUE(WaitUntil([] { return VisibleDialogs().isEmpty(); }));
}
} // namespace
