/*
 * Carries SIGTERM and SIGINT into the event loop over a socket pair: the handler counts the signal
 * and writes one byte, and a notifier at the other end runs OnReadable, which emits received().
 */
#include "platform/TerminationSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
int g_pipe[2] = {-1, -1};
std::atomic<int> g_count{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnSignal(int)
{
    // The write can change errno, which the interrupted code may be about to read.
    const int savedErrno = errno;
    g_count.fetch_add(1);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}
} // namespace

TerminationSignal& TerminationSignal::Instance()
{
    static TerminationSignal* instance = new TerminationSignal;
    return *instance;
}

bool TerminationSignal::Install()
{
    if (g_pipe[0] >= 0)
        return true;
    // Neither end blocks: a full socket cannot hang the handler, and the reading loop ends once
    // the bytes are gone.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0)
        return false;
    TerminationSignal& self = Instance();
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, &self);
    connect(notifier, &QSocketNotifier::activated, &self, &TerminationSignal::OnReadable);
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 && ::sigaction(SIGINT, &action, nullptr) == 0;
}

int TerminationSignal::Count()
{
    return g_count.load();
}

void TerminationSignal::OnReadable()
{
    char bytes[16];
    bool any = false;
    // Signals that came before this reading share one received(); Count() still tells them apart.
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0)
        any = true;
    if (any)
        emit received();
}
