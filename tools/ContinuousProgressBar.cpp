/*
 * Shows a progress dialog that fills and starts over on a timer until told to quit, for work whose
 * length is not known. The two exported functions may be called from any thread and pass the work
 * to the user-interface thread. A bar started there owns itself: quitting only marks it, and its
 * next tick hides the dialog and deletes it.
 */
#include "tools/ContinuousProgressBar.h"

#include "tools/SkinProgressDlg.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <climits>
#include <vector>

namespace
{
// The exported functions reach this list only on the user-interface thread, so it needs no lock.
std::vector<CContinuousProgressBar*> g_running;

// The bars live on the user-interface thread whichever thread asks.
template <typename F> void OnUiThread(F work)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    if (QThread::currentThread() == app->thread())
        work();
    else
        QMetaObject::invokeMethod(app, work, Qt::QueuedConnection);
}
} // namespace

CContinuousProgressBar::CContinuousProgressBar(const QString& message, int steps, int stepMs)
    : m_pDialog(std::make_unique<CSkinProgressDlg>()), m_steps(steps)
{
    g_running.push_back(this);
    m_pDialog->CreateDlg(nullptr);
    m_pDialog->SetRange(0, steps, true);
    m_pDialog->SetMessage(message);
    m_timer.setInterval(stepMs);
    connect(&m_timer, &QTimer::timeout, this, &CContinuousProgressBar::Tick);
}

CContinuousProgressBar::~CContinuousProgressBar()
{
    g_running.erase(std::remove(g_running.begin(), g_running.end(), this), g_running.end());
}

void CContinuousProgressBar::Start()
{
    m_pDialog->show();
    m_pDialog->SetPosition(0);
    m_timer.start();
    Tick();
}

void CContinuousProgressBar::Tick()
{
    // Quit can arrive while a step is pumping events, so the bar is taken down here, at the start
    // of a later tick.
    if (m_quit)
    {
        m_timer.stop();
        m_pDialog->hide();
        deleteLater();
        return;
    }
    if (m_done >= m_steps)
    {
        m_pDialog->SetPosition(0);
        m_done = 0;
    }
    ++m_done;
    // Pumps events; nothing may follow that needs this object.
    m_pDialog->StepIt();
}

void CContinuousProgressBar::Quit()
{
    m_quit = true;
}

CSkinProgressDlg* CContinuousProgressBar::Dialog() const
{
    return m_pDialog.get();
}

void CContinuousProgressBar::QuitAll()
{
    for (CContinuousProgressBar* bar : g_running)
        bar->Quit();
}

int RunContinuousProgressBar_DLL(QString message, int seconds, int stepMs)
{
    const qint64 duration = qint64(seconds) * 1000;
    if (stepMs <= 0 || duration < 1 || stepMs >= duration)
        return 1;
    // For 3 seconds at 100 ms this gives 30 steps. The division is done in 64 bits and capped, so
    // a long duration cannot overflow int.
    const int steps = int(std::min<qint64>(duration / stepMs, INT_MAX));
    OnUiThread([message, steps, stepMs] { (new CContinuousProgressBar(message, steps, stepMs))->Start(); });
    return 1;
}

int QuitContinuousProgressBar_DLL()
{
    OnUiThread(&CContinuousProgressBar::QuitAll);
    return 1;
}
