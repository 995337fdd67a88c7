#pragma once

#include <QIcon>
#include <QList>

// The images of a tree, by bitmap id, in the order given, with the mask
// bitmap for images without transparency: an image that cannot be loaded is
// an empty icon.
QList<QIcon> TreeImageList(const QList<int>& bitmapIds, int maskBitmapId);
// The 19 x 20 level images of the category trees.
QList<QIcon> CategoryImageList(const QList<int>& bitmapIds);
// The size the category trees draw their images at.
constexpr QSize kCategoryImageSize(19, 20);
