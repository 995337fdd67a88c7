/*
 * Hosts the three side bar pages behind image tabs and keeps exactly one of them active. Showing
 * the sheet or choosing a tab leads to SetActivePage, which retires the old page and calls
 * OnSetActive on the new one; that call rebuilds the page's tree. m_nActive holds the page in use,
 * while theApp's m_nActIndCtrlBar remembers it for the next time the sheet is shown. AttachToFrame
 * must run first, since it creates the tabs that the layout measures.
 */
#include "panels/ControlBarSheet.h"

#include "mainwnd/MainFrame.h"
#include "mainwnd/MainFrameTypes.h"
#include "mainwnd/NotesApp.h"
#include "panels/CtrlCategoriesPg.h"
#include "panels/CtrlKeyWordsPg.h"
#include "panels/CtrlSourcesPg.h"
#include "resources/TwResources.h"
#include "widgets/Orv3StageButton.h"

#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

// The sheet's tabs: images only, each tab as large as its image plus 4 pixels.
class CCtrlBarTabs : public QTabBar
{
public:
    explicit CCtrlBarTabs(QWidget* parent) : QTabBar(parent)
    {
        InitTwResources();
        // Inactive categories, sources, key words, then the same active.
        const int bitmaps[6] = {167, 178, 179, 197, 196, 198};
        for (int i = 0; i < 6; ++i)
            m_images[i] = QPixmap(BitmapResourcePath(bitmaps[i]));
        setDrawBase(false);
        setExpanding(false);
        setUsesScrollButtons(false);
        setFocusPolicy(Qt::NoFocus);
    }

    // Ignores values out of range, which lets paintEvent index m_images with the stored number
    // unchecked.
    void SetImage(int tab, int image)
    {
        if (tab < 0 || tab >= CControlBarSheet::PAGE_COUNT || image < 0 || image >= 6)
            return;
        m_tabImage[tab] = image;
        update();
    }
    int Image(int tab) const { return tab >= 0 && tab < CControlBarSheet::PAGE_COUNT ? m_tabImage[tab] : -1; }

protected:
    // Measured from the first image for all tabs, so a tab keeps its size when it switches between
    // inactive and active. The extra 4 pixels leave 2 on each side of the centred image.
    QSize tabSizeHint(int) const override { return m_images[0].size() + QSize(4, 4); }
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

    // Replaces QTabBar's own painting entirely, so no tab shape, text or focus mark is drawn.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int i = 0; i < count() && i < CControlBarSheet::PAGE_COUNT; ++i)
        {
            const QPixmap& image = m_images[m_tabImage[i]];
            QRect place(QPoint(0, 0), image.size());
            place.moveCenter(tabRect(i).center());
            painter.drawPixmap(place, image);
        }
    }

private:
    QPixmap m_images[6];
    int m_tabImage[CControlBarSheet::PAGE_COUNT] = {0, 1, 2};
};

// The pages start hidden and no tab exists yet; m_nActive stays -1 until AttachToFrame.
CControlBarSheet::CControlBarSheet(QWidget* parent)
    : QFrame(parent), m_pgCategories(new CCtrlCategoriesPg(this)), m_pgSources(new CCtrlSourcesPg(this)),
      m_pgKeyWords(new CCtrlKeyWordsPg(this)), m_btnHide(new COrv3StageButton(this)),
      m_pTabs(new CCtrlBarTabs(this))
{
    setObjectName(QStringLiteral("ControlBarSheet"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setMouseTracking(true);
    for (int i = 0; i < PAGE_COUNT; ++i)
        GetPage(i)->hide();

    m_btnHide->ResetBitmaps();
    m_btnHide->LoadBitmaps(this, 169, 225, 226);
    m_btnHide->SetTooltip(QStringLiteral("Hide Search Controls"));
    connect(m_btnHide, &QAbstractButton::clicked, this, &CControlBarSheet::OnHideCtrlBar);
    connect(m_pTabs, &QTabBar::currentChanged, this, &CControlBarSheet::OnTabChosen);
}

CControlBarSheet::~CControlBarSheet() = default;

// Returns null outside 0 to 2, including the initial -1 of m_nActive, which is why callers test
// the result for the active page.
CCtrlBarPage* CControlBarSheet::GetPage(int index) const
{
    switch (index)
    {
    case 0:
        return m_pgCategories;
    case 1:
        return m_pgSources;
    case 2:
        return m_pgKeyWords;
    default:
        return nullptr;
    }
}

void CControlBarSheet::AttachToFrame(QWidget* parent)
{
    if (parent)
        setParent(parent);
    // QTabBar makes the first added tab current and signals it. Unblocked, that would activate
    // page 0 and overwrite m_nActIndCtrlBar before it is read below.
    const QSignalBlocker quiet(m_pTabs);
    // Old tabs are removed first, so a second call does not double them.
    while (m_pTabs->count() > 0)
        m_pTabs->removeTab(0);
    for (int i = 0; i < PAGE_COUNT; ++i)
    {
        m_pTabs->addTab(QString());
        m_pTabs->SetImage(i, i);
        GetPage(i)->hide();
    }
    // The start page; it is rebuilt when the sheet is first shown.
    const int start = theApp ? theApp->m_nActIndCtrlBar : 0;
    m_nActive = start >= 0 && start < PAGE_COUNT ? start : 0;
    m_pTabs->setCurrentIndex(m_nActive);
}

void CControlBarSheet::RecalcLayout()
{
    const QRect r = contentsRect();
    // Margins of 15 on the left and 14 on the right: a sheet 200 wide gets a button of 171.
    m_btnHide->setGeometry(r.left() + 15, r.top() + 7, r.width() - 29, 22);
    m_btnHide->show();
    m_rcTabs = QRect(QPoint(r.left() + 6, r.top() + 35), QPoint(r.right() - 6, r.bottom() - 5));
    m_pTabs->setGeometry(m_rcTabs.left(), m_rcTabs.top(), m_rcTabs.width(), m_pTabs->sizeHint().height());
    // All pages get the rectangle, not just the active one, because a page activated later lays
    // itself out from it in OnSetActive.
    for (int i = 0; i < PAGE_COUNT; ++i)
        GetPage(i)->SetPageRect(CRect::FromQRect(m_rcTabs));
    if (CCtrlBarPage* page = GetPage(m_nActive))
        page->LayOut(TabItemRect(m_nActive));
    update();
}

// tabRect is relative to the tab bar, so the bar's position is added to reach the sheet's
// coordinates.
QRect CControlBarSheet::TabItemRect(int index) const
{
    return m_pTabs->tabRect(index).translated(m_pTabs->pos());
}

void CControlBarSheet::SetTabImage(int index, int image)
{
    m_pTabs->SetImage(index, image);
}

int CControlBarSheet::TabImage(int index) const
{
    return m_pTabs->Image(index);
}

// Activating the page that is already active skips the retiring step but still rebuilds its tree.
void CControlBarSheet::SetActivePage(int index)
{
    if (index < 0 || index >= PAGE_COUNT)
        index = 0;
    if (m_nActive != index)
        if (CCtrlBarPage* old = GetPage(m_nActive))
        {
            old->OnKillActive();
            old->hide();
        }
    m_nActive = index;
    {
        // Without the block, the index change would come back through OnTabChosen and activate the
        // page twice.
        const QSignalBlocker quiet(m_pTabs);
        m_pTabs->setCurrentIndex(index);
    }
    CCtrlBarPage* page = GetPage(index);
    page->show();
    page->raise();
    page->OnSetActive();
}

void CControlBarSheet::OnTabChosen(int index)
{
    SetActivePage(index);
}

void CControlBarSheet::RefreshActivePage()
{
    // A hidden bar is rebuilt when it is shown again.
    if (!isVisible())
        return;
    if (CCtrlBarPage* page = GetPage(m_nActive))
        page->OnSetActive();
}

void CControlBarSheet::ShowNoteInActiveTree(int noteId)
{
    if (!isVisible())
        return;
    if (CCtrlBarPage* page = GetPage(m_nActive))
        page->ShowNote(noteId);
}

// Sent as a command to the main frame, which owns the bar's visibility; does nothing in any other
// window.
void CControlBarSheet::OnHideCtrlBar()
{
    if (auto* frame = qobject_cast<CMainFrame*>(window()))
        frame->OnCommand(ID_TOGGLE_CTRLBAR);
}

// Lays out first, so the page has its rectangle before it is activated. Activation rebuilds the
// tree and so catches up on refreshes skipped while the bar was hidden.
void CControlBarSheet::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    RecalcLayout();
    SetActivePage(theApp ? theApp->m_nActIndCtrlBar : 0);
}

void CControlBarSheet::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    RecalcLayout();
}

// Mouse tracking is on, so this arrives without a pressed button: moving over the sheet gives the
// active page the focus.
void CControlBarSheet::mouseMoveEvent(QMouseEvent* event)
{
    // Only while the program is in front: typing elsewhere is never interrupted.
    if (isActiveWindow())
        if (CCtrlBarPage* page = GetPage(m_nActive))
            page->setFocus(Qt::MouseFocusReason);
    QFrame::mouseMoveEvent(event);
}

void CControlBarSheet::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // The panel of the tab control, below the tabs.
    QPainter painter(this);
    QStyleOptionTabWidgetFrame panel;
    panel.initFrom(this);
    const int tabsHeight = m_pTabs->height();
    // Uses m_rcTabs from the last RecalcLayout and starts below the tabs, so the frame does not
    // run behind them.
    panel.rect = m_rcTabs.adjusted(0, tabsHeight, 0, 0);
    panel.tabBarSize = QSize(m_rcTabs.width(), tabsHeight);
    panel.shape = QTabBar::RoundedNorth;
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &panel, &painter, this);
}
