#include "common/OnlineTestSupport.h"
#include "common/TestSupport.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/OnlineServices.h"
#include "online/AboutBoxDlg.h"
#include "online/OnlineImageWnd.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace
{
// Saves an image where TW_SCREENSHOT_DIR asks for it, for a person to look at.
void KeepScreenshot(const QString& name)
{
    const QString folder = qEnvironmentVariable("TW_SCREENSHOT_DIR");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/" + name);
}

// A real click through the X server at a point of the widget.
bool ClickAt(QWidget* widget, const QPoint& point)
{
    const QPoint global = widget->mapToGlobal(point);
    const int status = QProcess::execute(
        "xdotool", {"mousemove", QString::number(global.x()), QString::number(global.y()), "click", "1"});
    QTest::qWait(150);
    return status == 0;
}
} // namespace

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
    SetOnlineServices(&library);

    QMenu* help = nullptr;
    for (QAction* action : frame->menuBar()->actions())
        if (action->text() == " &Help ")
            help = action->menu();
    ASSERT_NE(help, nullptr);
    QAction* about = frame->CommandAction(57664);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), "&About Tallowin...");

    QString caption, text;
    QSize logo;
    bool okClicked = false;
    OnlineTest::WhenModal(
        [&](QWidget* modal)
        {
            auto* box = qobject_cast<CAboutBoxDlg*>(modal);
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
            QTest::qWait(200);
            KeepScreenshot("about-box.png");
            caption = box->windowTitle();
            text = box->TextCtrl()->toPlainText();
            logo = box->Logo()->size();
            okClicked = ClickAt(box->OkButton(), box->OkButton()->rect().center());
            if (box->isVisible())
                box->reject();
        });

    // Help on the menu bar, then the item in its menu, as a user clicks them.
    ASSERT_TRUE(ClickAt(frame->menuBar(), frame->menuBar()->actionGeometry(help->menuAction()).center()));
    ASSERT_TRUE(QTest::qWaitFor([help] { return help->isVisible(); }, 3000));
    ASSERT_TRUE(ClickAt(help, help->actionGeometry(about).center()));
    ASSERT_TRUE(QTest::qWaitFor([&caption] { return !caption.isEmpty(); }, 5000));
    QTest::qWait(200);
    SetOnlineServices(nullptr);

    EXPECT_TRUE(okClicked);
    EXPECT_EQ(caption, "About - <Tallowin>");
    EXPECT_TRUE(text.startsWith("<Tallowin>  -  Version 1.34\n\n"));
    EXPECT_TRUE(text.endsWith("\n\nThank you for keeping your research notes with Tallowin."));
    EXPECT_FALSE(logo.isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    app.ExitInstance();
}
