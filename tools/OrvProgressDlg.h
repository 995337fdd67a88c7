#pragma once

#include "platform/Colorref.h"
#include "tools/OrvToolsGlobal.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QProgressBar;

// The plain progress dialog: a captioned window with a message line over a
// standard progress bar. It pumps no events; its caller's loop must run for
// the bar to repaint. The bar keeps the standard control's rules: range 0-100
// and step 10 until SetRange, positions clamped, a step past the end starting
// over from the lower bound.
class ORVTOOLS_EXPORT COrvProgressDlg : public QDialog
{
    Q_OBJECT

public:
    // parent is the owner the dialog is shown over, not a Qt parent.
    explicit COrvProgressDlg(QWidget* parent = nullptr);
    ~COrvProgressDlg() override;

    void CreateDlg(QWidget* parent);
    void SetMessage(const QString& text);
    void SetTitle(const QString& text);
    void Reset();
    void StepIt();
    void SetProgBkColor(COLORREF colour);
    // With reset, the bar first goes back to the lower bound of the old range.
    void SetRange(int lower, int upper, bool reset);

    // Enter and Esc land here and are ignored.
    void accept() override {}
    void reject() override {}

protected:
    // A close request (the window manager's, or the application quitting)
    // hides the dialog: refusing it would keep the application from quitting.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void SetPos(qint64 position);

    QString m_strMessage;
    QLabel* m_ctlMessage = nullptr;
    QProgressBar* m_ctlBar = nullptr;
    int m_lower = 0;
    int m_upper = 100;
    int m_step = 10;
    int m_position = 0;
    QPointer<QWidget> m_pOwner;
};
