#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>

#include <map>

class QPainter;

// The generator of our artwork: every bitmap the program looks up by number is
// painted here and written as resources/bitmaps/<id>.png.
using ArtSet = std::map<int, QImage>;

void AddSkinArt(ArtSet& art);    // card pieces, category panel, picture buttons, type icons
void AddButtonArt(ArtSet& art);  // three-stage buttons, search bar, side bar strip
void AddIconArt(ArtSet& art);    // tree and list images, masks, editor buttons, tabs
void AddPictureArt(ArtSet& art); // legend and help pictures

// Files outside the numbered bitmaps: logo, online picture, busy animation,
// cursors and the program icon.
bool WriteExtraFiles(const QString& resourcesDir);

namespace Art
{
enum class State
{
    Normal,
    Pressed,
    Hot
};

// Opaque canvas in one colour.
QImage Canvas(int width, int height, const QColor& fill);
// Fully transparent canvas.
QImage Clear(int width, int height);
QFont Sans(int pixelSize, bool bold = false);

// The card background 0x999966 and the state colours of the text frame.
QColor CardBackground();
QColor FrameNormal();
QColor FrameHover();
QColor FrameSelected();

enum class Glyph
{
    None,
    Check,
    Cross,
    Plus,
    Minus,
    ArrowLeft,
    ArrowRight,
    ArrowDown,
    Book,
    Books,
    Journal,
    Newspaper,
    Globe,
    Cap,
    Film,
    Podium,
    Note,
    NoteAdd,
    Printer,
    Tree,
    Eraser,
    Magnifier,
    MagnifierDb,
    MagnifierCards,
    TrayIn,
    TrayOut,
    Picture,
    TextLines,
    Document,
    Pdf,
    Grid,
    Music,
    FilmStrip,
    Html,
    Code,
    Question,
    Zip,
    Tag,
    Folder,
    Pencil
};

// The program's logo (the empty view, the about box) and its splash picture.
QImage Logo();
QImage Splash(int width, int height);

// Draws a pictogram into the rectangle in the given colour (antialiased).
void DrawGlyph(QPainter& p, Glyph glyph, const QRectF& r, const QColor& fg);

// The icon of attachment type 1 to 11, square, on white or transparent.
QImage AttachmentTypeIcon(int type, int size, bool opaque);
} // namespace Art
