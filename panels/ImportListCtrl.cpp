/*
 * Lists imported notes as rows, matches them with database notes by GUID and lets the user check
 * them. Init stores the two lists, which the control does not own, prepares images and columns and
 * calls Fill, which builds the rows and the GUID map. Each row keeps its own state in the status
 * column: the note's index, the image number and the status text. SetCheck and RefreshStatusText
 * read that text back, so its wording is part of the logic. The mouse handlers turn clicks into
 * checks or into calls of the two callbacks.
 */
#include "panels/ImportListCtrl.h"

#include "notesdb/NoteList.h"
#include "resources/TwResources.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>

namespace
{
constexpr int kShowDifferences = 29533;
constexpr int kImageRole = Qt::UserRole + 1;
// The position in this list is the RowImage value, so the order matters although the ids are not
// ascending: ImageNotChecked, 1, takes 243 and ImageNew, 2, takes 242.
const QList<int> kImageBitmaps = {241, 243, 242, 245, 244, 246};

// The order has to follow the Column enum: the four category columns sit at 2 to 5, where
// RefreshLevels reaches them as ColLevel1 plus the level, and Attachments is at 6.
const struct
{
    const char* title;
    int width;
} kColumns[] = {{"  Selection/Status", 175}, {"Source Title", 220}, {"L1 Category", 100},
                {"L2 Category", 100},        {"L3 Category", 100},  {"L4 Category", 100},
                {"Attachments", 84}};

// SetCheck and RefreshStatusText search this text for EXISTS, new, old, same and older, with case
// respected, so a change of wording here has to be made there too. The leading space keeps EXISTS
// from ever being found at index 0.
QString StatusText(int match, int order, int number)
{
    if (match == CNote::ImportNew)
        return QStringLiteral(" %1. - <NEW NOTE>    ").arg(number);
    if (order < 0)
        return QStringLiteral(" %1. - EXISTS (older)  ").arg(number);
    if (order > 0)
        return QStringLiteral(" %1. - EXISTS (newer)  ").arg(number);
    return QStringLiteral(" %1. - EXISTS (same)  ").arg(number);
}
} // namespace

CImportListCtrl::CImportListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("1104"));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setSortingEnabled(false);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
    // Grid lines between the cells. Styling the items takes their selection
    // colours from the style, so a selected row names both its own.
    setStyleSheet(QStringLiteral(
        "QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; }"
        "QTreeView::item:selected { background: palette(highlight); color: palette(highlighted-text); }"));
}

CImportListCtrl::~CImportListCtrl() = default;

// Can be called again, since the image list is emptied first. Without an import list the columns
// are still set up, but no rows are filled.
void CImportListCtrl::Init(CNoteList* importList, CNoteList* databaseList, bool showSame)
{
    m_pImportList = importList;
    m_pDatabaseList = databaseList;
    InitTwResources();
    m_ImageList.clear();
    for (int id : kImageBitmaps)
        m_ImageList.append(QIcon(BitmapResourcePath(id)));
    setIconSize(QSize(24, 24));
    setColumnCount(int(std::size(kColumns)));
    QStringList titles;
    for (const auto& c : kColumns)
        titles << QString::fromLatin1(c.title);
    setHeaderLabels(titles);
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        setColumnWidth(i, kColumns[i].width);
    headerItem()->setTextAlignment(ColAttachments, Qt::AlignCenter);
    if (m_pImportList)
        Fill(showSame);
}

void CImportListCtrl::Fill(bool showSame)
{
    clear();
    if (!m_pImportList)
        return;
    // The first database note of each GUID, as a search from the front finds it.
    m_TwinOfGuid.clear();
    // Inserting into the hash replaces an earlier entry, so walking backwards leaves the first
    // note in place: if notes 2 and 7 share a GUID, 7 goes in first and 2 then replaces it.
    if (m_pDatabaseList)
        for (int i = m_pDatabaseList->GetCount() - 1; i >= 0; --i)
            m_TwinOfGuid.insert(m_pDatabaseList->GetAt(i)->m_strGuid, m_pDatabaseList->GetAt(i));
    QList<QTreeWidgetItem*> rows;
    for (int k = 0; k < m_pImportList->GetCount(); ++k)
    {
        CNote* note = m_pImportList->GetAt(k);
        // The match is written into the note itself, and before the filter below, so notes that
        // get no row are updated as well.
        note->m_nImportMatch = CNote::ImportNew;
        int order = 0;
        if (const CNote* twin = m_TwinOfGuid.value(note->m_strGuid))
        {
            note->m_nImportMatch = CNote::ImportExists;
            // If either date is invalid the order stays 0, so the note counts as the same and is
            // hidden when showSame is false.
            if (note->m_dtModified.IsValid() && twin->m_dtModified.IsValid())
                order = note->m_dtModified < twin->m_dtModified
                            ? -1
                            : (twin->m_dtModified < note->m_dtModified ? 1 : 0);
        }
        if (!showSame && note->m_nImportMatch == CNote::ImportExists && order == 0)
            continue;
        auto* item = new QTreeWidgetItem;
        item->setText(ColStatus, StatusText(note->m_nImportMatch, order, k + 1));
        item->setText(ColSourceTitle, note->m_Source.m_Fields.GetAt(0));
        item->setText(ColAttachments, QString::number(note->m_Attachments.GetCount()));
        item->setTextAlignment(ColAttachments, Qt::AlignCenter);
        // Filtered notes leave gaps, so a row number is not a list index. If the second of three
        // notes is hidden, row 1 holds index 2 and its status reads 3.
        item->setData(ColStatus, Qt::UserRole, k);
        SetImage(item, ImageNotChecked);
        rows.append(item);
    }
    // The rows have to be in the tree before RefreshLevels is called, because it finds its item by
    // row number.
    addTopLevelItems(rows);
    for (int row = 0; row < rows.size(); ++row)
        RefreshLevels(row);
}

void CImportListCtrl::RefreshLevels(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    const CNote* note = NoteOfRow(row);
    if (!item || !note)
        return;
    for (int level = 0; level < 4; ++level)
    {
        // A level without a record gets an empty text, which also clears a name left from before
        // an edit.
        const CCategoryLevel* record = note->m_Categories.GetLevelAt(level);
        item->setText(ColLevel1 + level, record ? record->m_strName : QString());
    }
}

// The index was stored by Fill, so it fits only while the import list keeps its order and length;
// after a change to the list, Fill has to run again.
CNote* CImportListCtrl::NoteOfRow(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item && m_pImportList ? m_pImportList->GetAt(item->data(ColStatus, Qt::UserRole).toInt())
                                 : nullptr;
}

// Answers from the map that Fill built. It holds plain pointers, so the database notes have to
// stay alive as long as the rows are in use.
CNote* CImportListCtrl::TwinOfRow(int row) const
{
    const CNote* note = NoteOfRow(row);
    return note ? m_TwinOfGuid.value(note->m_strGuid) : nullptr;
}

// The number is stored beside the icon because GetItemImage and IsChecked work from it; a number
// outside the image list gives an empty icon.
void CImportListCtrl::SetImage(QTreeWidgetItem* item, int image)
{
    item->setData(ColStatus, kImageRole, image);
    item->setIcon(ColStatus, m_ImageList.value(image));
}

int CImportListCtrl::GetItemImage(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(ColStatus, kImageRole).toInt() : -1;
}

void CImportListCtrl::SetCheck(int row, bool check)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return;
    const QString text = item->text(ColStatus);
    int image = ImageNotChecked;
    if (check)
    {
        // A text without EXISTS belongs to a new note. For the others the bracketed word decides:
        // " 3. - EXISTS (older)  " gives ImageOlder. Unchecking leaves the text alone, so checking
        // again brings back the same image.
        if (text.indexOf(QLatin1String("EXISTS")) <= 0)
            image = ImageNew;
        else if (text.contains(QLatin1String("new")))
            image = ImageNewer;
        else if (text.contains(QLatin1String("old")))
            image = ImageOlder;
        else
            image = ImageSame;
    }
    SetImage(item, image);
}

bool CImportListCtrl::IsChecked(int row) const
{
    // Images 2 to 5 all mean checked. A missing row yields -1 and so counts as not checked.
    return GetItemImage(row) > ImageNotChecked;
}

void CImportListCtrl::CheckAll(bool check)
{
    for (int row = 0; row < RowCount(); ++row)
        SetCheck(row, check);
}

int CImportListCtrl::CountChecked() const
{
    int checked = 0;
    for (int row = 0; row < RowCount(); ++row)
        checked += IsChecked(row) ? 1 : 0;
    return checked;
}

void CImportListCtrl::RefreshStatusText(int row)
{
    QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return;
    QString text = item->text(ColStatus);
    if (text.indexOf(QLatin1String("EXISTS")) <= 0)
        return;
    // Only the word is swapped, so number and spacing stay: " 3. - EXISTS (same)  " becomes " 3. -
    // EXISTS (newer)  ". A text that already says newer matches neither word and stays as it is. A
    // checked row needs its image changed as well, an unchecked one keeps the neutral image.
    for (const char* word : {"same", "older"})
    {
        const qsizetype at = text.indexOf(QLatin1String(word));
        if (at >= 1)
        {
            text.replace(at, qsizetype(qstrlen(word)), QStringLiteral("newer"));
            item->setText(ColStatus, text);
            if (IsChecked(row))
                SetImage(item, ImageNewer);
            return;
        }
    }
}

// Tests only the horizontal position, as itemAt has already settled the row. With 24 pixel icons
// the image zone covers the first 30 pixels of the cell, and OnLabel begins exactly where it ends.
bool CImportListCtrl::OnImage(const QTreeWidgetItem* item, const QPoint& point) const
{
    const QRect cell = visualRect(indexFromItem(item, ColStatus));
    return point.x() >= cell.left() && point.x() < cell.left() + iconSize().width() + 6;
}

bool CImportListCtrl::OnLabel(const QTreeWidgetItem* item, const QPoint& point) const
{
    const QRect cell = visualRect(indexFromItem(item, ColStatus));
    return point.x() >= cell.left() + iconSize().width() + 6 && point.x() < cell.right();
}

void CImportListCtrl::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(point);
    if (event->button() == Qt::LeftButton && item && OnImage(item, point))
    {
        const int row = indexOfTopLevelItem(item);
        SetCheck(row, !IsChecked(row));
    }
    // The base class runs for every press, so a click on the image selects the row too, and the
    // row under a right click is handled before the menu opens.
    QTreeWidget::mousePressEvent(event);
    if (event->button() != Qt::RightButton || !item || !OnLabel(item, point) || !m_showDifferences)
        return;
    const int row = indexOfTopLevelItem(item);
    const int image = GetItemImage(row);
    // These images appear only on checked rows whose date differs from the stored note's, so an
    // unchecked, new or same row gets no menu.
    if (image != ImageNewer && image != ImageOlder)
        return;
    QMenu menu(this);
    QAction* show = menu.addAction(QStringLiteral("Show Differences..."));
    show->setData(kShowDifferences);
    if (menu.exec(event->globalPosition().toPoint()) != show)
        return;
    const CNote* note = NoteOfRow(row);
    const CNote* twin = TwinOfRow(row);
    if (note && twin)
        m_showDifferences(*note, *twin);
}

void CImportListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(point);
    // Only the label opens the note: the image takes single clicks alone.
    if (event->button() != Qt::LeftButton || !item || !OnLabel(item, point) || !m_viewNote)
        return;
    const int row = indexOfTopLevelItem(item);
    CNote* note = NoteOfRow(row);
    // The callback can edit the note in place; the row is refreshed only when it returns true.
    if (note && m_viewNote(*note))
    {
        RefreshLevels(row);
        RefreshStatusText(row);
    }
}
