#pragma once

#include "panels/CategorySelectionModel.h"

#include <QIcon>
#include <QList>
#include <QTreeWidget>

#include <vector>

class CMainFrame;

// The category tree of the side bar's categories page. It draws the items of
// its selection model and forwards clicks and menu commands to it; after each
// one the main frame's current list becomes the tree's selection.
class CCategoryTreeCtrlSel : public QTreeWidget
{
    Q_OBJECT

public:
    // Where a point lies on the tree.
    enum class Hit
    {
        Nowhere,
        Button, // the expand button of an item with subcategories
        Icon,
        Label
    };

    explicit CCategoryTreeCtrlSel(QWidget* parent = nullptr);

    // Looks, images and colours; once, by the page that hosts the tree.
    void Init(QWidget* page);
    // Rebuilds the tree from a copy of the forest; noteIds (the current list)
    // become the selection.
    void Fill(CCategoryTreeList forest, CIdList noteIds);
    // Brings the item that holds the note into view; an id below 1 the selection.
    void ShowNote(int noteId);
    void EnsureSelectionVisible();

    // The side bar's note actions on an item's notes (nothing for item -1).
    void CollectNoteIds(CIdList& out, int item, bool withSubtree) const;
    void PrintNotes(int item, bool withSubtree);
    void ExportNotes(int item, bool withSubtree);
    void DeleteNotes(int item, bool withSubtree);

    const CCategorySelectionModel& Model() const { return m_model; }
    QTreeWidgetItem* TreeItem(int item) const;
    int ItemOf(const QTreeWidgetItem* treeItem) const;
    // Points in the viewport's coordinates.
    Hit HitTest(const QPoint& point, int* item = nullptr) const;
    QRect IconRect(int item) const;
    QRect LabelRect(int item) const;
    int HotItem() const { return m_nHotItem; }

    // The mouse handlers, with points in the viewport's coordinates.
    void OnLButtonDown(const QPoint& point);
    void OnLButtonDblClk(const QPoint& point);
    void OnRButtonDown(const QPoint& point, const QPoint& global);
    void OnMouseMove(const QPoint& point);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;

private:
    void RunNoteAction(CCategorySelectionModel::NoteAction action, int item, bool withSubtree);
    void BuildItems();
    // Brings every item's label, image and expansion in line with the model.
    void Sync();
    void ApplyTarget(const CCategorySelectionModel::ViewTarget& target);
    // The current list becomes the selection; the tree takes the focus.
    void HandOver();
    void ClearCaret();
    void SetHotItem(int item);
    CMainFrame* Frame() const;
    QStyleOptionViewItem ItemOption(int item) const;
    bool IsAboveFirstVisible(int item) const;

    CCategorySelectionModel m_model;
    std::vector<QTreeWidgetItem*> m_treeItems;
    QList<QIcon> m_images;
    QWidget* m_pPage = nullptr;
    int m_nHotItem = -1;
    bool m_bSyncing = false;
};
