/*
 * Tests the X11 capture backend with real key presses: taking a hot key, and typing Ctrl+C into
 * the focused window. Two backends in one process play two programs that want the same key.
 * Presses arrive as signals and copied text through the clipboard, so the checks let the event
 * loop run until the result is there or a time limit passes.
 */
#include "CaptureOnScreenSupport.h"

#include "platform/capture/CaptureBackend.h"
#include "platform/capture/X11CaptureBackend.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace CaptureTest;

namespace
{
// The same value the agent stores as its default HotkeyMod.
constexpr unsigned CTRL_SHIFT = 6;

// Records the key presses a widget gets.
class KeyLog : public QObject
{
public:
    QList<QPair<int, Qt::KeyboardModifiers>> m_Presses;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
        {
            const auto* key = static_cast<QKeyEvent*>(event);
            m_Presses.append({key->key(), key->modifiers()});
        }
        // The base class returns false, so the press still reaches the widget; otherwise the edit
        // field would never copy.
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

TEST(CaptureBackendOnScreen, TheSessionBackendIsX11)
{
    const auto backend = CaptureBackend::Create();
    EXPECT_TRUE(backend->IsAvailable());
    EXPECT_TRUE(backend->UnavailableReason().isEmpty());
}

TEST(CaptureBackendOnScreen, HotKeyFiresWhateverLockKeysAreOnAndIsHeldByOneProgram)
{
    auto first = CreateX11CaptureBackend();
    auto second = CreateX11CaptureBackend();
    ASSERT_TRUE(first && second);
    // The 7 is an id chosen by the caller that comes back with the signal; 83 is the key code of
    // S.
    ASSERT_TRUE(first->RegisterHotKey(7, CTRL_SHIFT, 83));
    // Another program holds the key: the registration fails and holds nothing.
    EXPECT_FALSE(second->RegisterHotKey(7, CTRL_SHIFT, 83));
    // The second backend can take a different key, so the refusal above was about the key being
    // held.
    EXPECT_TRUE(second->RegisterHotKey(8, CTRL_SHIFT, 65));
    EXPECT_FALSE(second->RegisterHotKey(9, CTRL_SHIFT, 0xFF));

    QSignalSpy pressed(first.get(), &CaptureBackend::hotKeyPressed);
    // X counts lock keys as modifiers, so a grab for exactly Ctrl+Shift would miss the press while
    // Caps Lock or Num Lock is on. The four sets cover both locks off, either on, and both on.
    for (const QStringList& locks : {QStringList{}, QStringList{"Caps_Lock"}, QStringList{"Num_Lock"},
                                     QStringList{"Caps_Lock", "Num_Lock"}})
    {
        SCOPED_TRACE(qPrintable(locks.join('+')));
        for (const QString& lock : locks)
            Xdo({"key", lock});
        pressed.clear();
        Xdo({"key", "ctrl+shift+s"});
        EXPECT_TRUE(QTest::qWaitFor([&] { return pressed.size() == 1; }, 5000));
        if (!pressed.isEmpty())
        {
            EXPECT_EQ(pressed.at(0).at(0).toInt(), 7);
        }
        // Pressing the locks again turns them off, so the next set starts from the same state.
        for (const QString& lock : locks)
            Xdo({"key", lock});
    }

    // Other modifiers make another key.
    pressed.clear();
    Xdo({"key", "ctrl+s"});
    // A signal that must not come gives nothing to wait for, hence a fixed pause.
    QTest::qWait(200);
    EXPECT_TRUE(pressed.isEmpty());

    first->UnregisterHotKey(7);
    // Succeeds only if the first backend has really let go of the key.
    EXPECT_TRUE(second->RegisterHotKey(7, CTRL_SHIFT, 83));
}

TEST(CaptureBackendOnScreen, TheCopyWaitsUntilTheHotKeysModifiersAreReleased)
{
    auto backend = CreateX11CaptureBackend();
    ASSERT_TRUE(backend);
    QLineEdit edit(QStringLiteral("copied words"));
    KeyLog log;
    edit.installEventFilter(&log);
    edit.show();
    edit.activateWindow();
    edit.selectAll();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    // A known old value makes an untouched clipboard recognisable.
    QApplication::clipboard()->setText(QStringLiteral("old"));

    // Keys held past the time allowed: nothing is typed.
    Xdo({"keydown", "shift"});
    // Shift stays down longer than the 300 ms allowed, so the call gives up.
    EXPECT_FALSE(backend->SendCopy(300));
    Xdo({"keyup", "shift"});
    QTest::qWait(200);
    EXPECT_EQ(QApplication::clipboard()->text(), QString("old"));

    // Released while the copy waits: Ctrl+C alone arrives.
    Xdo({"keydown", "ctrl+shift"});
    // A separate process lets go of the keys after 0.4 seconds, while this thread is still inside
    // SendCopy.
    QProcess::startDetached(QStringLiteral("xdotool"), {"sleep", "0.4", "keyup", "ctrl+shift"});
    QElapsedTimer waited;
    waited.start();
    ASSERT_TRUE(backend->SendCopy(5000));
    // The bound is below the 400 ms delay because that delay began slightly before the clock.
    EXPECT_GE(waited.elapsed(), 300);
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::clipboard()->text() == "copied words"; }, 5000));
    bool copied = false;
    for (const auto& [key, modifiers] : log.m_Presses)
        if (key == Qt::Key_C)
        {
            EXPECT_EQ(modifiers, Qt::ControlModifier);
            copied = true;
        }
    // Without this the loop would also pass when no C had arrived at all.
    EXPECT_TRUE(copied);
}
