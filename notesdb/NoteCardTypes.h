#pragma once

#include <QImage>

#include <functional>

class CAuthorList;
class CCardHeightCache;
class IAttachmentBlockStyle;
class ICardBodies;

// The settings a card layout reads: ShowCats, CatsTop, ShowSources, SourceTop,
// SourceSize and the card zoom. A panel shows only when its setting is exactly 1.
struct CardSettings
{
    int showCats = 1;
    int catsTop = 0;
    int showSources = 1;
    int sourceTop = 0;
    int sourceSize = 15;
    double zoom = 1.0;
};

// The skin bitmaps of a card, looked up once per layout or paint. A null
// image is a bitmap that is not loaded.
struct CardSkin
{
    enum Corner
    {
        TopLeft,
        TopRight,
        BottomLeft,
        BottomRight
    };
    enum State
    {
        Normal,
        Hover,
        Selected
    };

    QImage corners[4][3];
    QImage newMarker[4];
    QImage dividerLeft;
    QImage dividerMiddle;
    QImage dividerRight;
    QImage sourceCorners[4]; // the source box's rounded corners

    // Reads the card's bitmaps by resource id from the application's store.
    static CardSkin FromBitmaps(const std::function<QImage(int)>& bitmapById);

    // A corner is laid out only when its normal and selected bitmaps are loaded.
    bool HasCorner(int corner) const
    {
        return !corners[corner][Normal].isNull() && !corners[corner][Selected].isNull();
    }
    bool HasDividerBitmaps() const
    {
        return !dividerLeft.isNull() && !dividerMiddle.isNull() && !dividerRight.isNull();
    }
};

// Everything a card needs besides the note: settings, skin, the card bodies
// (measuring and painting the text), the height cache (optional), the author
// table the source entry formats its citation with (without one the source
// entry is not shown) and the fonts and bitmaps of the attachment block
// (without them the attachments take no room).
struct CardContext
{
    CardSettings settings;
    CardSkin skin;
    ICardBodies* bodies = nullptr;
    CCardHeightCache* heights = nullptr;
    const CAuthorList* authors = nullptr;
    const IAttachmentBlockStyle* attachments = nullptr;
};
