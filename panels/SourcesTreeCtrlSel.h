#pragma once

#include "panels/SelTreeCtrl.h"
#include "panels/SourcesSelectionModel.h"

#include <QIcon>
#include <QList>

// The sources tree of the side bar's sources page: the sources with notes,
// grouped as the page's combo says. Clicks pick and drop the notes of a
// source or of a whole group; the tree never changes the database.
class CSourcesTreeCtrlSel : public CSelTreeCtrl
{
    Q_OBJECT

public:
    explicit CSourcesTreeCtrlSel(QWidget* parent = nullptr);

    // Looks, images and colours; once, by the page that hosts the tree.
    void Init(QWidget* page);
    // Rebuilds the tree from a copy of the sources with the grouping of the
    // setting CtrlBarSortSrc, which turns 20 when it holds a value the tree
    // does not know; noteIds (the current list) become the selection.
    void Fill(CSourceList sources, CIdList noteIds);
    void ShowNote(int noteId);
    void EnsureSelectionVisible();

    void PrintNotes(CIdList noteIds);
    void ExportNotes(CIdList noteIds);
    void DeleteNotes(CIdList noteIds);

    const CSourcesSelectionModel& Model() const { return m_model; }

    void OnLButtonDown(const QPoint& point) override;
    void OnRButtonDown(const QPoint& point, const QPoint& global) override;

protected:
    void Sync() override;
    void SetModelExpanded(int item, bool expanded) override;

private:
    void BuildItems();

    CSourcesSelectionModel m_model;
    QList<QIcon> m_images;
    QWidget* m_pPage = nullptr;
};
