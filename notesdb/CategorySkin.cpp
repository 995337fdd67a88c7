/*
 * Supplies the category bitmaps by id, either from an installed provider or by painting them with
 * QPainter. A lookup asks the provider first; without one it paints the image on first use and
 * answers later lookups from a cache. The provider's images bypass that cache, so removing the
 * provider brings back the artwork already painted.
 */
#include "notesdb/CategorySkin.h"

#include "notesdb/NoteCard.h"
#include "platform/Colorref.h"

#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace
{
std::function<QImage(int)> g_provider;

QImage NewImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// A folder tab in the level's colour with one dot per level; greyed for a
// level that holds no notes.
QImage LevelIcon(int level, bool withNotes)
{
    // Indexed by level, which must be 0 to 3; DrawArtwork's id ranges guarantee that.
    static const QColor colours[4] = {QColor(242, 194, 48), QColor(91, 194, 91), QColor(240, 138, 60),
                                      QColor(176, 124, 224)};
    const QColor fill = withNotes ? colours[level] : QColor(184, 184, 184);
    const QColor outline = withNotes ? fill.darker(180) : QColor(120, 120, 120);

    QImage image = NewImage(19, 20);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(outline, 1));
    QPainterPath tab;
    tab.addRoundedRect(QRectF(1.5, 3.5, 8, 4), 1.5, 1.5);
    p.fillPath(tab, fill.lighter(115));
    p.drawPath(tab);
    QPainterPath body;
    body.addRoundedRect(QRectF(1.5, 5.5, 16, 12), 2, 2);
    p.fillPath(body, fill);
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(withNotes ? QColor(Qt::white) : QColor(235, 235, 235));
    // Level 3 gets four dots, at x = 3.5, 7, 10.5 and 14; the last ends at 16.5, just inside the
    // body's right edge at 17.5.
    for (int i = 0; i <= level; ++i)
        p.drawEllipse(QRectF(3.5 + i * 3.5, 10.5, 2.5, 2.5));
    return image;
}

QLinearGradient PanelGradient(int height)
{
    QLinearGradient g(0, 0, 0, height);
    g.setColorAt(0.0, QColor(70, 100, 255));
    g.setColorAt(0.5, QColor(0, 0, 255));
    g.setColorAt(1.0, QColor(0, 0, 190));
    return g;
}

// One end of the panel: a rounded cap with a light rim on the card's colour,
// which covers the panel's frame beyond the curve; the middle is one column
// of the same gradient.
QImage PanelPiece(int id)
{
    const int height = 28;
    const int width = id == 149 ? 1 : 10;
    QImage image = NewImage(width, height);
    if (id != 149)
        image.fill(ColorFromColorref(CNoteCard::kCardBackground));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (id == 149)
    {
        p.fillRect(image.rect(), PanelGradient(height));
        return image;
    }
    // The rounded rectangle is 20 wide but the image 10, so half of it is clipped: from 0.5 the
    // left corners show, from -10.5 it ends at 9.5 and the right corners show.
    const qreal x = id == 150 ? 0.5 : -10.5;
    QPainterPath cap;
    cap.addRoundedRect(QRectF(x, 0.5, 20, height - 1), 6, 6);
    p.fillPath(cap, PanelGradient(height));
    p.setPen(QPen(QColor(150, 170, 255), 1));
    p.drawPath(cap);
    return image;
}

QImage DrawArtwork(int id)
{
    if (id >= 136 && id <= 139)
        return LevelIcon(id - 136, true);
    if (id >= 141 && id <= 144)
        return LevelIcon(id - 141, false);
    if (id >= 149 && id <= 151)
        return PanelPiece(id);
    return QImage();
}
} // namespace

QImage CategorySkinBitmap(int id)
{
    if (g_provider)
        return g_provider(id);
    static QHash<int, QImage> drawn;
    auto it = drawn.find(id);
    // Null images are kept too, so an id without artwork is not tried again.
    if (it == drawn.end())
        it = drawn.insert(id, DrawArtwork(id));
    return it.value();
}

void SetCategorySkinProvider(std::function<QImage(int)> provider)
{
    g_provider = std::move(provider);
}
