#include "panels/CategoryImages.h"

#include "resources/TwResources.h"

#include <QBitmap>
#include <QPixmap>

namespace
{
constexpr int kMaskBitmap = 140;
} // namespace

QList<QIcon> CategoryImageList(const QList<int>& bitmapIds)
{
    return TreeImageList(bitmapIds, kMaskBitmap);
}

QList<QIcon> TreeImageList(const QList<int>& bitmapIds, int maskBitmapId)
{
    InitTwResources();
    const QPixmap maskImage(BitmapResourcePath(maskBitmapId));
    QList<QIcon> icons;
    for (int id : bitmapIds)
    {
        QPixmap image(BitmapResourcePath(id));
        if (image.isNull())
        {
            icons.append(QIcon());
            continue;
        }
        // The mask (black where the image is) is for images without transparency.
        if (!image.hasAlphaChannel() && maskImage.size() == image.size())
            image.setMask(QBitmap::fromImage(maskImage.toImage(), Qt::MonoOnly));
        icons.append(QIcon(image));
    }
    return icons;
}
