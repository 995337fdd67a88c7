#pragma once

// The look the category trees share: their level images and where an item's label lies.

#include <QIcon>
#include <QList>
#include <QRect>

class QTreeWidget;
class QTreeWidgetItem;

// The images of a tree, by bitmap id, in the order given, with the mask
// bitmap for images without transparency: an image that cannot be loaded is
// an empty icon.
QList<QIcon> TreeImageList(const QList<int>& bitmapIds, int maskBitmapId);
// The 19 x 20 level images of the category trees.
QList<QIcon> CategoryImageList(const QList<int>& bitmapIds);
// The size the category trees draw their images at.
constexpr QSize kCategoryImageSize(19, 20);
// The category trees' level images by bitmap id: levels 1 to 4 assigned, then
// the same levels unassigned.
extern const QList<int> kCategoryLevelBitmaps;
// Empties the tree and builds its chain: one item a level, each the child of
// the one above, labelled text with its level's unassigned image, white on
// navy; a row height above 0 sets every row's height.
void BuildCategoryChain(QTreeWidget& tree, const QList<QIcon>& images, const QString& text, int rowHeight = 0);
// The chain's item of a level (0 to 3); null for none.
QTreeWidgetItem* CategoryChainItem(const QTreeWidget& tree, int level);
// Where an item's label lies in the tree's viewport: a click there (or on
// the icon left of it) is a click on the item.
QRect CategoryItemLabelRect(const QTreeWidget& tree, const QTreeWidgetItem* item);
