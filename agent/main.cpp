#include "agent/AgentProgram.h"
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
    return Mirrick::RunAgent(app);
}
