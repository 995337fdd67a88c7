#pragma once

#include "notesdb/CategoryTreeList.h"
#include "platform/Colorref.h"

#include <QPointer>
#include <QTreeWidget>

class QLabel;
class QMenu;

// The tree of the category-tree editor: one item per category of its working
// copy of the forest, with the "<UNASSIGNED>" item for the notes without
// category. Every gesture (menu commands, dragging a category onto another
// place) changes the working copy through the forest's own operations and
// then shows the result.
class CEditCategoriesCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    enum Command
    {
        ID_EDITCAT_NEW_LEVEL1 = 2292,
        ID_EDITCAT_NEW_SUB = 2294,
        ID_EDITCAT_DELETE = 2296,
        ID_EDITCAT_RENAME = 2298
    };
    static constexpr int kDraggedImage = 8;

    explicit CEditCategoriesCtrl(QWidget* parent = nullptr);
    ~CEditCategoriesCtrl() override;

    void Init(QWidget* owner);
    void Fill(CCategoryTreeList forest, COLORREF background);
    CCategoryTreeList GetForest() const { return m_Forest; }

    void CreateLevel1Category();
    void CreateSubcategory();
    void DeleteCategory();
    void RenameCategory();

    // The item of a node id, null when none.
    QTreeWidgetItem* FindItemById(int id) const;
    static int NodeIdOf(const QTreeWidgetItem* item);
    static int ImageOf(const QTreeWidgetItem* item);
    bool IsDragging() const { return m_bDragging; }
    QTreeWidgetItem* DropTarget() const { return m_hDropTarget; }
    // Where a click or a drop hits an item: on its icon or label.
    QTreeWidgetItem* HitItem(const QPoint& point) const;
    QRect LabelRect(const QTreeWidgetItem* item) const;

protected:
    // Shows a popup menu at a global position; the command chosen, or 0.
    virtual int TrackPopupMenu(QMenu& menu, const QPoint& globalPos);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnRButtonDown(const QPoint& point);
    void OnLButtonDown(const QPoint& point);
    void OnTvnBegindrag(QTreeWidgetItem* item, const QPoint& point);
    void OnMouseMove(const QPoint& point);
    void EndDrag();
    // The drag image goes, the mouse is free again and no drag is in progress.
    void StopTracking();
    // No dragged item, no drop target, no drop highlight.
    void ForgetDrag();
    // The dragged item as it was before the drag, selected; the drag is forgotten.
    void PutBack();
    void FinishDrop(int movedId, int targetId, bool wasUnassigned, bool toEmptySpace, bool toUnassigned,
                    int formerParentId);

    QTreeWidgetItem* InsertNode(const CCategoryNode& node, QTreeWidgetItem* parent, int topIndex = -1);
    void SortChildren(QTreeWidgetItem* parent);
    void SortTopLevel() { SortChildren(nullptr); }
    void UpdateItemText(QTreeWidgetItem* item, bool withAncestors = false);
    void UpdateSuffix(QTreeWidgetItem* item);
    void SetImage(QTreeWidgetItem* item, int image);
    QTreeWidgetItem* RebuildTopLevelTree(QTreeWidgetItem* item);
    QTreeWidgetItem* FindItemInTree(QTreeWidgetItem* top, int id) const;
    void ExpandPathTo(QTreeWidgetItem* item);
    void ShowItem(int id);
    void SelectOnly(QTreeWidgetItem* item);
    void SetDropHilite(QTreeWidgetItem* item);
    static QTreeWidgetItem* TopLevelOf(QTreeWidgetItem* item);
    static bool IsAncestorOf(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* item);
    QString LabelOf(const CCategoryNode& node) const;
    int ImageOfNode(const CCategoryNode& node) const;

    QPointer<QWidget> m_pOwner;
    QList<QIcon> m_ImageList;
    QLabel* m_pDragImage = nullptr;
    bool m_bDragging = false;
    QTreeWidgetItem* m_hDragItem = nullptr;
    QTreeWidgetItem* m_hDropTarget = nullptr;
    QTreeWidgetItem* m_hLastExpanded = nullptr;
    QTreeWidgetItem* m_hDropHilite = nullptr;
    QTreeWidgetItem* m_hPressed = nullptr;
    QPoint m_ptPressed;
    int m_nSavedImage = 0;
    int m_nMoveCount = 0;
    int m_nRowHeight = 0;
    CCategoryTreeList m_Forest;
};
