#include "agent/AgentApp.h"

#include "agent/AgentSettings.h"
#include "agent/MainFrame.h"
#include "platform/AppPaths.h"
#include "platform/RegistryKey.h"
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
        CRegistryKey key;
        CRegistryValue value;
        if (key.Open(AGENT_OPTIONS_KEY) == CRegistryKey::ERROR_SUCCESS &&
            key.QueryValue(AgentSettings::STARTUP_AGENT, value) == CRegistryKey::ERROR_SUCCESS &&
            value.AsDword() != AgentSettings::YES)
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
