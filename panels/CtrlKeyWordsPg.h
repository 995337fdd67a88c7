/*
 * Declares a page that holds one key-word tree and overrides the page's layout, rebuild and
 * show-note calls to forward them to it.
 */
#pragma once

#include "panels/CtrlBarPage.h"

class CKeyWordTreeCtrlSel;

// The side bar's third page: the key-word tree.
class CCtrlKeyWordsPg : public CCtrlBarPage
{
    Q_OBJECT

public:
    explicit CCtrlKeyWordsPg(CControlBarSheet* sheet);

    void ShowNote(int noteId) override;
    CKeyWordTreeCtrlSel* Tree() const { return m_treeKeyWords; }

protected:
    void LayoutControls() override;
    void RebuildTree(const CIdList& currentIds) override;

private:
    CKeyWordTreeCtrlSel* m_treeKeyWords;
};
