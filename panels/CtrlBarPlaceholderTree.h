#pragma once

class QTreeWidget;
class QWidget;

// An empty tree in the side bar's colours, for a page whose tree cannot be
// browsed yet.
QTreeWidget* CtrlBarPlaceholderTree(QWidget* page);
