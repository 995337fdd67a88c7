#pragma once

#include "platform/capture/CaptureBackend.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace Mirrick
{
class CMainFrame;

// The capture agent's application object: it creates the hidden frame that
// holds the hot key, the icon and the channel, and decides whether to stay.
class CAgentApp
{
public:
    // Without a backend the one of the running session is used.
    explicit CAgentApp(std::unique_ptr<CaptureBackend> capture = nullptr);
    ~CAgentApp();
    CAgentApp(const CAgentApp&) = delete;
    CAgentApp& operator=(const CAgentApp&) = delete;

    // False: the agent ends at once (another agent runs, or it was started on
    // its own and the user did not ask for that).
    bool InitInstance(const QStringList& arguments);

    void SetUpFolders();
    // A file beside the agent's program.
    QString GetFullPath(const QString& name);

    CMainFrame* MainFrame() const { return m_pMainFrame.get(); }

    QString m_strProgramFolder;

private:
    std::unique_ptr<CaptureBackend> m_pCapture;
    std::unique_ptr<CMainFrame> m_pMainFrame;
};
} // namespace Mirrick
