#include "mainwnd/NotesApp.h"
#include "mainwnd/OnlineServices.h"
#include "resources/TwResources.h"
#include "widgets/QtPrompts.h"

#include <QApplication>
#include <QSocketNotifier>
#include <clocale>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
int g_signalPipe[2] = {-1, -1};

void OnTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

// A session that ends sends SIGTERM: close as File > Exit does, so the
// settings and the last viewed list are saved.
void QuitOnTerminate(QApplication& app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app,
                     [&app]
                     {
                         char byte;
                         [[maybe_unused]] const ssize_t got = ::read(g_signalPipe[0], &byte, 1);
                         app.closeAllWindows();
                         app.quit();
                     });
    struct sigaction action = {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tallowin"));
    QApplication::setOrganizationName(QStringLiteral("Brassfeld"));
    // Qt follows the user's locale; the data files need the C locale's numbers.
    std::setlocale(LC_NUMERIC, "C");
    QuitOnTerminate(app);
    InitTwResources();
    QtPrompts prompts;
    SetPrompts(&prompts);
    COnlineLibrary online;
    SetOnlineServices(&online);

    int result = 0;
    {
        CNotesApp notesApp;
        if (notesApp.InitInstance(app.arguments().mid(1)))
        {
            result = app.exec();
            notesApp.ExitInstance();
        }
    }
    SetOnlineServices(nullptr);
    SetPrompts(nullptr);
    return result;
}
