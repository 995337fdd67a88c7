#pragma once

#include "notesdb/IdList.h"
#include "platform/Rect.h"

#include <QWidget>

class CControlBarSheet;

// A page of the side bar. It hosts one selection tree, rebuilt from the
// application's collections and the current list's note ids every time the
// page becomes active and whenever the side bar is asked to refresh.
class CCtrlBarPage : public QWidget
{
    Q_OBJECT

public:
    // index: the page's tab, 0 categories, 1 sources, 2 key words.
    CCtrlBarPage(int index, CControlBarSheet* sheet);

    int Index() const { return m_nIndex; }
    // The tab control's rectangle in the sheet, as the sheet last laid it out.
    void SetPageRect(const CRect& rect) { m_rcPage = rect; }
    const CRect& PageRect() const { return m_rcPage; }
    // Places the page inside its page rectangle, below a tab whose item
    // rectangle is given, then lays out its controls.
    void LayOut(const QRect& tabItem);

    // Becomes the page the user finds again, shows its tab as active and
    // rebuilds its tree.
    virtual bool OnSetActive();
    // Shows its tab as inactive.
    virtual void OnKillActive();
    // Brings the tree's item that holds the note into view; an id below 1
    // brings the tree's selection into view.
    virtual void ShowNote(int noteId) = 0;

protected:
    virtual void LayoutControls() = 0;
    virtual void RebuildTree(const CIdList& currentIds) = 0;

    CControlBarSheet* m_pSheet;

private:
    CRect m_rcPage;
    int m_nIndex;
};
