/*
 * Checks the progress dialog mostly by what it paints. A test calls CreateDlg first, moves the bar
 * with SetRange, StepIt and SetPosition, then compares the bar's middle pixel row with one worked
 * out for an expected end column. Other tests cover closing, placement and use through IProgress.
 * The timing tests count event processing and paints against measured time, since both are held to
 * a rate set by kUpdateMs.
 */
#include "tools/SkinProgressDlg.h"
#include "BarPixels.h"
#include "platform/Progress.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
using BarPixels::BarOf;
using BarPixels::ClientWidth;
using BarPixels::ExpectedRow;
using BarPixels::MiddleRow;

// The middle row of a dialog's bar with its right cap at end.
QString RowAt(CSkinProgressDlg& dlg, int end)
{
    // The width is measured on the dialog's own bar, so the expected row fits whatever size the
    // dialog gives it.
    return ExpectedRow(ClientWidth(BarOf(&dlg)), end);
}

int FullEnd(CSkinProgressDlg& dlg)
{
    // The right cap takes the last 10 pixels, so a client 200 wide is full at 190.
    return ClientWidth(BarOf(&dlg)) - 10;
}

TEST(SkinProgressDlg, CreateDlgBuildsOneHiddenWindowWithAnEmptyBar)
{
    CSkinProgressDlg dlg;
    dlg.CreateDlg(nullptr);
    // The second call must find the window already built; otherwise the counts below would be 2.
    dlg.CreateDlg(nullptr);
    EXPECT_EQ(dlg.findChildren<CSkinProgressCtrl*>().size(), 1);
    EXPECT_EQ(dlg.findChildren<QLabel*>().size(), 1);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.windowFlags() & Qt::WindowTitleHint);
    // An end of 10 is position 0, the empty bar, here and in the tests below.
    EXPECT_EQ(MiddleRow(BarOf(&dlg)), RowAt(dlg, 10));
}

TEST(SkinProgressDlg, PositionsCountFromZeroOverTheRange)
{
    CSkinProgressDlg dlg;
    dlg.CreateDlg(nullptr);
    // Only the width of the range matters: 5 to 25 makes 20 steps, so position 10 is half way.
    // Counted from 5 it would be a quarter.
    dlg.SetRange(5, 25, true);
    dlg.SetPosition(10);
    // Half of the usable width (client less two cells) beyond the first cell.
    const int usable = ClientWidth(BarOf(&dlg)) - 20;
    EXPECT_EQ(MiddleRow(BarOf(&dlg)), RowAt(dlg, usable / 2 + 10));

    dlg.SetRange(0, 3, true);
    // Five steps on a range of three: the bar stops at full and does not start over.
    for (int i = 0; i < 5; ++i)
        dlg.StepIt();
    EXPECT_EQ(MiddleRow(BarOf(&dlg)), RowAt(dlg, FullEnd(dlg)));
    dlg.SetPosition(-4);
    EXPECT_EQ(MiddleRow(BarOf(&dlg)), RowAt(dlg, 10));
}

TEST(SkinProgressDlg, ARangeOfZeroOrLessDrawsAnEmptyBar)
{
    CSkinProgressDlg dlg;
    dlg.CreateDlg(nullptr);
    dlg.SetRange(5, 5, true);
    dlg.StepIt();
    dlg.SetPosition(3);
    EXPECT_EQ(MiddleRow(BarOf(&dlg)), RowAt(dlg, 10));
    // The width is 2 - 9 = -7, handled like a width of 0. Position 3 lies above it, yet the bar is
    // drawn empty, not full.
    dlg.SetRange(9, 2, false);
    dlg.SetPosition(3);
    EXPECT_EQ(MiddleRow(BarOf(&dlg)), RowAt(dlg, 10));
}

TEST(SkinProgressDlg, ShowingAgainEmptiesTheBar)
{
    CSkinProgressDlg dlg;
    dlg.CreateDlg(nullptr);
    dlg.SetRange(0, 10, true);
    dlg.show();
    dlg.SetPosition(10);
    EXPECT_EQ(MiddleRow(BarOf(&dlg)), RowAt(dlg, FullEnd(dlg)));
    // Nothing sets a position from here to the check, so the emptying comes from hiding and
    // showing alone.
    dlg.hide();
    dlg.show();
    EXPECT_EQ(MiddleRow(BarOf(&dlg)), RowAt(dlg, 10));
}

TEST(SkinProgressDlg, EnterAndEscDoNotCloseItButAQuittingApplicationCan)
{
    CSkinProgressDlg dlg;
    dlg.CreateDlg(nullptr);
    dlg.show();
    dlg.activateWindow();
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
    {
        QTest::keyClick(&dlg, key);
        EXPECT_TRUE(dlg.isVisible()) << key;
    }
    // 0 is also QDialog::Rejected, so this only rules out that Enter accepted the dialog; the
    // visibility check in the loop covers Esc.
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_TRUE(dlg.close()); // what quitting asks of every window
    EXPECT_FALSE(dlg.isVisible());
}

TEST(SkinProgressDlg, TimersFireDuringALoopOfStepsButNotWithoutABar)
{
    int stepsDone = 0;
    int firedAt = -1;
    CSkinProgressDlg unset;
    // A zero timer fires only when events are processed, so firedAt keeps the number of steps
    // finished at that moment, and -1 means that it has not happened yet.
    QTimer::singleShot(0, [&] { firedAt = stepsDone; });
    unset.StepIt();
    unset.SetPosition(3);
    EXPECT_EQ(firedAt, -1); // no bar: no step and no pumping

    CSkinProgressDlg dlg;
    dlg.CreateDlg(nullptr);
    dlg.SetRange(0, 20, true);
    dlg.show();
    for (; stepsDone < 20; ++stepsDone)
        dlg.StepIt();
    // stepsDone goes up after StepIt returns, so 0 means the timer fired no later than during the
    // first step.
    EXPECT_EQ(firedAt, 0);
}

TEST(SkinProgressDlg, DrivenThroughTheDataLayersProgressInterface)
{
    CSkinProgressDlg dlg;
    dlg.CreateDlg(nullptr);
    // The calls go through the interface, as from code that does not know the dialog class; dlg
    // serves only to look at the outcome.
    IProgress& progress = dlg;
    progress.SetRange(0, 4);
    progress.SetMessage("Loading notes...");
    progress.ShowProgress(true);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.findChild<QLabel*>()->text(), "Loading notes...");
    progress.StepIt();
    progress.StepIt();
    const int usable = ClientWidth(BarOf(&dlg)) - 20;
    EXPECT_EQ(MiddleRow(BarOf(&dlg)), RowAt(dlg, usable / 2 + 10));
    progress.SetPosition(4);
    EXPECT_EQ(MiddleRow(BarOf(&dlg)), RowAt(dlg, FullEnd(dlg)));
    progress.ShowProgress(false);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(SkinProgressDlg, EachDialogDrivesItsOwnBar)
{
    CSkinProgressDlg first;
    first.CreateDlg(nullptr);
    first.SetRange(0, 10, true);
    CSkinProgressDlg second;
    second.CreateDlg(nullptr);
    // Only the first dialog moves. If the two shared a bar or a position, the second would leave
    // its empty end at 10.
    first.SetPosition(10);
    EXPECT_EQ(MiddleRow(BarOf(&first)), RowAt(first, FullEnd(first)));
    EXPECT_EQ(MiddleRow(BarOf(&second)), RowAt(second, 10));
}

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    PaintCounter(QWidget* widget, int& paints) : m_paints(paints) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_paints;
        // False passes the event on, so the widget still paints itself while being counted.
        return false;
    }

private:
    // Refers to the caller's counter, which has to outlive this object.
    int& m_paints;
};

// A step per note must not pump per note: the first step pumps, later ones
// at most every kUpdateMs. A new range keeps the one bar.
TEST(SkinProgressDlg, StepsPumpAtMostEveryUpdateInterval)
{
    CSkinProgressDlg dlg;
    dlg.CreateDlg(nullptr);
    CSkinProgressCtrl* bar = BarOf(&dlg);
    dlg.show();
    int pumps = 0;
    QTimer ticker; // a zero timer runs once per pump
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++pumps; });
    ticker.start(0);

    QElapsedTimer clock;
    clock.start();
    // 200 files of 11 steps make 2200 steps, each file with a new range and text, and none of that
    // may restart the interval.
    for (int file = 0; file < 200; ++file)
    {
        dlg.SetRange(0, 11);
        dlg.SetMessage(QString("Loading info:  *%1*").arg(file));
        for (int note = 0; note < 11; ++note)
            dlg.StepIt();
    }
    const qint64 elapsed = clock.elapsed();
    EXPECT_GE(pumps, 1);
    // One pump for each full interval plus the first one. The limit comes from measured time, so a
    // slow machine is simply allowed more.
    EXPECT_LE(pumps, elapsed / CSkinProgressDlg::kUpdateMs + 1);
    EXPECT_EQ(BarOf(&dlg), bar);
    EXPECT_EQ(dlg.findChildren<CSkinProgressCtrl*>().size(), 1);

    // Makes the next step due for a pump. The wait runs the event loop and so the ticker too,
    // which is why the count is taken after it.
    QTest::qWait(CSkinProgressDlg::kUpdateMs + 5);
    const int before = pumps;
    dlg.StepIt();
    EXPECT_EQ(pumps, before + 1);
}

// Texts in quick succession are drawn at most every kUpdateMs, but a text
// after a while of steps shows at once: a long stretch without steps may follow.
TEST(SkinProgressDlg, TextsShowAtOnceUnlessTheyFollowClosely)
{
    CSkinProgressDlg dlg;
    dlg.CreateDlg(nullptr);
    dlg.SetRange(0, 100);
    dlg.show();
    // Showing the window paints the label as well; waiting here keeps that paint out of the count.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QLabel* label = dlg.findChild<QLabel*>();
    int paints = 0;
    PaintCounter counter(label, paints);
    dlg.SetMessage("Exporting notes...");
    // No event loop runs between the call and this check, so the text has to be painted before
    // SetMessage returns.
    EXPECT_EQ(paints, 1);

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 300; ++i)
        dlg.SetMessage(QString("Loading info:  *%1*").arg(i));
    EXPECT_LE(paints, 1 + clock.elapsed() / CSkinProgressDlg::kUpdateMs + 1);
    // Only the painting is held back; the label has the newest text at once.
    EXPECT_EQ(label->text(), QString("Loading info:  *299*"));

    QTest::qWait(CSkinProgressDlg::kUpdateMs + 5); // shows the pending text
    for (int i = 0; i < 3; ++i)
    {
        // Three sleeps of half an interval put the next text well clear of the last one. Unlike
        // qWait, msleep processes no events, so only StepIt can.
        QThread::msleep(CSkinProgressDlg::kUpdateMs / 2);
        dlg.StepIt();
    }
    const int before = paints;
    dlg.SetMessage("Compressing export file...");
    EXPECT_EQ(paints, before + 1);
}

TEST(SkinProgressDlg, ShowsCentredOverItsOwner)
{
    QWidget owner;
    owner.setGeometry(100, 80, 800, 600);
    owner.show();
    CSkinProgressDlg dlg;
    dlg.CreateDlg(&owner);
    dlg.show();
    // Centres are whole pixels, so an odd size over an even one may be off by one.
    EXPECT_LE((dlg.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 1);
    // The owner is used for placing the dialog but does not become its Qt parent, so it will not
    // delete the dialog either.
    EXPECT_EQ(dlg.parentWidget(), nullptr);

    CSkinProgressDlg alone;
    alone.CreateDlg(nullptr);
    alone.show();
    const QRect screen = alone.screen()->availableGeometry();
    EXPECT_LE((alone.frameGeometry().center() - screen.center()).manhattanLength(), 1);
}
} // namespace
