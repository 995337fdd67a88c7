/*
 * Types a query into the search box of the running application and checks that just the matching
 * notes are listed, with their hits coloured. The notes are written to disk after the start, while
 * the view shows no hits, so the later result comes from the search. Return starts it, and it ends
 * in a message box that a timer, started beforehand, reads and confirms.
 */
#include "common/TestSupport.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/NotesApp.h"
#include "mainwnd/NotesView.h"
#include "panels/ChromaToolBar.h"
#include "panels/SearchEditBox.h"
#include "platform/Profile.h"
#include "widgets/QtPrompts.h"
#include "x11/OnScreen.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
using OnScreen::ClickOnScreen;
using OnScreen::KeepScreenshot;
using OnScreen::Xdo;

CNote MakeNote(int id, const QString& text)
{
    CNote n;
    n.m_nId = id;
    n.m_strPlainText = text;
    // The text goes into the RTF as it is, so it must not contain braces or backslashes.
    n.m_strRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\f0\\fs24 " + text + "\\par}";
    return n;
}

// Pixels of the hit colour in the widget as drawn.
int HitPixels(QWidget* widget)
{
    // In this format each pixel is opaque, as qRgb's value is, so the two can be compared
    // directly. Only exact matches count; blended edges of letters don't.
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0xFF, 0x8E, 0x28))
                ++count;
    return count;
}
} // namespace

TEST(SearchBarOnScreen, TypedQueryShowsExactlyTheMatchesWithTheirHitsColoured)
{
    TestSupport::ScopedDataRoot root;
    Profile::Open()->clear();
    QtPrompts prompts;
    // The prompts are a local handed over by pointer. They are in place before the application
    // starts and are taken back only after ExitInstance.
    SetPrompts(&prompts);
    CNotesApp app;
    ASSERT_TRUE(app.InitInstance({}));
    CMainFrame* frame = app.MainFrame();
    frame->setGeometry(0, 0, 1100, 800);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));

    CNoteList file;
    file.AddNote(MakeNote(1, "apples and pears"));
    file.AddNote(MakeNote(2, "only pears"));
    file.AddNote(MakeNote(3, "more apples"));
    ASSERT_TRUE(file.WriteNoteFile(root.Path("Data Files/Notes/DAY01012001.dat")));
    EXPECT_EQ(HitPixels(frame->GetActiveView()), 0);

    CSearchEditBox* box = frame->m_wndSearchBar->SearchBox();
    ClickOnScreen(box);
    // Typed keys go to whatever has the focus, so the box must have it first.
    ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }, 5000));
    Xdo({"type", "--delay", "10", "apples"});
    EXPECT_EQ(box->text(), QString("apples"));

    QString report;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout,
                     [&]
                     {
                         auto* done = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                         // The box can be modal before it is the active window, and a Return sent
                         // that early could go to another one.
                         if (!done || !done->isActiveWindow())
                             return;
                         poll.stop();
                         report = done->windowTitle() + "|" + done->text();
                         KeepScreenshot("search-finished.png");
                         Xdo({"key", "Return"});
                     });
    poll.start();
    Xdo({"key", "Return"});
    // report is filled before Return is sent, so the box must also be gone before the results are
    // read.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !report.isEmpty() && !QApplication::activeModalWidget(); }, 10000));
    EXPECT_EQ(report, QString("Finished Search!|Your search returned  *2*  results."));

    QList<int> ids;
    for (int i = 0; i < app.m_CurrentNotes.GetCount(); ++i)
        ids.append(app.m_CurrentNotes.GetAt(i)->m_nId);
    // Sorted, because only which notes were found matters here, not their order.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<int>{1, 3}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return HitPixels(frame->GetActiveView()) > 100; }, 5000));
    KeepScreenshot("search-results.png");

    app.ExitInstance();
    SetPrompts(nullptr);
    Profile::Open()->clear();
}
