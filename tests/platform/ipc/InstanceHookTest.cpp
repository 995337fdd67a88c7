/*
 * Checks how hooks placed on a channel answer, defer and pass on messages, and how one program
 * finds another and hands it text. The first tests call Deliver directly, so no socket is
 * involved. The later ones listen under real names and send from a helper thread while the test
 * thread serves the channel. A hook answers at once, but its signals come only when events are
 * processed, so the tests pump events before they look at texts or activations.
 */
#include "IpcTestSupport.h"

#include "platform/ipc/InstanceHook.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace IpcTest;

namespace
{
// Stands in for the main frame's own handling of texts the hook passes on.
std::int32_t FrameProc(const PeerMessage& message)
{
    // The two answers show in the table below whether a message got past the hook: tag 5 with
    // "hello" gives 0, and with the close command inside a longer text gives 1.
    return message.Text().contains(QLatin1String(PEER_TEXT_CLOSE_MAIN)) ? 1 : 0;
}

// Records that it saw a message and takes the tag it was made for.
class RecordingHook : public CSubclassWnd
{
public:
    // The log is held by reference and shared between hooks, so it must outlive them.
    RecordingHook(QString name, QStringList& log) : m_strName(std::move(name)), m_Log(log) {}
    std::int32_t WindowProc(const PeerMessage& message) override
    {
        // Logged before passing on, so the log lists the hooks in the order they were called.
        m_Log.append(m_strName);
        return CSubclassWnd::WindowProc(message);
    }

private:
    QString m_strName;
    QStringList& m_Log;
};
} // namespace

TEST(InstanceHook, AnswersAndDefersItsEffects)
{
    const struct
    {
        std::uint32_t tag;
        QByteArray data;
        // What Deliver returns at once; texts and activations are what the signals bring later.
        std::int32_t answer;
        QStringList texts;
        int activations;
    } cases[] = {
        {g_uMsgIsMe, QByteArray(), 1, {}, 0},
        {100,
         QByteArray("/home/ann/My Notes/backup.wqe"),
         1,
         {QStringLiteral("/home/ann/My Notes/backup.wqe")},
         0},
        {100, QByteArray(), 1, {}, 0},
        {100, QByteArray("\0hidden", 7), 1, {}, 0},
        {100, QByteArray("a.wqe\0tail", 10), 1, {QStringLiteral("a.wqe")}, 0},
        {100, QByteArray(PEER_TEXT_CAPTURE), 1, {QString::fromLatin1(PEER_TEXT_CAPTURE)}, 0},
        // An agent command sent to the main program is taken as an archive path.
        {100,
         QByteArray(PEER_TEXT_AGENT_CHECK_SETTINGS),
         1,
         {QString::fromLatin1(PEER_TEXT_AGENT_CHECK_SETTINGS)},
         0},
        {100, QByteArray(PEER_TEXT_CLOSE_MAIN), 1, {QString::fromLatin1(PEER_TEXT_CLOSE_MAIN)}, 0},
        {PEER_MSG_ACTIVATE, QByteArray(), 1, {}, 1},
        // Other tags reach the frame's own handling.
        {5, QByteArray("hello"), 0, {}, 0},
        {5, QByteArray("please ORVCLOSETALLOWIN now"), 1, {}, 0},
        {0, QByteArray(PEER_TEXT_AGENT_CLOSE), 0, {}, 0},
    };
    for (const auto& c : cases)
    {
        // A new channel and hook for each case, so no signal still queued from one case can count
        // in the next.
        PeerChannel channel;
        channel.SetWindowProc(FrameProc);
        CInstanceHook hook(PEER_CLASS_MAIN, g_uMsgIsMe, COPYDATA_OPEN_TEXT);
        hook.SetHookedWindow(&channel);
        QStringList texts;
        int activations = 0;
        QObject::connect(&hook, &CInstanceHook::textReceived,
                         [&](const QString& text) { texts.append(text); });
        QObject::connect(&hook, &CInstanceHook::activateRequested, [&] { ++activations; });

        // For example, the ten bytes of "a.wqe", a NUL and "tail" are answered 1, and later give
        // the single text "a.wqe". Data that is empty or starts with a NUL is also answered 1 but
        // gives no text.
        EXPECT_EQ(channel.Deliver({c.tag, c.data}), c.answer) << c.tag << " " << c.data.constData();
        // The sender has its answer before anything happens.
        EXPECT_TRUE(texts.isEmpty());
        EXPECT_EQ(activations, 0);
        // One pass over the event queue must be enough to bring out everything the hook deferred.
        QCoreApplication::processEvents();
        EXPECT_EQ(texts, c.texts) << c.tag << " " << c.data.constData();
        EXPECT_EQ(activations, c.activations) << c.tag;
    }
}

TEST(SubclassWnd, HooksChainAndUnhookInAnyOrder)
{
    QStringList log;
    PeerChannel channel;
    channel.SetWindowProc(
        [&log](const PeerMessage&)
        {
            log.append(QStringLiteral("own"));
            return 9;
        });
    RecordingHook earlier(QStringLiteral("earlier"), log);
    RecordingHook later(QStringLiteral("later"), log);
    // The hook set last is called first, so the expected order is later, earlier, then the
    // channel's own procedure. The 9 comes from that procedure and must pass back through both
    // hooks unchanged.
    earlier.SetHookedWindow(&channel);
    later.SetHookedWindow(&channel);

    EXPECT_EQ(channel.Deliver({1, "x"}), 9);
    EXPECT_EQ(log, (QStringList{"later", "earlier", "own"}));

    log.clear();
    // Takes out the hook in the middle of the chain. The later hook must now lead straight to the
    // channel's own procedure, not to the removed one.
    earlier.SetHookedWindow(nullptr);
    EXPECT_EQ(channel.Deliver({1, "x"}), 9);
    EXPECT_EQ(log, (QStringList{"later", "own"}));

    log.clear();
    later.SetHookedWindow(nullptr);
    EXPECT_EQ(channel.Deliver({1, "x"}), 9);
    EXPECT_EQ(log, QStringList{"own"});

    // Unhooking the later one first keeps the earlier one working.
    log.clear();
    // Both hooks are free again here, which also shows that a hook can be set anew after it was
    // taken off.
    earlier.SetHookedWindow(&channel);
    later.SetHookedWindow(&channel);
    later.SetHookedWindow(nullptr);
    channel.Deliver({1, "x"});
    EXPECT_EQ(log, (QStringList{"earlier", "own"}));
}

TEST(SubclassWnd, ChannelThatGoesAwayReleasesItsHooks)
{
    // The log and both hooks are declared outside the inner block, so the channel is destroyed
    // while they are still set on it.
    QStringList log;
    RecordingHook first(QStringLiteral("first"), log);
    RecordingHook second(QStringLiteral("second"), log);
    {
        PeerChannel channel;
        first.SetHookedWindow(&channel);
        second.SetHookedWindow(&channel);
    }
    // A pointer left here would refer to a channel that no longer exists.
    EXPECT_EQ(first.HookedWindow(), nullptr);
    EXPECT_EQ(second.HookedWindow(), nullptr);

    // A new channel starts with no chain, whatever address it gets.
    PeerChannel channel;
    // Only the second hook is set again. If the old chain had survived, "first" would show up in
    // the log too.
    second.SetHookedWindow(&channel);
    channel.Deliver({1, "x"});
    EXPECT_EQ(log, QStringList{"second"});
}

TEST(InstanceHook, FindsOnlyAMainProgramOfItsExactClass)
{
    // The seeker never listens itself, so it cannot find its own channel.
    CInstanceHook seeker(PEER_CLASS_MAIN, g_uMsgIsMe, COPYDATA_OPEN_TEXT);
    EXPECT_FALSE(RunWhileServing([&] { return seeker.FindOtherInstance(); }));
    EXPECT_FALSE(
        RunWhileServing([&] { return seeker.ForwardToOtherInstance(QStringLiteral("a.wqe"), true); }));

    // Listening under the class but not answering the identity question.
    {
        PeerChannel silent;
        silent.SetWindowProc(FrameProc);
        // Listening under the right name is not enough: FrameProc answers 0 to text without the
        // close command, and the seeker must not take that for a main program.
        ASSERT_EQ(silent.Listen(PEER_CLASS_MAIN), PeerChannel::ListenResult::Listening);
        EXPECT_FALSE(RunWhileServing([&] { return seeker.FindOtherInstance(); }));
    }
    // Hooked main programs under names that differ in case or by one character.
    for (const char* other : {"orvtallowin", "OrvTallowin1", "OrvTallowi"})
    {
        PeerChannel channel;
        CInstanceHook hook(QString::fromLatin1(other), g_uMsgIsMe, COPYDATA_OPEN_TEXT);
        // These do answer the identity question, so only the name can keep the seeker from finding
        // them. The channel goes away with each turn, leaving one candidate at a time.
        ASSERT_EQ(hook.BecomeFirstInstance(channel, QString()), CInstanceHook::InstanceStart::First);
        EXPECT_FALSE(RunWhileServing([&] { return seeker.FindOtherInstance(); })) << other;
    }
}

TEST(InstanceHook, ForwardsTextAndActivation)
{
    PeerChannel channel;
    CInstanceHook running(PEER_CLASS_MAIN, g_uMsgIsMe, COPYDATA_OPEN_TEXT);
    ASSERT_EQ(running.BecomeFirstInstance(channel, QString()), CInstanceHook::InstanceStart::First);
    QSignalSpy texts(&running, &CInstanceHook::textReceived);
    QSignalSpy activations(&running, &CInstanceHook::activateRequested);

    CInstanceHook second(PEER_CLASS_MAIN, g_uMsgIsMe, COPYDATA_OPEN_TEXT);
    EXPECT_TRUE(RunWhileServing([&] { return second.FindOtherInstance(); }));
    EXPECT_TRUE(
        RunWhileServing([&] { return second.ForwardToOtherInstance(QStringLiteral("b.wqe"), true); }));
    // The agent hands over its request without activation.
    EXPECT_TRUE(RunWhileServing([&] { return second.ForwardToOtherInstance(PEER_TEXT_CAPTURE, false); }));
    // A path longer than any the channel takes is refused whole.
    const QString tooLong(PeerChannel::MAX_TEXT_BYTES + 1, u'x');
    // The text is plain ASCII, one byte over the limit. Activation is asked for too, so the count
    // at the end shows that a refused text does not bring the window forward either.
    EXPECT_FALSE(RunWhileServing([&] { return second.ForwardToOtherInstance(tooLong, true); }));

    QCoreApplication::processEvents();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0][0].toString(), QStringLiteral("b.wqe"));
    EXPECT_EQ(texts[1][0].toString(), QString::fromLatin1(PEER_TEXT_CAPTURE));
    // Three forwards were made, two with activation, but only "b.wqe" was both accepted and sent
    // with it.
    EXPECT_EQ(activations.size(), 1);
}
