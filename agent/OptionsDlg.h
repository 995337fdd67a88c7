#pragma once

#include <QDialog>
#include <QIcon>
#include <cstdint>

class CHotKeyCtrl;
class QCheckBox;
class QLabel;

namespace Mirrick
{
// "Tallowin Agent Options": the hot key and the icon and start options,
// written straight into the shared values on OK.
class COptionsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit COptionsDlg(QWidget* parent);

    // OnInitDialog, then the dialog runs modally.
    int DoModal();
    // Fills the controls from the five value members and places the dialog.
    void OnInitDialog();
    // Reads the controls, writes the values and ends the dialog with OK.
    void OnOK();

    // Says under the hot key why it cannot work in this session; empty hides it.
    void SetHotKeyNote(const QString& note);

    // Set before DoModal, read after it.
    std::uint16_t m_wVirtualKey = 0;
    std::uint16_t m_wModifiers = 0;
    bool m_bTrayIcon = true;
    bool m_bRunAgent = false;
    bool m_bStartupAgent = false;

    QIcon m_hIcon;
    CHotKeyCtrl* m_ctrlHotKey = nullptr;
    QCheckBox* m_chkTrayIcon = nullptr;     // 1002
    QCheckBox* m_chkStartupAgent = nullptr; // 1001
    QCheckBox* m_chkRunAgent = nullptr;     // 1003

private:
    // Places a control by its template rectangle in dialog units.
    void Place(QWidget* control, const QRect& units);
    void LayOut();

    QLabel* m_stcNote = nullptr;
    QList<QPair<QWidget*, QRect>> m_Template;
};
} // namespace Mirrick
