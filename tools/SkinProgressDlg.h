#pragma once

#include "platform/Progress.h"
#include "tools/OrvToolsGlobal.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <memory>

class CSkinProgressCtrl;
class QFrame;
class QLabel;

// The modeless progress dialog of every long operation: a message line over a
// skinned bar. Steps pump the calling thread's events (user input held back),
// so the caller's windows repaint and its timers run while the work goes on;
// the first step at once, then at most every kUpdateMs, so that a step per
// note costs next to nothing. Enter and Esc never close it; its owner shows
// and hides it.
class ORVTOOLS_EXPORT CSkinProgressDlg : public QDialog, public IProgress
{
    Q_OBJECT

public:
    // parent is the owner the dialog is shown over; it is not a Qt parent,
    // so the dialog's lifetime stays with whoever holds it.
    explicit CSkinProgressDlg(QWidget* parent = nullptr);
    ~CSkinProgressDlg() override;

    // The first call builds the (hidden) window with a bar of range 100;
    // later calls do nothing.
    void CreateDlg(QWidget* parent);

    void SetMessage(const QString& text) override;
    // Empties the bar.
    void Reset();
    // A new bar over 0..upper-lower: positions count from 0 whatever lower is.
    // A range of 0 or less draws an empty bar.
    void SetRange(int lower, int upper, bool reset);
    void SetRange(int lower, int upper) override;
    void StepIt() override;
    void SetPosition(int position) override;
    // The same without pumping, for a caller that returns to the event loop
    // between its steps: input then comes in as it would without the dialog.
    void SetPositionUnpumped(int position);
    void ShowProgress(bool show) override;
    // Runs the pending events except user input; true.
    bool PeekAndPump();

    // The shortest time between two pumps, and between two texts shown.
    static constexpr int kUpdateMs = 40;

    // Enter and Esc land here and are ignored.
    void accept() override {}
    void reject() override {}

protected:
    // A close request (the window manager's, or the application quitting)
    // hides the dialog: refusing it would keep the application from quitting.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnInitDialog();
    void ReplaceBar(int range);
    static bool Due(const QElapsedTimer& last);
    void PumpWhenDue();

    bool m_bCreated = false;
    QString m_strMessage;
    QLabel* m_ctlMessage = nullptr;
    QFrame* m_ctlPlaceholder = nullptr;
    std::unique_ptr<CSkinProgressCtrl> m_pBar;
    QPointer<QWidget> m_pOwner;
    // Invalid until the first time, and again whenever the dialog shows: the
    // first step pumps, the first text is drawn at once. A pump draws a
    // pending text too. m_lastMessageSet: the last new text, shown or not.
    QElapsedTimer m_lastPump;
    QElapsedTimer m_lastMessageShown;
    QElapsedTimer m_lastMessageSet;
    bool m_bMessagePending = false;
};
