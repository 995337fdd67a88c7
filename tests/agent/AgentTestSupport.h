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

namespace AgentTest
{
// A capture backend that records what the agent asks of it.
class FakeCapture : public CaptureBackend
{
public:
    bool IsAvailable() const override { return true; }
    QString UnavailableReason() const override { return QString(); }
    bool RegisterHotKey(int id, unsigned modifiers, unsigned virtualKey) override
    {
        m_Registered.remove(id);
        if (m_bTaken)
            return false;
        m_Registered.insert(id, {modifiers, virtualKey});
        return true;
    }
    void UnregisterHotKey(int id) override { m_Registered.remove(id); }
    bool SendCopy(int) override
    {
        ++m_nCopies;
        return m_bCopyWorks;
    }

    // Id to (modifiers, virtual key).
    QHash<int, QPair<unsigned, unsigned>> m_Registered;
    bool m_bTaken = false;
    bool m_bCopyWorks = true;
    int m_nCopies = 0;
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

    // Starts an agent over a fake backend, which the fixture keeps a pointer to.
    std::unique_ptr<Mirrick::CAgentApp> MakeAgent(FakeCapture** capture = nullptr)
    {
        auto fake = std::make_unique<FakeCapture>();
        if (capture)
            *capture = fake.get();
        return std::make_unique<Mirrick::CAgentApp>(std::move(fake));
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
