#pragma once

#include "notesdb/SourceEntry.h"
#include "notesdb/SourceList.h"
#include "platform/Rect.h"

#include <QWidget>

class CAuthorList;
class QScrollBar;

// One pane of the bibliography's source selection: a scrolling list of
// formatted sources with a copy of "Data Files\Sources.dat" of its own. What
// the pane changes (order, formatting) stays in its copies.
class CSourcesSelWnd : public QWidget
{
    Q_OBJECT

public:
    enum
    {
        IDC_VSCROLL = 2501,
        TEXT_HEIGHT = 15,
        LINE_STEP = 47
    };

    explicit CSourcesSelWnd(QWidget* parent = nullptr);
    ~CSourcesSelWnd() override;

    // Takes the place of the parent's child named placeholderId and reads the
    // sources; with selectAll they are all shown, else none.
    bool Create(int placeholderId, bool selectAll, QWidget* parent);
    void SetDblClkNotify(bool notify) { m_bNotify = notify; }
    void SetSorted(bool sorted);
    // All sources shown, or none.
    void Reset(bool all);
    // Shows a copy of the stored source with that id, selected and in view;
    // nothing for an id already shown or unknown.
    void AddSource(int id);
    // The shown sources take one style, indent and "et al" limit.
    void SetAllFormatting(int style, int indent, int etAlLimit);
    // The shown sources take back their stored style, indent and "et al" limit.
    void UseIndividualFormatting();
    // The shown sources in their shown order and formatting.
    void GetShownSources(CSourceList& out) const;

    const CSourceList& ShownSources() const { return m_Shown; }
    int SelectedId() const { return m_nSelectedId; }
    int ScrollPos() const { return m_nScrollPos; }
    int PlaceholderId() const { return m_nPlaceholderId; }
    QScrollBar* ScrollBar() const { return m_pScrollBar; }
    // Scrolls by pixels as the scroll bar does (clamped).
    void ScrollBy(int pixels);
    void EnsureSelectionVisible();

    // The type icons of the source lists from the application's bitmaps;
    // empty without an application.
    static SourceTypeIcons LoadTypeIcons();

signals:
    // A double-click with notifying on: the source under the pointer (-1 for
    // none) and the pane's placeholder id.
    void sourceDoubleClicked(int sourceId, int placeholderId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void SelectAt(const QPoint& point);
    // Sorts when keeping sorted, lays out and repaints.
    void ShownChanged();
    void Layout();
    void OnScroll(int value);
    static const CAuthorList& Authors();

    CRect m_rcList;
    CRect m_rcClient;
    CSourceList m_Shown;
    CSourceList m_All;
    QScrollBar* m_pScrollBar = nullptr;
    SourceTypeIcons m_icons;
    bool m_bNotify = false;
    bool m_bKeepSorted = false;
    int m_nSelectedId = -1;
    int m_nPlaceholderId = 0;
    int m_nScrollWidth = 0;
    int m_nScrollPos = 0;
};
