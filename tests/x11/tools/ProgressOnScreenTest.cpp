#include "tools/SkinProgressCtrl.h"
#include "tools/SkinProgressDlg.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
// Saves an image where TW_SCREENSHOT_DIR asks for it, for a person to look at.
void Keep(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("TW_SCREENSHOT_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        image.save(folder + "/" + name);
}

bool IsBarColour(QRgb c)
{
    return qBlue(c) > qRed(c) + 40;
}

// The bar columns of the middle row of what the X server shows of the bar.
int BarColumnsOnScreen(CSkinProgressCtrl* bar)
{
    const QPoint origin = bar->mapToGlobal(QPoint(0, 0));
    const QImage shown =
        bar->screen()->grabWindow(0, origin.x(), origin.y(), bar->width(), bar->height()).toImage();
    int columns = 0;
    for (int x = 0; x < shown.width(); ++x)
        columns += IsBarColour(shown.pixel(x, shown.height() / 2)) ? 1 : 0;
    return columns;
}

// Steps pump at most every kUpdateMs: the first step after that shows the bar
// as it stands, without the caller returning to the event loop.
TEST(ProgressOnScreen, StepsRepaintTheBarWithoutReturningToTheLoop)
{
    CSkinProgressDlg dlg;
    dlg.CreateDlg(nullptr);
    dlg.SetRange(0, 10, true);
    dlg.SetMessage("Loading notes...");
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    CSkinProgressCtrl* bar = dlg.findChild<CSkinProgressCtrl*>();
    ASSERT_NE(bar, nullptr);

    // Client 200 wide would be easiest, but the width follows the font: the
    // bar spans from column 1 of the client to 8 past the right cap.
    const int client = bar->width() - 2;
    for (int i = 0; i < 4; ++i)
        dlg.StepIt();
    QThread::msleep(CSkinProgressDlg::kUpdateMs);
    dlg.StepIt();
    EXPECT_EQ(BarColumnsOnScreen(bar), 5 * (client - 20) / 10 + 10 + 8);
    Keep(dlg.grab().toImage(), "skin-progress-half.png");

    for (int i = 0; i < 4; ++i)
        dlg.StepIt();
    QThread::msleep(CSkinProgressDlg::kUpdateMs);
    dlg.StepIt();
    EXPECT_EQ(BarColumnsOnScreen(bar), client - 2);
    Keep(dlg.grab().toImage(), "skin-progress-full.png");
    const QPoint origin = dlg.mapToGlobal(QPoint(0, 0));
    Keep(dlg.screen()->grabWindow(0, origin.x(), origin.y(), dlg.width(), dlg.height()).toImage(),
         "skin-progress-on-screen.png");
}

TEST(ProgressOnScreen, UserInputWaitsUntilTheStepsAreDone)
{
    QPushButton button("Add Note");
    button.setGeometry(200, 200, 200, 80);
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] { ++clicks; });
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));

    CSkinProgressDlg dlg;
    dlg.CreateDlg(nullptr);
    dlg.SetRange(0, 50, true);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));

    const QPoint centre = button.mapToGlobal(button.rect().center());
    ASSERT_EQ(QProcess::execute("xdotool", {"mousemove", QString::number(centre.x()),
                                            QString::number(centre.y()), "click", "1"}),
              0);
    for (int i = 0; i < 50; ++i)
    {
        dlg.StepIt();
        QThread::msleep(2);
    }
    EXPECT_EQ(clicks, 0);

    // The operation ends by hiding the dialog; back in the event loop the
    // held click arrives.
    dlg.hide();
    QEventLoop loop;
    QObject::connect(&button, &QPushButton::clicked, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(clicks, 1);
}
} // namespace
