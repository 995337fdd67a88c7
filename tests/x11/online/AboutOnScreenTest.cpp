/*
 * Opens the splash screen and the about box on a real display and checks what the user sees and
 * how a click closes them. Each test hands OnlineTest::WhenModal a callback before it opens the
 * window. The callback checks the window's type, copies its picture or texts into the test's
 * locals and clicks it away. The checks on those locals follow once the window is gone.
 */
#include "common/OnlineTestSupport.h"
#include "common/TestSupport.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/OnlineServices.h"
#include "online/AboutBoxDlg.h"
#include "widgets/ViewImageWnd.h"
#include "online/OrvOnline.h"
#include "online/SplashScreenDlg.h"
#include "platform/Profile.h"
#include "resources/TwResources.h"
#include "x11/OnScreen.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace
{
// A real click through the X server at a point of the widget.
void ClickAt(QWidget* widget, const QPoint& point)
{
    // The X server takes screen coordinates, so the point is mapped first. Move and click go in
    // one command, which puts the pointer in place before the press.
    const QPoint global = widget->mapToGlobal(point);
    OnScreen::Xdo({"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"});
}

bool Near(QRgb a, QRgb b)
{
    // Each channel may differ by at most 11: 100 against 111 is near, 100 against 112 is not.
    return std::abs(qRed(a) - qRed(b)) < 12 && std::abs(qGreen(a) - qGreen(b)) < 12 &&
           std::abs(qBlue(a) - qBlue(b)) < 12;
}
} // namespace

TEST(SplashOnScreen, TheBuiltInPictureShowsUntilClicked)
{
    // A program folder without a picture of its own.
    QTemporaryDir folder;
    const QImage builtIn = QImage(BitmapResourcePath(4002)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(builtIn.isNull());
    QImage shown;
    OnlineTest::WhenModal(
        [&](QWidget* modal)
        {
            auto* splash = qobject_cast<CSplashScreenDlg*>(modal);
            // A failed ASSERT here leaves only the callback, not the test. shown then stays null,
            // and the size check further down fails.
            ASSERT_NE(splash, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(splash));
            QTest::qWait(200);
            OnScreen::KeepScreenshot("splash.png");
            const QPoint at = splash->mapToGlobal(QPoint(0, 0));
            // Window 0 is the whole screen, so the picture is what the display shows at the
            // splash's place and not what the widget would paint. It has to be taken before the
            // click closes the splash.
            shown = QGuiApplication::primaryScreen()
                        ->grabWindow(0, at.x(), at.y(), splash->width(), splash->height())
                        .toImage()
                        .convertToFormat(QImage::Format_RGB32);
            OnScreen::ClickOnScreen(splash->Picture());
        });
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(DisplaySplashScreen_DLL(nullptr, folder.path() + '/', 20000));
    // The click ended it, long before its time.
    EXPECT_LT(clock.elapsed(), 5000);
    // The loop reads both images at the same coordinates, so their sizes must match before it
    // starts.
    ASSERT_EQ(shown.size(), builtIn.size());
    int differing = 0;
    // Every tenth pixel of every tenth row is compared; a picture of 400 by 300 would give 40 * 30
    // = 1200 samples.
    for (int y = 0; y < shown.height(); y += 10)
        for (int x = 0; x < shown.width(); x += 10)
            differing += Near(shown.pixel(x, y), builtIn.pixel(x, y)) ? 0 : 1;
    EXPECT_EQ(differing, 0);
}

TEST(AboutOnScreen, HelpAboutOpensTheAboutBox)
{
    TestSupport::ScopedDataRoot root;
    Profile::Open()->clear();
    Profile::WriteProfileInt("Options", "CheckForUpdates", 0);
    CNotesApp app;
    ASSERT_TRUE(app.InitInstance({})); // no splash: the library is not installed yet
    CMainFrame* frame = app.MainFrame();
    frame->showNormal();
    frame->setGeometry(40, 40, 900, 640);
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    COnlineLibrary library;
    // The library is declared after app and so destroyed before it. The pointer is taken back
    // further down, while both still exist.
    SetOnlineServices(&library);

    QMenu* help = nullptr;
    // The text must match with its spaces and its ampersand, or help stays null and the test
    // stops.
    for (QAction* action : frame->menuBar()->actions())
        if (action->text() == " &Help ")
            help = action->menu();
    ASSERT_NE(help, nullptr);
    QAction* about = frame->CommandAction(57664);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), "&About Tallowin...");

    QString caption, text;
    QSize logo;
    bool closedByOk = false;
    OnlineTest::WhenModal(
        [&](QWidget* modal)
        {
            auto* box = qobject_cast<CAboutBoxDlg*>(modal);
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
            QTest::qWait(200);
            OnScreen::KeepScreenshot("about-box.png");
            caption = box->windowTitle();
            text = box->TextCtrl()->toPlainText();
            logo = box->Logo()->size();
            OnScreen::ClickOnScreen(box->OkButton());
            // This is read before the fallback below. If the click missed, reject still closes the
            // box so that the test can go on, and closedByOk stays false to report it.
            closedByOk = !box->isVisible();
            if (box->isVisible())
                box->reject();
        });

    // Help on the menu bar, then the item in its menu, as a user clicks them.
    ClickAt(frame->menuBar(), frame->menuBar()->actionGeometry(help->menuAction()).center());
    // The item's place in the menu is asked for only once the menu is on the screen.
    ASSERT_TRUE(QTest::qWaitFor([help] { return help->isVisible(); }, 3000));
    ClickAt(help, help->actionGeometry(about).center());
    ASSERT_TRUE(QTest::qWaitFor([&caption] { return !caption.isEmpty(); }, 5000));
    // The caption is filled in before OK is clicked, so the wait above can end with the box still
    // open. This gives it time to close before the services are taken away.
    QTest::qWait(200);
    SetOnlineServices(nullptr);

    EXPECT_TRUE(closedByOk);
    EXPECT_EQ(caption, "About - <Tallowin>");
    // Only the start and the end of the text are fixed; what stands between them is free to
    // change.
    EXPECT_TRUE(text.startsWith("<Tallowin>  -  Version 1.34\n\n"));
    EXPECT_TRUE(text.endsWith("\n\nThank you for keeping your research notes with Tallowin."));
    EXPECT_FALSE(logo.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    app.ExitInstance();
}
