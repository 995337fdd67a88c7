#include "panels/CategoryImages.h"

#include "resources/TwResources.h"

#include <QBitmap>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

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

QRect CategoryItemLabelRect(const QTreeWidget& tree, const QTreeWidgetItem* item)
{
    if (!item)
        return QRect();
    QStyleOptionViewItem option;
    option.initFrom(tree.viewport());
    option.font = tree.font();
    option.rect = tree.visualItemRect(item);
    option.features |= QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
    option.text = item->text(0);
    option.icon = item->icon(0);
    option.decorationSize = tree.iconSize();
    option.showDecorationSelected = tree.selectionBehavior() == QAbstractItemView::SelectRows;
    QRect text = tree.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &tree);
    text.setWidth(tree.fontMetrics().horizontalAdvance(item->text(0)) + 6);
    return text;
}
