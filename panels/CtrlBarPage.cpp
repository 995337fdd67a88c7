/*
 * Places a side bar page below its tab and, on activation, records it in the application, marks
 * its tab and rebuilds its tree from the current note ids.
 */
#include "panels/CtrlBarPage.h"

#include "mainwnd/NotesApp.h"
#include "panels/ControlBarSheet.h"

CCtrlBarPage::CCtrlBarPage(int index, CControlBarSheet* sheet)
    : QWidget(sheet), m_pSheet(sheet), m_nIndex(index)
{
}

void CCtrlBarPage::LayOut(const QRect& tabItem)
{
    const CRect& t = m_rcPage;
    setGeometry(CRect(t.left + 5, t.top + tabItem.height() + 5, t.right - 5, t.bottom - 5).ToQRect());
    LayoutControls();
}

bool CCtrlBarPage::OnSetActive()
{
    if (theApp)
        theApp->m_nActIndCtrlBar = m_nIndex;
    if (m_pSheet)
    {
        LayOut(m_pSheet->TabItemRect(m_nIndex));
        // Page 1 gets image 3 + 1 = 4; OnKillActive puts back image 1.
        m_pSheet->SetTabImage(m_nIndex, CControlBarSheet::TAB_IMAGE_ACTIVE + m_nIndex);
    }
    RebuildTree(theApp ? theApp->m_CurrentNotes.GetNoteIds() : CIdList());
    return true;
}

void CCtrlBarPage::OnKillActive()
{
    if (m_pSheet)
        m_pSheet->SetTabImage(m_nIndex, m_nIndex);
}
