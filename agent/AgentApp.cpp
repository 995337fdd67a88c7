#include "agent/AgentApp.h"

#include "agent/MainFrame.h"
#include "platform/AppPaths.h"
#include "platform/Settings.h"
#include "platform/capture/CaptureBackend.h"

namespace Mirrick
{
CAgentApp::CAgentApp(std::unique_ptr<CaptureBackend> capture) : m_pCapture(std::move(capture)) {}

CAgentApp::~CAgentApp() = default;

bool CAgentApp::InitInstance(const QStringList& arguments)
{
    if (!m_pCapture)
        m_pCapture = CaptureBackend::Create();
    m_pMainFrame = std::make_unique<CMainFrame>(*this, std::move(m_pCapture));
    if (!m_pMainFrame->Create())
    {
        // Another agent of this user runs: this one leaves without a word.
        m_pMainFrame.reset();
        return false;
    }

    QString fileName;
    for (const QString& argument : arguments)
        if (!argument.startsWith(u'-'))
        {
            fileName = argument;
            break;
        }
    // Started on its own (with the desktop), it stays only when the user chose so.
    if (!fileName.contains(QLatin1String("Tallowin")))
    {
        std::uint32_t value = 0;
        if (CSettings::Query(CSettings::StartupAgent, value) && value != CSettings::RawYes)
        {
            m_pMainFrame->Shutdown();
            m_pMainFrame.reset();
            return false;
        }
    }

    SetUpFolders();
    return true;
}

void CAgentApp::SetUpFolders()
{
    m_strProgramFolder = AppPaths::ProgramFolder();
}

QString CAgentApp::GetFullPath(const QString& name)
{
    SetUpFolders();
    return AppPaths::JoinPath(m_strProgramFolder, name);
}
} // namespace Mirrick
