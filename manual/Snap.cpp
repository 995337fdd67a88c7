// Saves what the X server shows of a window (or of the whole screen) as a PNG,
// no wider than a given width, for the manual's screenshots.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
    {
        std::fprintf(stderr, "usage: tw_snap <out.png> [window id] [largest width]\n");
        return 2;
    }
    const WId window = args.size() > 2 ? WId(args[2].toULongLong(nullptr, 0)) : 0;
    const int width = args.size() > 3 ? args[3].toInt() : 760;
    QImage image = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
    if (image.isNull())
        return 1;
    if (image.width() > width)
        image = image.scaledToWidth(width, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_RGB888).save(args[1], "PNG", 9) ? 0 : 1;
}
