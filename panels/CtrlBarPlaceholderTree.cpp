/*
 * Builds a disabled, headerless, empty tree with a dark blue background.
 */
#include "panels/CtrlBarPlaceholderTree.h"

#include <QTreeWidget>

QTreeWidget* CtrlBarPlaceholderTree(QWidget* page)
{
    auto* tree = new QTreeWidget(page);
    tree->setHeaderHidden(true);
    tree->setEnabled(false);
    QPalette colours = tree->palette();
    // The disabled tree draws from the Disabled group, so setting Active alone would not show.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colours.setColor(group, QPalette::Base, QColor(0, 0, 75));
    tree->setPalette(colours);
    return tree;
}
