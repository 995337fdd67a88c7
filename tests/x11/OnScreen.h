#pragma once

// What the tests on a display share: real input through the X server and
// screenshots for a person to look at.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace OnScreen
{
// Saves an image where TW_SCREENSHOT_DIR asks for it.
inline void KeepScreenshot(const QString& name)
{
    const QString folder = qEnvironmentVariable("TW_SCREENSHOT_DIR");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    QGuiApplication::primaryScreen()->grabWindow(0).save(folder + "/" + name);
}

inline void Xdo(const QStringList& arguments)
{
    ASSERT_EQ(QProcess::execute("xdotool", arguments), 0) << arguments.join(' ').toStdString();
    QTest::qWait(150);
}

inline void ClickOnScreen(QWidget* widget)
{
    const QPoint centre = widget->mapToGlobal(widget->rect().center());
    Xdo({"mousemove", QString::number(centre.x()), QString::number(centre.y()), "click", "1"});
}

// Clicks the left button clicks times at a point of the widget.
inline void ClickAt(QWidget* widget, const QPoint& local, int clicks = 1)
{
    const QPoint at = widget->mapToGlobal(local);
    Xdo({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat",
         QString::number(clicks), "--delay", "80", "1"});
}

// Runs step from the event loop once ready() holds; if it never does, the
// test fails and the open popup and modal window are closed so nothing hangs.
inline void When(std::function<bool()> ready, std::function<void()> step)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout,
                     [timer, tries, ready, step]
                     {
                         if (ready())
                         {
                             timer->stop();
                             timer->deleteLater();
                             step();
                         }
                         else if (++*tries > 200)
                         {
                             timer->stop();
                             timer->deleteLater();
                             ADD_FAILURE() << "the expected window was not shown";
                             if (auto* popup = QApplication::activePopupWidget())
                                 popup->close();
                             if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                                 dialog->reject();
                         }
                     });
    timer->start();
}

// Runs step on the next modal window of type T (other than one still closing)
// once it has the keyboard, from the event loop that shows it; a window that
// never comes fails the test.
template <class T> void WhenModal(std::function<void(T*)> step, const QWidget* closing = nullptr)
{
    auto* timer = new QTimer;
    auto* tries = new int(0);
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout,
                     [timer, tries, step, closing]
                     {
                         auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
                         if (window && window != closing && window->isActiveWindow())
                         {
                             timer->stop();
                             timer->deleteLater();
                             delete tries;
                             step(window);
                         }
                         else if (++*tries > 200)
                         {
                             timer->stop();
                             timer->deleteLater();
                             delete tries;
                             ADD_FAILURE() << "the expected window was not shown";
                             if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                                 dialog->reject();
                         }
                         else if (auto* modal = QApplication::activeModalWidget())
                             modal->activateWindow();
                     });
    timer->start();
}
} // namespace OnScreen
