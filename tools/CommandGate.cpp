#include "tools/CommandGate.h"

#include <QApplication>
#include <QTimerEvent>
#include <QWidget>

#include <algorithm>

namespace
{
// A request kept waiting by a dialog or menu that holds nothing is tried again
// after this long; holders that let go try at once.
constexpr int kRetryMs = 50;
} // namespace

CCommandGate::Hold::Hold(Holder holder) : m_holder(holder)
{
    CCommandGate::Instance().Enter(holder);
}

CCommandGate::Hold::~Hold()
{
    CCommandGate::Instance().Leave(m_holder);
}

CCommandGate& CCommandGate::Instance()
{
    // Never destroyed: it may be asked while the application object goes.
    static CCommandGate* gate = new CCommandGate;
    return *gate;
}

void CCommandGate::Enter(Holder holder)
{
    m_holders.push_back(holder);
}

void CCommandGate::Leave(Holder holder)
{
    // Holders let go in the reverse order of taking; the search only guards
    // against a mismatched pair.
    const auto it = std::find(m_holders.rbegin(), m_holders.rend(), holder);
    if (it != m_holders.rend())
        m_holders.erase(std::next(it).base());
    if (!m_requests.empty())
        ScheduleTry();
}

bool CCommandGate::IsBusy() const
{
    return !m_holders.empty() || QApplication::activeModalWidget() || QApplication::activePopupWidget();
}

bool CCommandGate::IsInnermost(Holder holder, const QWidget* window) const
{
    return !m_holders.empty() && m_holders.back() == holder && !QApplication::activePopupWidget() &&
           QApplication::activeModalWidget() == window;
}

void CCommandGate::RunWhenIdle(std::function<void()> command)
{
    if (m_requests.empty() && !IsBusy())
    {
        command();
        return;
    }
    Defer(
        [this, command]
        {
            if (IsBusy())
                return false;
            command();
            return true;
        });
}

void CCommandGate::Defer(Request request)
{
    m_requests.push_back(std::move(request));
    ScheduleTry();
}

void CCommandGate::Pump()
{
    Hold hold(Holder::Pump);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CCommandGate::ScheduleTry()
{
    m_tryTimer.start(0, this);
}

void CCommandGate::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_tryTimer.timerId())
    {
        QObject::timerEvent(event);
        return;
    }
    m_tryTimer.stop();
    TryNext();
}

void CCommandGate::TryNext()
{
    if (m_requests.empty())
        return;
    Request next = std::move(m_requests.front());
    m_requests.pop_front();
    // The requests behind it get their turn even when this one runs a command
    // with a loop of its own (the editor takes a capture that arrives meanwhile).
    if (!m_requests.empty())
        ScheduleTry();
    if (next())
        return;
    // It keeps its place; a holder that lets go tries it sooner.
    m_requests.push_front(std::move(next));
    m_tryTimer.start(kRetryMs, this);
}
