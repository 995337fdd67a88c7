// Shipped data files (logo, online picture, busy animation), the view's drag
// cursors and the program icon.
#include "Artwork.h"
#include "GifWriter.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace
{
using namespace Art;

// Accent colour of the titles, the globe and the splash border. BusyFrames also derives its whole
// colour table from it.
const QColor kTeal(0, 110, 126);

// Leaves its font and pen set on the painter, so callers choose their own again before they draw
// further text.
void Title(QPainter& p, const QRect& r, int pixelSize, const QString& text)
{
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont title(QStringLiteral("Liberation Serif"));
    title.setPixelSize(pixelSize);
    title.setBold(true);
    p.setFont(title);
    p.setPen(kTeal);
    p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
}

// Draws three cards from the rearmost to the front one, which lies exactly on the given rectangle.
// The rear cards stick out to the right by up to 18 percent of the width and upwards by 20 percent
// of the height, so callers leave that much room.
void CardStack(QPainter& p, const QRectF& r)
{
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 2; i >= 0; --i)
    {
        const QRectF card = r.translated(i * r.width() * 0.09, -i * r.height() * 0.1);
        p.setPen(QPen(QColor(30, 60, 60), 1.5));
        p.setBrush(i == 0 ? QColor(Qt::white) : CardBackground().lighter(100 + i * 25));
        p.drawRoundedRect(card, 4, 4);
        if (i == 0)
        {
            p.setPen(QPen(QColor(120, 150, 150), 1.2));
            // The spacing follows the card's height and the lines stop 4 pixels above its lower
            // edge. A card 56 high gets lines at 16.8, 26.88, 36.96 and 47.04 below its top.
            for (qreal y = card.top() + card.height() * 0.3; y < card.bottom() - 4; y += card.height() * 0.18)
                p.drawLine(QPointF(card.left() + 6, y), QPointF(card.right() - 6, y));
        }
    }
}

} // namespace

namespace Art
{
QImage Logo()
{
    QImage image = Canvas(340, 120, Qt::white);
    QPainter p(&image);
    CardStack(p, QRectF(16, 40, 70, 56));
    Title(p, QRect(110, 14, 230, 60), 46, QStringLiteral("Tallowin"));
    p.setFont(Sans(15));
    p.setPen(QColor(90, 100, 100));
    p.drawText(QRect(112, 72, 230, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Research Notebook"));
    return image;
}

QImage Splash(int width, int height)
{
    QImage image = Canvas(width, height, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0, QColor(232, 244, 244));
    sky.setColorAt(1, QColor(176, 214, 214));
    p.fillRect(image.rect(), sky);
    // The layout is laid out for a width of 480, where the factor is 1. Sizes and positions follow
    // the width; only the footer, the background and the border also follow the height.
    const double s = width / 480.0;
    CardStack(p, QRectF(34 * s, 110 * s, 120 * s, 96 * s));
    Title(p, QRect(int(180 * s), int(70 * s), int(290 * s), int(80 * s)), int(58 * s),
          QStringLiteral("Tallowin"));
    p.setFont(Sans(int(18 * s)));
    p.setPen(QColor(60, 80, 80));
    p.drawText(QRect(int(184 * s), int(146 * s), int(290 * s), int(28 * s)), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Research Notebook"));
    p.setFont(Sans(int(13 * s)));
    p.drawText(QRect(0, height - int(34 * s), width - int(16 * s), int(24 * s)),
               Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Version 1.34  -  Brassfeld Software"));
    p.setPen(QPen(kTeal, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, width - 2, height - 2));
    return image;
}
} // namespace Art

namespace
{

QImage OnlinePicture()
{
    QImage image = Canvas(420, 220, QColor(244, 250, 250));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    DrawGlyph(p, Glyph::Globe, QRectF(24, 50, 110, 110), kTeal);
    Title(p, QRect(150, 50, 260, 40), 30, QStringLiteral("Tallowin Online"));
    p.setFont(Sans(14));
    p.setPen(QColor(50, 60, 60));
    p.drawText(QRect(152, 96, 250, 70), Qt::TextWordWrap,
               QStringLiteral("Tutorials, tips and program updates are on the Tallowin web site."));
    return image;
}

// A ring of twelve spokes with a bright head running round; drawn as coverage
// over white so that every pixel is one of 256 blends of white and teal.
QList<QImage> BusyFrames()
{
    // The frame count is also the spoke count: twelve spokes 30 degrees apart close the circle,
    // and each frame moves the head on by one spoke, so the last frame leads back into the first.
    const int size = 48, frames = 12;
    QList<QRgb> table;
    for (int i = 0; i < 256; ++i)
    {
        // Entry 0 is pure white and entry 255 the full teal. For the green value 110, entry 128
        // gives 255 - 145 * 128 / 255 = 183.
        const auto mix = [i](int c) { return 255 - (255 - c) * i / 255; };
        table << qRgb(mix(kTeal.red()), mix(kTeal.green()), mix(kTeal.blue()));
    }
    QList<QImage> result;
    for (int f = 0; f < frames; ++f)
    {
        // The grey value serves as coverage: 0 is background and brighter means more teal.
        QImage coverage(size, size, QImage::Format_Grayscale8);
        coverage.fill(0);
        QPainter p(&coverage);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(size / 2.0, size / 2.0);
        for (int s = 0; s < frames; ++s)
        {
            // Spoke f is the head with age 0, and the spokes behind it grow older. Adding the
            // frame count keeps the remainder from going negative: in frame 0, spoke 11 has age 1.
            const int age = (f - s + frames) % frames;
            // Brightness falls by 22 per step, from 255 at the head to 57 at age 9. Ages 10 and 11
            // would give 35 and 13 and are held at 40, so the whole ring stays visible.
            const int level = std::max(40, 255 - age * 22);
            p.save();
            p.rotate(s * 30.0);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(level, level, level));
            p.drawRoundedRect(QRectF(-2.5, -21, 5, 11), 2.5, 2.5);
            p.restore();
        }
        p.end();
        QImage frame(size, size, QImage::Format_Indexed8);
        // The table has to be set before the pixels, because setPixel on an indexed image accepts
        // only indexes the table contains. The coverage byte is itself the index.
        frame.setColorTable(table);
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                frame.setPixel(x, y, coverage.constScanLine(y)[x]);
        result << frame;
    }
    return result;
}

// 104: a card that can be dropped here; 105: nothing to drop on.
QImage DropCursor(bool canDrop)
{
    QImage image = Clear(32, 32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPolygonF arrow({QPointF(1, 1), QPointF(1, 17), QPointF(5, 13), QPointF(8, 20), QPointF(11, 19),
                     QPointF(8, 12), QPointF(13, 12)});
    // The white outline keeps the black arrow visible on dark backgrounds.
    p.setPen(QPen(Qt::white, 1.2));
    p.setBrush(Qt::black);
    p.drawPolygon(arrow);
    // The sign sits to the lower right, so the arrow's tip at (1, 1) stays uncovered.
    if (canDrop)
    {
        p.setPen(QPen(QColor(20, 50, 50), 1));
        p.setBrush(CardBackground());
        p.drawRoundedRect(QRectF(12.5, 16.5, 17, 12), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(15.5, 19.5, 11, 6));
    }
    else
    {
        p.setPen(QPen(QColor(200, 0, 0), 2.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(15, 15, 14, 14));
        p.drawLine(QPointF(17.5, 26.5), QPointF(26.5, 17.5));
    }
    return image;
}

QImage ProgramIcon()
{
    QImage image = Clear(48, 48);
    QPainter p(&image);
    // The rear cards reach up to about y = 10.8, and the pencil is drawn last so that it lies over
    // them.
    CardStack(p, QRectF(5, 16, 32, 26));
    DrawGlyph(p, Glyph::Pencil, QRectF(22, 4, 24, 24), QColor(150, 70, 20));
    return image;
}

// The capture agent's icon: a note card taking in text, in the notification
// area at 16 to 24 pixels.
QImage AgentIcon(int size)
{
    QImage image = Clear(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Coordinates are given on a 32 x 32 grid, so at size 48 each unit is 1.5 pixels.
    const qreal s = size / 32.0;
    p.setPen(QPen(QColor(30, 60, 60), 1.5 * s));
    p.setBrush(CardBackground());
    p.drawRoundedRect(QRectF(3 * s, 12 * s, 26 * s, 18 * s), 2.5 * s, 2.5 * s);
    p.setPen(QPen(QColor(120, 150, 150), 1.5 * s));
    // The loop counts in grid units and scales only when drawing, so there are three lines, at 19,
    // 23 and 27, whatever the size.
    for (qreal y = 19; y < 28; y += 4)
        p.drawLine(QPointF(7 * s, y * s), QPointF(25 * s, y * s));
    DrawGlyph(p, Glyph::ArrowDown, QRectF(9 * s, 0, 14 * s, 14 * s), kTeal);
    return image;
}

bool Save(const QImage& image, const QString& path, const char* format)
{
    // Creates the target folder first, since QImage::save does not. If that fails, the save below
    // fails too and reports it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, format))
    {
        qWarning("cannot write %s", qPrintable(path));
        return false;
    }
    return true;
}
} // namespace

bool WriteExtraFiles(const QString& dir)
{
    // The results are joined with &=, which does not short-circuit: a failed file does not stop
    // the later ones, and the return value is true only if all were written.
    bool ok = Save(Logo().convertToFormat(QImage::Format_RGB888), dir + "/DataFiles/Logo.bmp", "BMP");
    ok &= Save(OnlinePicture().convertToFormat(QImage::Format_RGB888), dir + "/DataFiles/Online.bmp", "BMP");
    ok &= Save(Splash(480, 300).convertToFormat(QImage::Format_RGB888), dir + "/DataFiles/Splash.bmp", "BMP");
    // Twelve frames of 8 hundredths of a second make one turn of the ring last 0.96 seconds.
    ok &= WriteAnimatedGif(dir + "/DataFiles/ProgVid.gif", BusyFrames(), 8);
    ok &= Save(DropCursor(true), dir + "/cursors/104.png", "PNG");
    ok &= Save(DropCursor(false), dir + "/cursors/105.png", "PNG");
    ok &= Save(ProgramIcon(), dir + "/icons/128.png", "PNG");
    // The agent's icon shares the number 128 with the program icon; the folder keeps them apart.
    ok &= Save(AgentIcon(48), dir + "/agent/128.png", "PNG");
    ok &= Save(AgentIcon(32), dir + "/agent/132.png", "PNG");
    return ok;
}
