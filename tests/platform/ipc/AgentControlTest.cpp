/*
 * Runs the agent start and command calls against a temporary program folder and a channel that
 * plays the agent. Each test sets up one case: a recorder program in the folder, an empty folder,
 * or a peer already listening under the agent's class. Commands wait for an answer, so they go out
 * from a helper thread while the test thread serves the channel.
 */
#include "IpcTestSupport.h"

#include "common/TestSupport.h"
#include "platform/AppPaths.h"
#include "platform/ipc/AgentControl.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace IpcTest;

namespace
{
// A program folder whose path has blanks in it, for one test.
class AgentControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_strFolder = m_Dir.path() + QStringLiteral("/Program Files/Tallowin 1.34");
        QDir().mkpath(m_strFolder);
        AppPaths::SetProgramFolderOverride(m_strFolder);
    }
    void TearDown() override { AppPaths::SetProgramFolderOverride(QString()); }

    // A stand-in agent program that writes its arguments, one a line, beside itself.
    void InstallFakeAgent()
    {
        ASSERT_TRUE(TestSupport::InstallArgsRecorder(m_strFolder + QStringLiteral("/Mirrick")));
    }
    QString ArgsFile() const { return m_strFolder + QStringLiteral("/args.txt"); }

    QTemporaryDir m_Dir;
    QString m_strFolder;
};
} // namespace

TEST_F(AgentControlTest, StartsTheAgentBesideTheProgram)
{
    InstallFakeAgent();
    // With a listening agent, StartAgent would succeed without a launch and the arguments file
    // would never appear.
    EXPECT_FALSE(AgentControl::FindAgentWindow());
    ASSERT_TRUE(AgentControl::StartAgent());
    ASSERT_TRUE(PumpUntil([&] { return QFile::exists(ArgsFile()); }));
    // The recorder writes one argument a line, so a second argument would add a line and fail
    // this.
    EXPECT_EQ(TestSupport::ReadAll(ArgsFile()), "Tallowin\n");
}

TEST_F(AgentControlTest, MissingAgentProgramIsNotStarted)
{
    EXPECT_FALSE(AgentControl::StartAgent());
}

TEST_F(AgentControlTest, RunningAgentIsNotStartedAgainAndGetsTheCommands)
{
    QList<PeerMessage> received;
    PeerChannel agent;
    agent.SetWindowProc(
        [&received](const PeerMessage& message)
        {
            received.append(message);
            return 2112;
        });
    ASSERT_EQ(agent.Listen(PEER_CLASS_AGENT), PeerChannel::ListenResult::Listening);

    // This and StartAgent run on the thread that serves the channel, so they must succeed without
    // an answer from it.
    EXPECT_TRUE(AgentControl::FindAgentWindow());
    // No program lies in the folder, so only finding the running agent makes this succeed.
    EXPECT_TRUE(AgentControl::StartAgent());

    EXPECT_EQ(RunWhileServing([] { return AgentControl::SendAgentCheckSettings(); }), 2112);
    EXPECT_EQ(RunWhileServing([] { return AgentControl::SendAgentClose(); }), 2112);
    // Just the two commands arrived: finding the agent delivered no message.
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[0].m_nTag, COPYDATA_AGENT_COMMAND);
    EXPECT_EQ(received[0].m_Data, "ORVAGENTCHECKSETTINGS");
    EXPECT_EQ(received[1].m_nTag, COPYDATA_AGENT_COMMAND);
    EXPECT_EQ(received[1].m_Data, "ORVAGENTCLOSE");

    agent.Close();
    EXPECT_EQ(AgentControl::SendAgentClose(), PeerChannel::NO_PEER);
}
