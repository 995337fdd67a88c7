#pragma once

#include "panels/CtrlBarPage.h"

#include <QFont>

class QComboBox;
class QLabel;
class CSourcesTreeCtrlSel;

// The side bar's second page: the sources tree, with a combo that chooses how
// sources are grouped (the setting CtrlBarSortSrc).
class CCtrlSourcesPg : public CCtrlBarPage
{
    Q_OBJECT

public:
    explicit CCtrlSourcesPg(CControlBarSheet* sheet);

    void ShowNote(int noteId) override;
    QComboBox* GroupingCombo() const { return m_cmbShowSourcesBy; }
    CSourcesTreeCtrlSel* Tree() const { return m_treeSources; }

    // The user chose a grouping in the combo.
    void OnCbnSelchangeShowSourcesBy();

protected:
    void LayoutControls() override;
    void RebuildTree(const CIdList& currentIds) override;

private:
    QFont m_font;
    CSourcesTreeCtrlSel* m_treeSources;
    QComboBox* m_cmbShowSourcesBy;
    QLabel* m_stcShowSourcesBy;
};
