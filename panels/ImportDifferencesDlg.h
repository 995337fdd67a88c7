#pragma once

#include "notesdb/Note.h"
#include "platform/Colorref.h"

#include <QDialog>
#include <QList>

class CAuthorList;
class CNoteEditCtrl;
class COrv3StageButton;
class CSourceList;
class QLabel;
class QTableWidget;

// "Import Note and Database Note Difference Overview": a read-only comparison
// of an archive note with the database note of the same GUID. It says how
// much newer or older the archive note is, lists the fields that differ side
// by side and shows both texts with the archive note's changed lines marked.
class CImportDifferencesDlg : public QDialog
{
    Q_OBJECT

public:
    enum ControlId
    {
        IDC_CLOSE = 1,
        IDC_DIFFERENCES = 1115,
        IDC_HEADER = 1116,
        IDC_IMPORT_TEXT = 1117,
        IDC_DATABASE_TEXT = 1118,
    };

    static constexpr COLORREF kChangedLineColor = RGB(255, 142, 40);

    // One line of the differences list: the label and the two notes' values.
    struct Row
    {
        QString label;
        QString importValue;
        QString databaseValue;
        bool operator==(const Row& other) const = default;
    };

    CImportDifferencesDlg(CNote importNote, CNote databaseNote, QWidget* parent = nullptr);
    ~CImportDifferencesDlg() override;

    int DoModal();
    void OnInitDialog();

    // The header over the list: how much newer or older the import note is,
    // in whole days, hours and minutes; empty when both times are the same
    // or either is not a valid time.
    static QString HeaderText(const OleDate& importTime, const OleDate& databaseTime);
    // The rows of the list. The database note's source and authors are looked
    // up in the tables given; the import note's source brings its own authors.
    static QList<Row> Differences(const CNote& importNote, const CNote& databaseNote,
                                  const CSourceList& sources, const CAuthorList& authors);
    // Marks every display line of the import box that differs from the line
    // at the same place in the database box, and the import lines beyond the
    // database box's last line. The boxes must be of the same width.
    static void HighlightChangedLines(CNoteEditCtrl* importBox, CNoteEditCtrl* databaseBox);

    QTableWidget* DifferencesList() const { return m_lstDifferences; }
    QLabel* Header() const { return m_stcHeader; }
    CNoteEditCtrl* ImportText() const { return m_ctlImportText; }
    CNoteEditCtrl* DatabaseText() const { return m_ctlDatabaseText; }
    COrv3StageButton* CloseButton() const { return m_btnClose; }

private:
    void CreateControls();
    void FillDifferences();
    void StreamInRtf(CNoteEditCtrl* box, const CNote& note);

    CNote m_ImportNote;
    CNote m_DatabaseNote;
    QTableWidget* m_lstDifferences = nullptr;
    QString m_strHeader;
    QLabel* m_stcHeader = nullptr;
    CNoteEditCtrl* m_ctlImportText = nullptr;
    CNoteEditCtrl* m_ctlDatabaseText = nullptr;
    COrv3StageButton* m_btnClose = nullptr;
};
