#include "panels/CtrlKeyWordsPg.h"

#include "panels/CtrlBarPlaceholderTree.h"

#include <QTreeWidget>

CCtrlKeyWordsPg::CCtrlKeyWordsPg(CControlBarSheet* sheet)
    : CCtrlBarPage(2, sheet), m_treeKeyWords(CtrlBarPlaceholderTree(this))
{
    setObjectName(QStringLiteral("CCtrlKeyWordsPg"));
}

void CCtrlKeyWordsPg::LayoutControls()
{
    m_treeKeyWords->setGeometry(0, 2, width(), std::max(0, height() - 2));
}

void CCtrlKeyWordsPg::RebuildTree(const CIdList& currentIds)
{
    Q_UNUSED(currentIds);
}

void CCtrlKeyWordsPg::ShowNote(int noteId)
{
    Q_UNUSED(noteId);
}
