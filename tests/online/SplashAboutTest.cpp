/*
 * Tests the splash screen and the about box as the user meets them. Both are modal, so the call
 * that shows one does not return until it closes. What a test wants to do or look at is therefore
 * handed to WhenModal beforehand and runs while the dialog is up. Sizes and texts are copied out
 * there, since the dialog may be gone after the call. For the splash, the time the call took tells
 * whether the timer or the user ended it.
 */
#include "common/OnlineTestSupport.h"
#include "online/AboutBoxDlg.h"
#include "widgets/ViewImageWnd.h"
#include "online/OrvOnline.h"
#include "online/SplashScreenDlg.h"
#include "resources/TwResources.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace OnlineTest;

namespace
{
// A program folder whose "Data Files/Splash.bmp" holds the given bytes (none: no file).
class ProgramFolder
{
public:
    explicit ProgramFolder(const QByteArray& splash = QByteArray())
    {
        QDir(m_dir.path()).mkpath("Data Files");
        // A null array means no file, while an empty but non-null one would create an empty file.
        // The folder itself exists in both cases.
        if (!splash.isNull())
        {
            QFile file(m_dir.filePath("Data Files/Splash.bmp"));
            file.open(QIODevice::WriteOnly);
            file.write(splash);
        }
    }
    QString Path() const { return m_dir.path() + '/'; }

private:
    // Deletes the folder on destruction. A ProgramFolder built inside the argument list of
    // ShowSplash lives until the call has returned, so the picture is there while the splash loads
    // it.
    QTemporaryDir m_dir;
};

QByteArray Bitmap(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The image is encoded straight into bytes, without a file on disk.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Shows the splash and hands it to action once it is up; returns how long it showed.
qint64 ShowSplash(const QString& folder, int displayTime,
                  const std::function<void(CSplashScreenDlg*)>& action, bool* shown = nullptr)
{
    // Must be set up before the blocking call below. The cast gives the action a null pointer if
    // another kind of dialog comes up.
    if (action)
        WhenModal([action](QWidget* modal) { action(qobject_cast<CSplashScreenDlg*>(modal)); });
    QElapsedTimer clock;
    clock.start();
    const bool result = DisplaySplashScreen_DLL(nullptr, folder, displayTime);
    if (shown)
        *shown = result;
    return clock.elapsed();
}
} // namespace

TEST(Splash, NothingShowsForADisplayTimeBelowOne)
{
    for (int time : {0, -5})
    {
        // Starts as true, so the false checked below must come from the call.
        bool shown = true;
        EXPECT_LT(ShowSplash(ProgramFolder().Path(), time, nullptr, &shown), 100);
        EXPECT_FALSE(shown);
    }
}

TEST(Splash, StaysHalfASecondAndTheDisplayTime)
{
    QSize size;
    bool shown = false;
    // Half a second plus the 2000 ms asked for makes 2500. The bounds allow 50 ms less for timer
    // tolerance and a second more for a slow machine.
    const qint64 elapsed = ShowSplash(
        ProgramFolder(Bitmap(60, 40)).Path(), 2000,
        [&size](CSplashScreenDlg* splash)
        {
            ASSERT_NE(splash, nullptr);
            size = splash->size();
        },
        &shown);
    EXPECT_TRUE(shown);
    EXPECT_GE(elapsed, 2450);
    EXPECT_LT(elapsed, 3500);
    EXPECT_EQ(size, QSize(60, 40));
}

TEST(Splash, AClickOrEscEndsItEnterDoesNot)
{
    // A named object, because the folder has to outlast both runs.
    const ProgramFolder folder(Bitmap(60, 40));
    // The display time is 20 s, so a return within 2 s proves that the click, in the middle of the
    // 60 by 40 picture, closed the splash.
    EXPECT_LT(ShowSplash(folder.Path(), 20000,
                         [](CSplashScreenDlg* splash)
                         { QTest::mouseClick(splash->Picture(), Qt::LeftButton, {}, QPoint(30, 20)); }),
              2000);
    EXPECT_LT(ShowSplash(folder.Path(), 20000,
                         [](CSplashScreenDlg* splash)
                         {
                             // Enter goes first, and the check for visibility comes before Escape,
                             // so that Escape alone can be what closes it.
                             QTest::keyClick(splash, Qt::Key_Return);
                             EXPECT_TRUE(splash->isVisible());
                             QTest::keyClick(splash, Qt::Key_Escape);
                         }),
              2000);
}

TEST(Splash, AMissingOrUnreadablePictureShowsTheBuiltInOne)
{
    const QSize builtIn = QImage(BitmapResourcePath(4002)).size();
    // Without this, a resource that failed to load would give an empty size to compare with.
    ASSERT_FALSE(builtIn.isEmpty());
    // The null array leaves the file out. The other one begins with the two letters of a bitmap
    // file, but the rest cannot be decoded.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("BM not a bitmap")})
    {
        QSize size;
        ShowSplash(ProgramFolder(bytes).Path(), 20000,
                   [&size](CSplashScreenDlg* splash)
                   {
                       size = splash->size();
                       EXPECT_EQ(splash->Picture()->geometry(), splash->rect());
                       // Ends the splash at once instead of waiting out the 20 s.
                       splash->reject();
                   });
        EXPECT_EQ(size, builtIn);
    }
}

TEST(About, DpiScale)
{
    // The scale is the resolution divided by 96, so 120 gives 1.25. At 96 the result is 0.0 and
    // not 1.0, which stands for no scaling. 100 / 96 is 1.0416..., and 1.04 is expected, so the
    // value has two decimals.
    const struct
    {
        double dpi;
        double scale;
    } cases[] = {{96, 0.0}, {120, 1.25}, {144, 1.5}, {72, 0.75}, {100, 1.04}, {192, 2.0}};
    for (const auto& c : cases)
        EXPECT_EQ(CAboutBoxDlg::DpiScaleOf(c.dpi), c.scale) << c.dpi;
}

TEST(About, TextWithAndWithoutTheCallersOwn)
{
    const QString plain = CAboutBoxDlg::AboutText("Tallowin", "1.34", QString(), 2007);
    EXPECT_TRUE(plain.startsWith("<Tallowin>  -  Version 1.34\n\n")) << plain.toStdString();
    EXPECT_TRUE(plain.contains("2007 Brassfeld Software"));
    // The text must not end in a line break, so that the caller's own text, checked next, follows
    // after exactly one blank line.
    EXPECT_FALSE(plain.endsWith('\n'));
    const QString extra = CAboutBoxDlg::AboutText("Tallowin", "1.34", "Thanks!", 2007);
    EXPECT_EQ(extra, plain + "\n\nThanks!");
}

TEST(About, TheBoxShowsItsPartsAndOkClosesIt)
{
    QString caption, text;
    QSize logo, logoImage;
    // Not the expected 0.0, so the check below fails if the callback never ran.
    double zoom = -1;
    WhenModal(
        [&](QWidget* modal)
        {
            auto* about = qobject_cast<CAboutBoxDlg*>(modal);
            ASSERT_NE(about, nullptr);
            caption = about->windowTitle();
            text = about->TextCtrl()->toPlainText();
            EXPECT_TRUE(about->TextCtrl()->isReadOnly());
            logo = about->Logo()->size();
            logoImage = about->Logo()->ImageSize();
            zoom = about->Logo()->Zoom();
            // Closes the box; until then GenericAboutDlg_DLL does not return.
            QTest::mouseClick(about->OkButton(), Qt::LeftButton);
        });
    EXPECT_EQ(GenericAboutDlg_DLL(nullptr, QIcon(), "/opt/tallowin/", "Tallowin", "1.34", "Thanks!", 2007),
              2112);
    EXPECT_EQ(caption, "About - <Tallowin>");
    EXPECT_EQ(text, CAboutBoxDlg::AboutText("Tallowin", "1.34", "Thanks!", 2007));
    // At 96 dots per inch the logo shows at its own size.
    EXPECT_EQ(zoom, 0.0);
    // Two empty sizes would be equal as well, so the logo must be shown to have loaded before the
    // comparison means anything.
    EXPECT_FALSE(logoImage.isEmpty());
    EXPECT_EQ(logo, logoImage);
}
