#pragma once

#include <QString>
#include <QTreeWidget>

// A one-column list whose rows the user reorders by dragging: the dragged
// entry swaps places with each row it passes. Each row carries its item data
// (Qt::UserRole of column 0). The owner learns of every press in the list and
// of every step of a drag.
class CDragListCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CDragListCtrl(QWidget* parent = nullptr);

    // The control id that the notifications carry.
    void SetControlId(int id) { m_nControlId = id; }
    int ControlId() const { return m_nControlId; }

    bool IsDragging() const { return m_bDragging; }
    // That row selected (the drop highlight), every other row not.
    void SetDropHighlight(int row);

    static quint32 ItemData(const QTreeWidgetItem* item);
    static void SetItemData(QTreeWidgetItem* item, quint32 data);

signals:
    // A dragged row moved, or was dropped; data is the dragged row's item data.
    void itemMoved(quint32 data, int controlId);
    // A left-button press anywhere in the list.
    void clicked(int controlId);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int RowAt(const QPoint& pos) const;
    void BeginDrag(int row);
    // Swaps the dragged entry one row towards row per step.
    void DragTo(int row);
    void EndDrag();

    bool m_bDragging = false;
    // The row the dragged entry stands in now.
    int m_nDragRow = -1;
    QString m_strDragText;
    quint32 m_dwDragData = 0;
    int m_nControlId = 0;
    // Where a press on a row began, until the pointer moves far enough to drag.
    int m_nPressRow = -1;
    QPoint m_ptPress;
};
