#pragma once

#include "platform/Rect.h"

#include <QFont>
#include <QToolBar>
#include <array>

class COrv3StageButton;
class COrvCheckBmpBtn;
class CSearchEditBox;
class QComboBox;
class QLabel;

// The bar fixed across the top of the main window: the command buttons, the
// zoom and sort combos, the search box with its two run buttons (one shown,
// by search mode) and the search-options toggle. The searches run here.
class CChromaToolBar : public QToolBar
{
    Q_OBJECT

public:
    // Search modes, also the commands of the options menu.
    enum SearchMode
    {
        ID_SEARCH_DATABASE = 11,
        ID_SEARCH_CURRENT = 24
    };
    // The bar's control ids.
    enum ControlId
    {
        IDC_ZOOM_COMBO = 3015,
        IDC_SORT_COMBO = 3017,
        IDC_SEARCH_BOX = 3019
    };
    static constexpr int BUTTON_COUNT = 10;

    explicit CChromaToolBar(bool largeFonts, QWidget* parent = nullptr);
    ~CChromaToolBar() override;

    void FillZoomCombo(double zoom);
    void FillSortCombo(int sortId);
    // Runs the search the mode says on the box's text; nothing while it is empty.
    void RunSearch();
    void SearchDatabase(const QString& query);
    void SearchCurrentNotes(const QString& query);
    // The options menu of the toggle button.
    void ShowSearchOptions();
    // view is the card view's rectangle in the frame, as just laid out.
    void RecalcLayout(const CRect& view);
    void PositionControls(int offset);

    int GetSearchMode() const { return m_nSearchMode; }
    QComboBox* ZoomCombo() const { return m_cmbZoom; }
    QComboBox* SortCombo() const { return m_cmbSort; }
    CSearchEditBox* SearchBox() const { return m_editSearch; }
    // Buttons 1 to 10 by index 0 to 9.
    COrv3StageButton* Button(int index) const { return m_buttons.at(index); }
    COrvCheckBmpBtn* ToggleButton() const { return m_btnOptions; }
    QLabel* SortLabel() const { return m_lblSort; }

protected:
    void resizeEvent(QResizeEvent* event) override;

signals:
    // A button's command, for the main window to run as its menu command.
    void command(int id);

private:
    void OnZoomChanged(int index);
    void OnSortChanged(int index);
    // Both searches after their first steps; the found notes come in found.
    void Search(const QString& query, bool currentOnly);

    int m_nSearchMode = ID_SEARCH_DATABASE;
    // The card view as the frame last laid it out; the bar may change its
    // width after the frame's layout.
    CRect m_rcLastView;
    QFont m_font;
    QLabel* m_lblSort = nullptr;
    QComboBox* m_cmbZoom = nullptr;
    QComboBox* m_cmbSort = nullptr;
    CSearchEditBox* m_editSearch = nullptr;
    std::array<COrv3StageButton*, BUTTON_COUNT> m_buttons{};
    COrvCheckBmpBtn* m_btnOptions = nullptr;
};
