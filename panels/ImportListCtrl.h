#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QTreeWidget>

#include <functional>

class CNote;
class CNoteList;

// The notes of an archive in the import dialog: one row per note with its
// status against the database, its source title, its four category levels
// and its number of attached files. A row's image carries both its check
// state and its status; a click on the image toggles the check.
class CImportListCtrl : public QTreeWidget
{
    Q_OBJECT

public:
    // The row images.
    enum RowImage
    {
        ImageUnused = 0,
        ImageNotChecked = 1,
        ImageNew = 2,
        ImageNewer = 3,
        ImageOlder = 4,
        ImageSame = 5
    };
    enum Column
    {
        ColStatus,
        ColSourceTitle,
        ColLevel1,
        ColAttachments = 6
    };

    explicit CImportListCtrl(QWidget* parent = nullptr);
    ~CImportListCtrl() override;

    void Init(CNoteList* importList, CNoteList* databaseList, bool showSame);
    void Fill(bool showSame);
    void CheckAll(bool check);
    void SetCheck(int row, bool check);
    bool IsChecked(int row) const;
    // The row's image; -1 for no such row.
    int GetItemImage(int row) const;
    int CountChecked() const;
    // An existing note changed here reads as newer.
    void RefreshStatusText(int row);
    // Shows the row's note's level names again.
    void RefreshLevels(int row);

    int RowCount() const { return topLevelItemCount(); }
    // The import note of a row; null for no such row.
    CNote* NoteOfRow(int row) const;
    // The database note with the GUID of the row's note; null when none.
    CNote* TwinOfRow(int row) const;

    // What a double-click on a row opens (the note viewer, which edits the
    // note in place; true when it saved) and what "Show Differences..."
    // shows. Without them, the actions are not offered.
    std::function<bool(CNote& note)> m_viewNote;
    std::function<void(const CNote& imported, const CNote& stored)> m_showDifferences;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void SetImage(QTreeWidgetItem* item, int image);
    bool OnImage(const QTreeWidgetItem* item, const QPoint& point) const;
    bool OnLabel(const QTreeWidgetItem* item, const QPoint& point) const;

    QList<QIcon> m_ImageList;
    CNoteList* m_pImportList = nullptr;
    CNoteList* m_pDatabaseList = nullptr;
    QHash<QString, CNote*> m_TwinOfGuid;
};
