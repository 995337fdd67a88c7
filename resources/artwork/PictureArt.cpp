// Larger pictures: the import dialog's legend, the category editor's help, the
// built-in splash and the about logo.
#include "Artwork.h"

#include <QPainter>

namespace
{
using namespace Art;

// Composes captioned pictures, partly from icons that are already in the art set. Legend and
// CategoryHelp fetch those icons by id with at(), which cannot add a missing entry, so
// AddSkinArt's siblings that store them, above all AddIconArt, must have run before AddPictureArt.
QImage Legend(const ArtSet& art)
{
    const struct
    {
        int id;
        const char* text;
    } rows[] = {
        {243, "Not checked: not imported"}, {242, "Checked: <NEW NOTE>"},    {245, "Checked: EXISTS (newer)"},
        {244, "Checked: EXISTS (older)"},   {246, "Checked: EXISTS (same)"},
    };
    // The 5 is the number of rows and must change with the table. The last row starts at y 6 + 4 *
    // 26 = 110 and ends at 134, within the height of 142.
    QImage image = Canvas(210, 8 + 5 * 26 + 4, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(Sans(12));
    p.setPen(QColor(30, 30, 30));
    int y = 6;
    for (const auto& row : rows)
    {
        p.drawImage(6, y, art.at(row.id));
        p.drawText(QRect(36, y, 170, 24), Qt::AlignVCenter | Qt::AlignLeft, QString::fromLatin1(row.text));
        y += 26;
    }
    p.setPen(QColor(150, 150, 150));
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so without the
    // -1 the right and bottom edges would fall outside.
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));
    return image;
}

QImage CategoryHelp(const ArtSet& art)
{
    QImage image = Canvas(250, 150, QColor(255, 255, 240));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor(150, 140, 100));
    p.drawRect(image.rect().adjusted(0, 0, -1, -1));

    // A small tree: one category dragged onto another.
    p.drawImage(10, 10, art.at(136));
    p.drawImage(26, 32, art.at(137));
    p.drawImage(26, 54, art.at(156));
    p.setPen(QColor(40, 40, 40));
    p.setFont(Sans(11, true));
    p.drawText(QPointF(33, 24), QStringLiteral("History"));
    p.drawText(QPointF(49, 46), QStringLiteral("Rome"));
    p.drawText(QPointF(49, 68), QStringLiteral("Greece"));
    p.setPen(QPen(QColor(200, 80, 0), 1.6));
    // The shaft and two barbs meet at (110, 64), so the arrow points at the dragged row.
    p.drawLine(QPointF(110, 64), QPointF(150, 40));
    p.drawLine(QPointF(110, 64), QPointF(117, 57));
    p.drawLine(QPointF(110, 64), QPointF(119, 64));

    p.setFont(Sans(11));
    p.setPen(QColor(30, 30, 30));
    p.drawText(QRect(10, 80, 232, 64), Qt::TextWordWrap | Qt::AlignLeft,
               QStringLiteral("Drag a category onto another to move it there. Right-click a category to "
                              "rename it, add a subcategory or delete it."));
    return image;
}
} // namespace

void AddPictureArt(ArtSet& art)
{
    art[281] = Legend(art);
    art[376] = CategoryHelp(art);
    // The online library's own: the splash shown when the data file is missing, and the about logo.
    art[4002] = Splash(400, 250);
    art[4005] = Logo();
}
