#pragma once

#include <QFrame>
#include <QPixmap>

class CCtrlBarPage;
class CCtrlBarTabs;
class CCtrlCategoriesPg;
class CCtrlKeyWordsPg;
class CCtrlSourcesPg;
class COrv3StageButton;

// The side bar at the left of the main window: three image-only tabs, each
// page hosting one selection tree (categories, sources, key words), and a wide
// button at the top that hides the bar. The active page's tree is rebuilt from
// the current list whenever the page becomes active and whenever the rest of
// the program asks for it (RefreshActivePage).
class CControlBarSheet : public QFrame
{
    Q_OBJECT

public:
    enum
    {
        ID_CTRLBAR_HIDE = 12836,
        PAGE_COUNT = 3,
        // Tab images: 0-2 the tabs inactive, 3-5 active, in tab order.
        TAB_IMAGE_ACTIVE = 3
    };

    explicit CControlBarSheet(QWidget* parent = nullptr);
    ~CControlBarSheet() override;

    // Makes the sheet a child of the parent (a null parent leaves it where it
    // is), puts the pages in their tab order and makes the page of the setting
    // ActIndCtrlBar the start page.
    void AttachToFrame(QWidget* parent);
    // Places the hide button, the tabs and the active page in the sheet.
    void RecalcLayout();
    // The active page rebuilds its tree from the current data.
    void RefreshActivePage();
    // The active page's tree brings the item that holds the note into view.
    void ShowNoteInActiveTree(int noteId);
    // The hide button: the main frame hides the bar and shows its strip.
    void OnHideCtrlBar();

    // Activates a page; an index outside the tabs activates the first.
    void SetActivePage(int index);
    int GetActiveIndex() const { return m_nActive; }
    CCtrlBarPage* GetPage(int index) const;
    CCtrlCategoriesPg* CategoriesPage() const { return m_pgCategories; }
    CCtrlSourcesPg* SourcesPage() const { return m_pgSources; }
    CCtrlKeyWordsPg* KeyWordsPage() const { return m_pgKeyWords; }
    COrv3StageButton* HideButton() const { return m_btnHide; }

    // The tab's item rectangle in the sheet's coordinates.
    QRect TabItemRect(int index) const;
    void SetTabImage(int index, int image);
    int TabImage(int index) const;
    QRect TabControlRect() const { return m_rcTabs; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnTabChosen(int index);

    CCtrlCategoriesPg* m_pgCategories;
    CCtrlSourcesPg* m_pgSources;
    CCtrlKeyWordsPg* m_pgKeyWords;
    COrv3StageButton* m_btnHide;
    CCtrlBarTabs* m_pTabs;
    QRect m_rcTabs;
    int m_nActive = -1;
};
