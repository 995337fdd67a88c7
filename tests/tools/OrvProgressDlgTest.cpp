#include "tools/OrvProgressDlg.h"

#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// The bar's fill as a share of 1.
double Fill(COrvProgressDlg& dlg)
{
    const QProgressBar* bar = dlg.findChild<QProgressBar*>();
    return double(bar->value() - bar->minimum()) / (bar->maximum() - bar->minimum());
}

TEST(OrvProgressDlg, KeepsTheStandardBarsRangeStepAndWrap)
{
    COrvProgressDlg dlg;
    dlg.CreateDlg(nullptr);
    EXPECT_EQ(dlg.windowTitle(), "Dialog");
    EXPECT_FALSE(dlg.isVisible());
    dlg.StepIt(); // range 0-100 and step 10 until SetRange
    dlg.StepIt();
    EXPECT_DOUBLE_EQ(Fill(dlg), 0.2);

    dlg.SetRange(10, 14, true);
    EXPECT_DOUBLE_EQ(Fill(dlg), 0.0);
    for (int i = 0; i < 4; ++i)
        dlg.StepIt();
    EXPECT_DOUBLE_EQ(Fill(dlg), 1.0);
    dlg.StepIt(); // past the end: starts over from the lower bound
    EXPECT_DOUBLE_EQ(Fill(dlg), 0.0);
    dlg.StepIt();
    dlg.Reset();
    EXPECT_DOUBLE_EQ(Fill(dlg), 0.0);

    dlg.SetRange(7, 7, false); // no range: an empty bar
    dlg.StepIt();
    EXPECT_DOUBLE_EQ(Fill(dlg), 0.0);

    dlg.SetTitle("Copying");
    EXPECT_EQ(dlg.windowTitle(), "Copying");
}

TEST(OrvProgressDlg, EnterAndEscDoNotCloseIt)
{
    COrvProgressDlg dlg;
    dlg.CreateDlg(nullptr);
    dlg.show();
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
    {
        QTest::keyClick(&dlg, key);
        EXPECT_TRUE(dlg.isVisible()) << key;
    }
    EXPECT_TRUE(dlg.close());
}
} // namespace
