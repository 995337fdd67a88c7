#pragma once

// What the tests on a display share: real input through the X server and
// screenshots for a person to look at.
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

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
} // namespace OnScreen
