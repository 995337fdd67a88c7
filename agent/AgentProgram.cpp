#include "agent/AgentProgram.h"

#include "agent/AgentApp.h"
#include "agent/MainFrame.h"
#include "platform/capture/CaptureBackend.h"
#include "widgets/MenuKeyGuard.h"
#include "widgets/QtPrompts.h"

#include <QApplication>

namespace Mirrick
{
int RunAgent(QApplication& app, std::unique_ptr<CaptureBackend> capture)
{
    QtPrompts prompts;
    SetPrompts(&prompts);
    MenuKeyGuard::Install();
    int result = 0;
    {
        CAgentApp agent(std::move(capture));
        if (agent.InitInstance(app.arguments().mid(1)))
        {
            // Queued, so that the answer to the main program's close command goes out first.
            QObject::connect(agent.MainFrame(), &CMainFrame::exitRequested, &app, &QCoreApplication::exit,
                             Qt::QueuedConnection);
            result = app.exec();
        }
    }
    SetPrompts(nullptr);
    return result;
}
} // namespace Mirrick
