/*
 * Hosts the key-word tree as page 2 and forwards the page's calls to it. A rebuild passes the
 * application's key words, or an empty list while theApp is null.
 */
#include "panels/CtrlKeyWordsPg.h"

#include "mainwnd/NotesApp.h"
#include "panels/KeyWordTreeCtrlSel.h"

CCtrlKeyWordsPg::CCtrlKeyWordsPg(CControlBarSheet* sheet)
    : CCtrlBarPage(2, sheet), m_treeKeyWords(new CKeyWordTreeCtrlSel(this))
{
    setObjectName(QStringLiteral("CCtrlKeyWordsPg"));
    m_treeKeyWords->Init(this);
    setFocusProxy(m_treeKeyWords);
}

void CCtrlKeyWordsPg::LayoutControls()
{
    // The height is held at 0 for a page lower than 2 pixels.
    m_treeKeyWords->setGeometry(0, 2, width(), std::max(0, height() - 2));
}

void CCtrlKeyWordsPg::RebuildTree(const CIdList& currentIds)
{
    m_treeKeyWords->Fill(theApp ? theApp->m_KeyWords : CKeyWordList(), currentIds);
}

void CCtrlKeyWordsPg::ShowNote(int noteId)
{
    m_treeKeyWords->ShowNote(noteId);
}
