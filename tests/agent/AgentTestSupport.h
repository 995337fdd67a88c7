#pragma once

#include "agent/AgentApp.h"
#include "agent/MainFrame.h"
#include "common/TestSupport.h"
#include "platform/AppPaths.h"
#include "platform/Profile.h"
#include "platform/RegistryKey.h"
#include "platform/capture/CaptureBackend.h"

#include <QDir>
#include <QHash>
#include <QPair>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace AgentTest
{
// What the agent asked of its capture backend. The test holds it: the backend
// itself belongs to the agent's frame, which a refused start destroys.
struct CaptureLog
{
    // Id to (modifiers, virtual key).
    QHash<int, QPair<unsigned, unsigned>> m_Registered;
    bool m_bTaken = false;
    bool m_bCopyWorks = true;
    int m_nCopies = 0;
};

// A capture backend that records into a log it shares with the test.
class FakeCapture : public CaptureBackend
{
public:
    explicit FakeCapture(std::shared_ptr<CaptureLog> log = std::make_shared<CaptureLog>())
        : m_pLog(std::move(log))
    {
    }
    bool IsAvailable() const override { return true; }
    QString UnavailableReason() const override { return QString(); }
    bool RegisterHotKey(int id, unsigned modifiers, unsigned virtualKey) override
    {
        m_pLog->m_Registered.remove(id);
        if (m_pLog->m_bTaken)
            return false;
        m_pLog->m_Registered.insert(id, {modifiers, virtualKey});
        return true;
    }
    void UnregisterHotKey(int id) override { m_pLog->m_Registered.remove(id); }
    bool SendCopy(int) override
    {
        ++m_pLog->m_nCopies;
        return m_pLog->m_bCopyWorks;
    }

private:
    std::shared_ptr<CaptureLog> m_pLog;
};

// A fresh settings file and a program folder whose path has blanks in it.
class AgentFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Profile::Open()->clear();
        m_strFolder = m_Dir.path() + QStringLiteral("/Program Files/Tallowin 1.34");
        QDir().mkpath(m_strFolder);
        AppPaths::SetProgramFolderOverride(m_strFolder);
    }
    void TearDown() override
    {
        AppPaths::SetProgramFolderOverride(QString());
        Profile::Open()->clear();
    }

    // An agent over a fake backend; the caller may keep the backend's log.
    static std::unique_ptr<Mirrick::CAgentApp> MakeAgent(std::shared_ptr<CaptureLog>* log = nullptr)
    {
        auto shared = std::make_shared<CaptureLog>();
        if (log)
            *log = shared;
        return std::make_unique<Mirrick::CAgentApp>(std::make_unique<FakeCapture>(shared));
    }

    static QVariant Stored(const QString& name)
    {
        return Profile::Open()->value(QStringLiteral("Options/") + name);
    }
    static void Store(const QString& name, int value)
    {
        Profile::WriteProfileInt(QStringLiteral("Options"), name, value);
    }

    QTemporaryDir m_Dir;
    QString m_strFolder;
};
} // namespace AgentTest
