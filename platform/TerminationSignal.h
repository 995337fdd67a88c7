#pragma once

#include <QObject>

// SIGTERM and SIGINT (the session ending, Ctrl+C) turned into a Qt signal on
// the main thread: a program that installs it ends between two steps of its
// work, so that what it writes is written whole. A program that does not
// install it is ended by the system at once.
class TerminationSignal : public QObject
{
    Q_OBJECT

public:
    // The one object, whose received() follows each signal once the main
    // thread handles events.
    static TerminationSignal& Instance();
    // Catches SIGTERM and SIGINT from now on; once per process. False when
    // they could not be caught (they then end the program as before).
    static bool Install();
    // How many signals arrived since the handlers were installed; counted at
    // once, before the main thread hears of them.
    static int Count();

signals:
    void received();

private:
    TerminationSignal() = default;
    void OnReadable();
};
