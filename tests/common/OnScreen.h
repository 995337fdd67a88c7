#pragma once

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QScreen>
#include <QString>
#include <QWidget>

namespace TestSupport
{
// Saves an image where TW_SCREENSHOT_DIR asks for it, for a person to look at.
inline void KeepShot(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("TW_SCREENSHOT_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        image.save(folder + "/" + name);
}

// What the X server shows of a widget.
inline QImage ScreenShotOf(QWidget* widget)
{
    const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    return widget->screen()
        ->grabWindow(0, origin.x(), origin.y(), widget->width(), widget->height())
        .toImage();
}
} // namespace TestSupport
