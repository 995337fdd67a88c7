/*
 * Loads icon lists for trees, builds a one-branch tree of four levels and works out where an
 * item's label is drawn. The functions hold no state between calls; what ties them together is the
 * order of the image list, with one set of level icons at 0 to 3 and the other at 4 to 7, and the
 * shape of the chain, which CategoryChainItem walks by first children.
 */
#include "panels/CategoryImages.h"

#include "platform/Colorref.h"
#include "resources/TwResources.h"

#include <QBitmap>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTreeWidget>

namespace
{
constexpr int kMaskBitmap = 140;
constexpr int kLevels = 4;
} // namespace

const QList<int> kCategoryLevelBitmaps = {136, 137, 138, 139, 141, 142, 143, 144};

void BuildCategoryChain(QTreeWidget& tree, const QList<QIcon>& images, const QString& text, int rowHeight)
{
    tree.setIconSize(kCategoryImageSize);
    QPalette colours = tree.palette();
    for (auto role : {QPalette::Base, QPalette::Window})
        colours.setColor(role, ColorFromColorref(RGB(0, 0, 128)));
    colours.setColor(QPalette::Text, Qt::white);
    tree.setPalette(colours);

    tree.clear();
    QTreeWidgetItem* parent = nullptr;
    for (int level = 0; level < kLevels; ++level)
    {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
        item->setText(0, text);
        item->setData(0, Qt::UserRole, level);
        // Level 2 takes image 6; a list that is too short gives an empty icon.
        item->setIcon(0, images.value(level + kLevels));
        if (rowHeight > 0)
            item->setSizeHint(0, QSize(1, rowHeight));
        parent = item;
    }
    tree.expandAll();
}

QTreeWidgetItem* CategoryChainItem(const QTreeWidget& tree, int level)
{
    QTreeWidgetItem* item = tree.topLevelItem(0);
    // Stops early when the chain is shorter than level, as child(0) is then null.
    for (int i = 0; item && i < level; ++i)
        item = item->child(0);
    // A negative level skips the loop and would otherwise return the root.
    return level >= 0 ? item : nullptr;
}

QList<QIcon> CategoryImageList(const QList<int>& bitmapIds)
{
    return TreeImageList(bitmapIds, kMaskBitmap);
}

QList<QIcon> TreeImageList(const QList<int>& bitmapIds, int maskBitmapId)
{
    InitTwResources();
    // A mask that fails to load has size 0 x 0, which matches no loaded image, so those stay
    // unmasked.
    const QPixmap maskImage(BitmapResourcePath(maskBitmapId));
    QList<QIcon> icons;
    for (int id : bitmapIds)
    {
        QPixmap image(BitmapResourcePath(id));
        if (image.isNull())
        {
            // The empty icon keeps each later icon at the position of its id.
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
    // Rebuilds the options for drawing the item, so that the style places the text after the icon.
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
    // The label's width comes from its text plus 6 pixels, so 50 pixels of text make a width of
    // 56, however wide the row is.
    text.setWidth(tree.fontMetrics().horizontalAdvance(item->text(0)) + 6);
    return text;
}
