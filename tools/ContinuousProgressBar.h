#pragma once

#include "tools/OrvToolsGlobal.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class CSkinProgressDlg;

// A skinned progress dialog that fills in a fixed number of timed steps,
// starts again from empty, and goes on until told to stop. A timer on the
// user-interface thread drives it; it hides its dialog and deletes itself at
// the first tick after Quit.
class CContinuousProgressBar : public QObject
{
    Q_OBJECT

public:
    // Builds the hidden dialog; Start shows it and starts the timer.
    CContinuousProgressBar(const QString& message, int steps, int stepMs);
    ~CContinuousProgressBar() override;

    void Start();
    // One step: the bar grows by one, or starts again after a full cycle.
    void Tick();
    void Quit();
    CSkinProgressDlg* Dialog() const;

    // Tells every running bar to stop.
    static void QuitAll();

private:
    std::unique_ptr<CSkinProgressDlg> m_pDialog;
    QTimer m_timer;
    int m_steps = 0;
    int m_done = 0;
    bool m_quit = false;
};

extern "C"
{
    // Shows a bar that fills in seconds, a step every stepMs, until
    // QuitContinuousProgressBar_DLL. Starts nothing when seconds is 0 or less,
    // or stepMs is 0 or less or not smaller than the whole duration. 1 always.
    ORVTOOLS_EXPORT int RunContinuousProgressBar_DLL(QString message, int seconds, int stepMs);
    // Every running bar disappears at its next step. 1 always.
    ORVTOOLS_EXPORT int QuitContinuousProgressBar_DLL();
}
