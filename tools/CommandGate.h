#pragma once

#include "tools/OrvToolsGlobal.h"

#include <QBasicTimer>
#include <QObject>

#include <deque>
#include <functional>
#include <vector>

class QWidget;

// One command at a time. Whatever runs a command, shows a prompt or an editor,
// starts the program or pumps events for a progress display holds the gate
// while it does; so does any open modal dialog or popup menu. A request that
// would start a command (another program's text, a timer, a dropped file)
// while the gate is busy waits in one queue and is tried again, in arrival
// order, whenever a holder lets go, until it has run.
//
// The pumps of the busy notice and the progress dialogs dispatch timers,
// repaints and other programs' messages but never user input, and never run
// a waiting request.
class ORVTOOLS_EXPORT CCommandGate : public QObject
{
public:
    enum class Holder
    {
        Starting,
        Command,
        Prompt,
        Editor,
        Pump
    };

    // Holds the gate for its lifetime.
    class ORVTOOLS_EXPORT Hold
    {
    public:
        explicit Hold(Holder holder);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        Holder m_holder;
    };

    // Tries to run a waiting request; false when it must wait longer.
    using Request = std::function<bool()>;

    static CCommandGate& Instance();

    void Enter(Holder holder);
    void Leave(Holder holder);

    // Something holds the gate, or a modal dialog or popup menu is open.
    bool IsBusy() const;
    // The innermost holder is this one, showing this window, with no other
    // dialog or menu in front of it.
    bool IsInnermost(Holder holder, const QWidget* window) const;
    int HoldCount() const { return int(m_holders.size()); }

    // Runs the command now when nothing is busy and nothing waits before it;
    // otherwise it waits its turn.
    void RunWhenIdle(std::function<void()> command);
    // Queues a request, tried from the event loop until it reports it ran.
    void Defer(Request request);
    int WaitingCount() const { return int(m_requests.size()); }

    // Dispatches pending events except user input, holding the gate.
    static void Pump();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    CCommandGate() = default;
    void ScheduleTry();
    void TryNext();

    std::vector<Holder> m_holders;
    std::deque<Request> m_requests;
    QBasicTimer m_tryTimer;
};
