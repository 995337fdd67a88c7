#include "agent/AgentApp.h"
#include "agent/MainFrame.h"
#include "resources/TwResources.h"

#include <QApplication>
#include <clocale>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TallowinAgent"));
    QApplication::setOrganizationName(QStringLiteral("Brassfeld"));
    // The agent has no main window; closing its options dialog must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    std::setlocale(LC_NUMERIC, "C");
    InitTwResources();

    Mirrick::CAgentApp agent;
    if (!agent.InitInstance(app.arguments().mid(1)))
        return 0;
    // Queued, so that the answer to the main program's close command goes out first.
    QObject::connect(agent.MainFrame(), &Mirrick::CMainFrame::exitRequested, &app, &QCoreApplication::exit,
                     Qt::QueuedConnection);
    return app.exec();
}
