#pragma once

#include "panels/CategorySelectionModel.h"
#include "tools/CommandGate.h"

#include "notesdb/IdList.h"

#include <QTreeWidget>

#include <functional>

#include <vector>

class CMainFrame;

// What the side bar's selection trees share: items drawn as image and label
// with the label lit while hot or selected, the hit test, the hot item under
// the pointer, clicks that never select items, the context menu, and bringing
// items into view. Items are numbered by the tree's own model.
class CSelTreeCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    // Where a point lies on the tree.
    enum class Hit
    {
        Nowhere,
        Button, // the expand button of an item with children
        Icon,
        Label
    };
    using ViewTarget = CCategorySelectionModel::ViewTarget;
    using MenuEntry = CCategorySelectionModel::MenuEntry;

    explicit CSelTreeCtrl(QWidget* parent = nullptr);

    QTreeWidgetItem* TreeItem(int item) const;
    int ItemOf(const QTreeWidgetItem* treeItem) const;
    // Points in the viewport's coordinates.
    Hit HitTest(const QPoint& point, int* item = nullptr) const;
    QRect IconRect(int item) const;
    QRect LabelRect(int item) const;
    int HotItem() const { return m_nHotItem; }

    // The mouse handlers, with points in the viewport's coordinates.
    virtual void OnLButtonDown(const QPoint& point) = 0;
    virtual void OnRButtonDown(const QPoint& point, const QPoint& global) = 0;
    virtual void OnLButtonDblClk(const QPoint& point);
    void OnMouseMove(const QPoint& point);

protected:
    // Background and text colours; the page calls this once through Init.
    void SetColours(const QColor& background);
    // A new tree item for the model's item; the tree keeps track of it.
    QTreeWidgetItem* MakeTreeItem(int item);
    void ResetTreeItems(int count);
    // The label and image of an item, set only when they changed.
    void SetLabelAndImage(int item, const QString& label, const QIcon& image, int imageIndex);
    virtual bool ItemHasChildren(int item) const;
    // Brings the tree in line with its model.
    virtual void Sync() = 0;

    // The model's side of an expansion the user changed in the tree, by the
    // keyboard or by scrolling an item into view; trees with children take it.
    virtual void SetModelExpanded(int item, bool expanded);
    // A left click of a tree whose model opens and closes items itself: on an
    // icon, a label or an expand button, as a command; then the selection
    // becomes the main window's list.
    template <class Model> void ClickItemAt(Model& model, const QPoint& point)
    {
        if (CCommandGate::Instance().IsBusy())
            return;
        const CCommandGate::Hold command(CCommandGate::Holder::Command);
        int item = -1;
        switch (HitTest(point, &item))
        {
        case Hit::Icon:
            model.ClickIcon(item);
            break;
        case Hit::Label:
            model.ClickLabel(item);
            break;
        case Hit::Button:
            model.SetExpanded(item, !model.IsExpanded(item));
            break;
        case Hit::Nowhere:
            break;
        }
        Sync();
        HandOver(model.Selection());
    }
    // The right click: the menu of the item under the point, or of the empty
    // space (item -1). command runs the chosen entry; then the selection
    // becomes the main window's list, unless the tree went away meanwhile.
    void RunContextMenu(const QPoint& point, const QPoint& global,
                        const std::function<QList<MenuEntry>(int item)>& menuOf,
                        const std::function<void(int item, int id)>& command,
                        const std::function<CIdList()>& selection);
    // The picked notes become the main window's list; the tree takes the focus.
    void HandOver(const CIdList& selection);

    void ApplyTarget(const ViewTarget& target);
    bool IsAboveFirstVisible(int item) const;
    // Whether the item lies wholly inside the viewport now.
    bool IsShown(int item) const;
    void ClearCaret();
    void SetHotItem(int item);
    CMainFrame* Frame() const;
    // The menu at the global point; the chosen command, 0 for none. alive
    // turns false when the tree went away meanwhile.
    int RunMenu(const QList<MenuEntry>& entries, const QPoint& global, bool* alive);
    // The menu of the item under the point (item), or of the empty space
    // (item -1), with the item hot while the menu is open.
    int ContextMenuAt(const QPoint& point, const QPoint& global,
                      const std::function<QList<MenuEntry>(int item)>& menuOf, int* item, bool* alive);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

    bool m_bSyncing = false;

private:
    QStyleOptionViewItem ItemOption(int item) const;

    std::vector<QTreeWidgetItem*> m_treeItems;
    int m_nHotItem = -1;
};
