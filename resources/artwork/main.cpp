// Paints every bitmap of the program and writes it into the resources folder:
//   tw_artwork <resources folder>
// writes bitmaps/<id>.png, bitmaps.qrc, the cursors, the program icon and the
// shipped data files. Run it with QT_QPA_PLATFORM=offscreen; the output is
// committed, so a build never runs it.
#include "Artwork.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: tw_artwork <resources folder>\n");
        return 2;
    }
    const QString dir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();

    ArtSet art;
    AddSkinArt(art);
    AddButtonArt(art);
    AddIconArt(art);
    AddPictureArt(art);

    QDir bitmaps(dir + "/bitmaps");
    bitmaps.mkpath(".");
    for (const QString& old : bitmaps.entryList({"*.png"}, QDir::Files))
        bitmaps.remove(old);
    bool ok = true;
    for (const auto& [id, image] : art)
    {
        const QImage out = image.hasAlphaChannel() ? image : image.convertToFormat(QImage::Format_RGB888);
        if (!out.save(bitmaps.filePath(QString::number(id) + ".png"), "PNG"))
        {
            std::fprintf(stderr, "cannot write bitmap %d\n", id);
            ok = false;
        }
    }
    ok &= WriteExtraFiles(dir);

    QFile qrc(dir + "/bitmaps.qrc");
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    QTextStream s(&qrc);
    s << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
    for (const auto& entry : art)
        s << "    <file>bitmaps/" << entry.first << ".png</file>\n";
    s << "    <file>cursors/104.png</file>\n    <file>cursors/105.png</file>\n";
    s << "    <file>icons/128.png</file>\n";
    s << "    <file>agent/128.png</file>\n    <file>agent/132.png</file>\n";
    s << "</qresource>\n</RCC>\n";
    std::printf("%zu bitmaps written to %s\n", art.size(), qPrintable(bitmaps.path()));
    return ok ? 0 : 1;
}
