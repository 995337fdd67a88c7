#pragma once

#include <QIcon>
#include <QList>

// The 19 x 20 level images of the category trees, by bitmap id, in the
// order given: an image that cannot be loaded is an empty icon.
QList<QIcon> CategoryImageList(const QList<int>& bitmapIds);
// The size the category trees draw their images at.
constexpr QSize kCategoryImageSize(19, 20);
