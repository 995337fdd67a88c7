/*
 * Declares a page that holds one category tree and overrides the page's layout, rebuild and
 * show-note calls to forward them to that tree.
 */
#pragma once

#include "panels/CtrlBarPage.h"

class CCategoryTreeCtrlSel;

// The side bar's first page: the category tree.
class CCtrlCategoriesPg : public CCtrlBarPage
{
    Q_OBJECT

public:
    explicit CCtrlCategoriesPg(CControlBarSheet* sheet);

    void ShowNote(int noteId) override;
    CCategoryTreeCtrlSel* Tree() const { return m_treeCategories; }

protected:
    void LayoutControls() override;
    void RebuildTree(const CIdList& currentIds) override;

private:
    CCategoryTreeCtrlSel* m_treeCategories;
};
