/*
 * Hosts the category tree as page 0 and hands the page's calls on to it. A rebuild passes the
 * application's forest, or an empty one while theApp is null.
 */
#include "panels/CtrlCategoriesPg.h"

#include "mainwnd/NotesApp.h"
#include "panels/CategoryTreeCtrlSel.h"

CCtrlCategoriesPg::CCtrlCategoriesPg(CControlBarSheet* sheet)
    : CCtrlBarPage(0, sheet), m_treeCategories(new CCategoryTreeCtrlSel(this))
{
    setObjectName(QStringLiteral("CCtrlCategoriesPg"));
    m_treeCategories->Init(this);
    setFocusProxy(m_treeCategories);
}

void CCtrlCategoriesPg::LayoutControls()
{
    // Two pixels stay free on top; a page 1 pixel high gives max(0, -1) = 0.
    m_treeCategories->setGeometry(0, 2, width(), std::max(0, height() - 2));
}

void CCtrlCategoriesPg::RebuildTree(const CIdList& currentIds)
{
    m_treeCategories->Fill(theApp ? theApp->m_CategoryForest : CCategoryTreeList(), currentIds);
}

void CCtrlCategoriesPg::ShowNote(int noteId)
{
    m_treeCategories->ShowNote(noteId);
}
