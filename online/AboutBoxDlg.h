#pragma once

#include <QDialog>
#include <QIcon>

class CViewImageWnd;
class QLabel;
class QPushButton;
class QTextEdit;

// The about box: the logo, and under it the product and version, a notice,
// the maker's credits and the caller's own text.
class CAboutBoxDlg : public QDialog
{
    Q_OBJECT

public:
    CAboutBoxDlg(QWidget* parent, const QIcon& icon, const QString& folder, const QString& productName,
                 const QString& version, const QString& extraText, int year);

    // The screen's horizontal dots per inch over 96 to two decimals, 0.0
    // when that is exactly 1.
    static double DpiScaleOf(double dotsPerInch);
    // The text of the box as built from its parts.
    static QString AboutText(const QString& productName, const QString& version, const QString& extraText,
                             int year);

    int exec() override;
    CViewImageWnd* Logo() const { return m_wndLogo; }
    QTextEdit* TextCtrl() const { return m_ctlText; }
    QPushButton* OkButton() const { return m_btnOk; }

private:
    void OnInitDialog();

    QFont m_fontText;
    QIcon m_hIcon;
    CViewImageWnd* m_wndLogo = nullptr;
    QString m_strFolder;
    QString m_strProductName;
    QString m_strVersion;
    QString m_strExtraText;
    int m_nYear;
    double m_dDpiScale = 0.0;
    QTextEdit* m_ctlText = nullptr; // 4017
    QLabel* m_stcLogo = nullptr;    // 4011
    QPushButton* m_btnOk = nullptr; // 1
};
