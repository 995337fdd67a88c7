#pragma once

#include "panels/CtrlBarPage.h"

class QTreeWidget;

// The side bar's third page: the key-word tree. Its tree is still empty: the
// key words cannot be browsed from the side bar yet.
class CCtrlKeyWordsPg : public CCtrlBarPage
{
    Q_OBJECT

public:
    explicit CCtrlKeyWordsPg(CControlBarSheet* sheet);

    void ShowNote(int noteId) override;

protected:
    void LayoutControls() override;
    void RebuildTree(const CIdList& currentIds) override;

private:
    QTreeWidget* m_treeKeyWords;
};
