/*
 * Reorders rows by moving text and item data between them, while the items themselves stay in
 * place. A left press notes the row and point, a move beyond the drag distance calls BeginDrag and
 * then DragTo, and the release calls EndDrag. DragTo writes the text and data that BeginDrag
 * copied, so BeginDrag has to come first.
 */
#include "panels/DragListCtrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>

CDragListCtrl::CDragListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(1);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

quint32 CDragListCtrl::ItemData(const QTreeWidgetItem* item)
{
    return item ? item->data(0, Qt::UserRole).toUInt() : 0;
}

void CDragListCtrl::SetItemData(QTreeWidgetItem* item, quint32 data)
{
    if (item)
        item->setData(0, Qt::UserRole, data);
}

int CDragListCtrl::RowAt(const QPoint& pos) const
{
    const QModelIndex index = indexAt(pos);
    return index.isValid() ? index.row() : -1;
}

void CDragListCtrl::SetDropHighlight(int row)
{
    // A row outside the list gives no item, and the selection stays as it was.
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return;
    clearSelection();
    setCurrentItem(item);
    item->setSelected(true);
}

void CDragListCtrl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        // A press below the last row stores -1, which keeps mouseMoveEvent from starting a drag.
        m_nPressRow = RowAt(event->position().toPoint());
        m_ptPress = event->position().toPoint();
        emit clicked(m_nControlId);
    }
    QTreeWidget::mousePressEvent(event);
}

void CDragListCtrl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (!m_bDragging && (event->buttons() & Qt::LeftButton) && m_nPressRow >= 0 &&
        (pos - m_ptPress).manhattanLength() >= QApplication::startDragDistance())
        BeginDrag(m_nPressRow);
    if (!m_bDragging)
    {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    // While dragging the list itself does nothing with the pointer.
    const int row = RowAt(pos);
    if (row >= 0)
        DragTo(row);
}

void CDragListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    // Cleared for whichever button is released, so a later move cannot start a drag from an old
    // press.
    m_nPressRow = -1;
    if (event->button() == Qt::LeftButton && m_bDragging)
    {
        EndDrag();
        return;
    }
    QTreeWidget::mouseReleaseEvent(event);
}

void CDragListCtrl::BeginDrag(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return;
    m_nDragRow = row;
    m_strDragText = item->text(0);
    m_dwDragData = ItemData(item);
    m_bDragging = true;
}

void CDragListCtrl::DragTo(int row)
{
    SetDropHighlight(row);
    // One swap per row passed, so that a quick move shifts the rows between
    // by one as a slow one does.
    do
    {
        // From row 1 to row 4 the steps are 2, 3 and 4, with one itemMoved each. If row is already
        // the dragged row the step is 0: the entry is written onto itself and itemMoved still goes
        // out once.
        const int next = m_nDragRow + (row > m_nDragRow ? 1 : row < m_nDragRow ? -1 : 0);
        QTreeWidgetItem* target = topLevelItem(next);
        QTreeWidgetItem* previous = topLevelItem(m_nDragRow);
        if (!target || !previous)
            return;
        const QString text = target->text(0);
        const quint32 data = ItemData(target);
        target->setText(0, m_strDragText);
        SetItemData(target, m_dwDragData);
        if (previous != target)
        {
            previous->setText(0, text);
            SetItemData(previous, data);
        }
        m_nDragRow = next;
        emit itemMoved(m_dwDragData, m_nControlId);
    } while (m_nDragRow != row);
}

void CDragListCtrl::EndDrag()
{
    m_bDragging = false;
    SetDropHighlight(m_nDragRow);
    // The drop is announced even if the last step already reported this row.
    emit itemMoved(ItemData(topLevelItem(m_nDragRow)), m_nControlId);
}
