#pragma once

#include "panels/CategorySelectionModel.h"
#include "panels/SelTreeCtrl.h"

#include <QIcon>
#include <QList>

// The category tree of the side bar's categories page. It draws the items of
// its selection model and forwards clicks and menu commands to it; after each
// one the main frame's current list becomes the tree's selection.
class CCategoryTreeCtrlSel : public CSelTreeCtrl
{
    Q_OBJECT

public:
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

    void OnLButtonDown(const QPoint& point) override;
    void OnLButtonDblClk(const QPoint& point) override;
    void OnRButtonDown(const QPoint& point, const QPoint& global) override;

protected:
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
    bool ItemHasChildren(int item) const override { return m_model.HasChildren(item); }
    // Brings every item's label, image and expansion in line with the model.
    void Sync() override;
    void SetModelExpanded(int item, bool expanded) override;

private:
    void RunNoteAction(CCategorySelectionModel::NoteAction action, int item, bool withSubtree);
    void BuildItems();
    // The current list becomes the selection; the tree takes the focus.

    CCategorySelectionModel m_model;
    QList<QIcon> m_images;
    QWidget* m_pPage = nullptr;
};
