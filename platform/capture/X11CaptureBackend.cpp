/*
 * Grabs hot keys on the root window and types Ctrl+C through the XTest extension, over an X
 * connection of its own. A socket notifier runs ProcessEvents, which matches each key press
 * against m_Grabs and emits hotKeyPressed with the id. Waiting for the server elsewhere can move
 * events into Xlib's queue without waking the notifier, so ProcessEvents is then scheduled by
 * hand. Grab requests run inside an ErrorTrap, because the server reports a refused key only
 * later, through a handler the whole process shares.
 */
#include "platform/capture/X11CaptureBackend.h"

#include "platform/HotKeys.h"

#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <vector>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace
{
// Letters, digits, keypad digits and function keys lie in unbroken runs in both numberings, so an
// offset is enough: 0x43 is XK_a + 2, which is XK_c, and 0x87 is XK_F1 + 23, which is XK_F24. The
// other keys come from the table; NoSymbol means the key is unknown.
KeySym KeysymOfVirtualKey(unsigned vk)
{
    if (vk >= 0x41 && vk <= 0x5A)
        return XK_a + (vk - 0x41);
    if (vk >= 0x30 && vk <= 0x39)
        return XK_0 + (vk - 0x30);
    if (vk >= 0x60 && vk <= 0x69)
        return XK_KP_0 + (vk - 0x60);
    if (vk >= 0x70 && vk <= 0x87)
        return XK_F1 + (vk - 0x70);
    struct Pair
    {
        unsigned m_nVk;
        KeySym m_nKeysym;
    };
    static constexpr Pair special[] = {
        {0x08, XK_BackSpace},  {0x09, XK_Tab},         {0x0D, XK_Return},    {0x13, XK_Pause},
        {0x1B, XK_Escape},     {0x20, XK_space},       {0x21, XK_Prior},     {0x22, XK_Next},
        {0x23, XK_End},        {0x24, XK_Home},        {0x25, XK_Left},      {0x26, XK_Up},
        {0x27, XK_Right},      {0x28, XK_Down},        {0x2C, XK_Print},     {0x2D, XK_Insert},
        {0x2E, XK_Delete},     {0x6A, XK_KP_Multiply}, {0x6B, XK_KP_Add},    {0x6D, XK_KP_Subtract},
        {0x6E, XK_KP_Decimal}, {0x6F, XK_KP_Divide},   {0xBA, XK_semicolon}, {0xBB, XK_equal},
        {0xBC, XK_comma},      {0xBD, XK_minus},       {0xBE, XK_period},    {0xBF, XK_slash},
        {0xC0, XK_grave},      {0xDB, XK_bracketleft}, {0xDC, XK_backslash}, {0xDD, XK_bracketright},
        {0xDE, XK_apostrophe},
    };
    for (const Pair& pair : special)
        if (pair.m_nVk == vk)
            return pair.m_nKeysym;
    return NoSymbol;
}

// Alt and Win are taken as Mod1 and Mod4 without asking the keyboard's modifier map, unlike Num
// Lock and Scroll Lock in LockCombinations. Ctrl+Shift gives 4 | 1 = 5.
unsigned ModifierMask(unsigned modifiers)
{
    unsigned mask = 0;
    if (modifiers & HotKeys::MOD_ALT)
        mask |= Mod1Mask;
    if (modifiers & HotKeys::MOD_CONTROL)
        mask |= ControlMask;
    if (modifiers & HotKeys::MOD_SHIFT)
        mask |= ShiftMask;
    if (modifiers & HotKeys::MOD_WIN)
        mask |= Mod4Mask;
    return mask;
}

bool IsLockKeysym(KeySym keysym)
{
    return keysym == XK_Caps_Lock || keysym == XK_Shift_Lock || keysym == XK_Num_Lock ||
           keysym == XK_Scroll_Lock;
}

// Xlib reports errors through one handler for the whole process; it is ours
// only around the requests whose errors we need.
int g_nLastError = 0;

// Xlib's default handler ends the program on an error such as a key already grabbed; this one
// notes the code and lets it go on.
int RecordError(Display*, XErrorEvent* event)
{
    g_nLastError = event->error_code;
    return 0;
}

class ErrorTrap
{
public:
    explicit ErrorTrap(Display* display) : m_pDisplay(display)
    {
        // Errors of earlier requests must still reach the old handler, so they are flushed out
        // before the new one is set.
        XSync(display, False);
        g_nLastError = 0;
        m_pOld = XSetErrorHandler(RecordError);
    }
    ~ErrorTrap() { Finish(); }
    // The error code of the first failed request since the trap was set, or 0.
    int Finish()
    {
        if (m_pOld)
        {
            // Requests are only buffered until now; the round trip brings their errors in while
            // RecordError is still set. Clearing m_pOld makes a second Finish, such as the
            // destructor's, do nothing more.
            XSync(m_pDisplay, False);
            XSetErrorHandler(m_pOld);
            m_pOld = nullptr;
        }
        return g_nLastError;
    }

private:
    Display* m_pDisplay;
    XErrorHandler m_pOld = nullptr;
};

class X11CaptureBackend : public CaptureBackend
{
public:
    // Takes over the display, which the destructor closes.
    explicit X11CaptureBackend(Display* display) : m_pDisplay(display)
    {
        int event = 0, error = 0, major = 0, minor = 0;
        // Hot keys work without XTest; only SendCopy needs it.
        m_bXTest = XTestQueryExtension(display, &event, &error, &major, &minor);
        m_pNotifier = new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read, this);
        connect(m_pNotifier, &QSocketNotifier::activated, this, &X11CaptureBackend::ProcessEvents);
    }

    ~X11CaptureBackend() override
    {
        // UnregisterHotKey erases from m_Grabs, so the ids are copied before the loop that calls
        // it.
        std::vector<int> ids;
        for (const Grab& grab : m_Grabs)
            ids.push_back(grab.m_nId);
        for (int id : ids)
            UnregisterHotKey(id);
        // The notifier watches the connection's socket, so it goes before the display is closed;
        // as a child it would otherwise outlive it.
        delete m_pNotifier;
        XCloseDisplay(m_pDisplay);
    }

    bool IsAvailable() const override { return true; }
    QString UnavailableReason() const override { return QString(); }

    bool RegisterHotKey(int id, unsigned modifiers, unsigned virtualKey) override
    {
        // Done before any check, so each failure below leaves the id without a grab.
        UnregisterHotKey(id);
        const KeySym keysym = KeysymOfVirtualKey(virtualKey);
        // No key has keycode 0; Xlib returns it when the current layout lacks the keysym.
        const KeyCode keycode = keysym == NoSymbol ? 0 : XKeysymToKeycode(m_pDisplay, keysym);
        if (keycode == 0)
            return false;
        const unsigned mask = ModifierMask(modifiers);
        const Window root = DefaultRootWindow(m_pDisplay);
        // A grab matches exact modifier states, so the key is grabbed once for
        // every state the lock keys can add.
        const std::vector<unsigned> locks = LockCombinations();
        ErrorTrap trap(m_pDisplay);
        for (unsigned lock : locks)
            XGrabKey(m_pDisplay, keycode, mask | lock, root, False, GrabModeAsync, GrabModeAsync);
        if (trap.Finish() != 0)
        {
            // Another program holds some of the states: release the ones we got.
            ErrorTrap release(m_pDisplay);
            // Ungrabbing a state that another program holds has no effect on that program, so
            // there is no need to know which of the grabs succeeded.
            for (unsigned lock : locks)
                XUngrabKey(m_pDisplay, keycode, mask | lock, root);
            release.Finish();
            ScheduleEvents();
            return false;
        }
        // The lock states are kept with the grab: the modifier map may change later, and the
        // release must name the states that were grabbed.
        m_Grabs.push_back({id, keycode, mask, locks});
        ScheduleEvents();
        return true;
    }

    void UnregisterHotKey(int id) override
    {
        for (auto it = m_Grabs.begin(); it != m_Grabs.end(); ++it)
        {
            if (it->m_nId != id)
                continue;
            ErrorTrap trap(m_pDisplay);
            for (unsigned lock : it->m_Locks)
                XUngrabKey(m_pDisplay, it->m_nKeycode, it->m_nMask | lock, DefaultRootWindow(m_pDisplay));
            trap.Finish();
            m_Grabs.erase(it);
            ScheduleEvents();
            return;
        }
    }

    bool SendCopy(int releaseTimeoutMs) override
    {
        const KeyCode control = XKeysymToKeycode(m_pDisplay, XK_Control_L);
        const KeyCode letterC = XKeysymToKeycode(m_pDisplay, XK_c);
        // The wait comes last in the condition, so no time is spent on it when nothing could be
        // typed anyway.
        if (!m_bXTest || control == 0 || letterC == 0 || !WaitForKeysReleased(releaseTimeoutMs))
        {
            DropQueuedPresses();
            return false;
        }
        // C goes down while Control is down, which makes it a copy, and both keys are released
        // again. The events may sit in Xlib's buffer until XSync sends them and waits until the
        // server has handled them.
        XTestFakeKeyEvent(m_pDisplay, control, True, CurrentTime);
        XTestFakeKeyEvent(m_pDisplay, letterC, True, CurrentTime);
        XTestFakeKeyEvent(m_pDisplay, control, False, CurrentTime);
        XTestFakeKeyEvent(m_pDisplay, letterC, False, CurrentTime);
        XSync(m_pDisplay, False);
        DropQueuedPresses();
        return true;
    }

private:
    struct Grab
    {
        int m_nId;
        KeyCode m_nKeycode;
        unsigned m_nMask;
        std::vector<unsigned> m_Locks;
    };

    // Every combination of Caps Lock, Num Lock and Scroll Lock, by the masks
    // the keyboard's modifier map gives them.
    std::vector<unsigned> LockCombinations() const
    {
        // Caps Lock has a mask of its own in X, while Num Lock and Scroll Lock sit on whichever
        // modifier the keyboard's map gives them.
        std::vector<unsigned> masks = {LockMask};
        XModifierKeymap* map = XGetModifierMapping(m_pDisplay);
        if (map)
        {
            for (int index = 0; index < 8; ++index)
                for (int k = 0; k < map->max_keypermod; ++k)
                {
                    // The map has eight rows of max_keypermod keycodes, where 0 is an empty place.
                    // The row number is the modifier's bit: a Num Lock key in row 4 gives 1 << 4 =
                    // 16.
                    const KeyCode code = map->modifiermap[index * map->max_keypermod + k];
                    const KeySym keysym = code ? XkbKeycodeToKeysym(m_pDisplay, code, 0, 0) : NoSymbol;
                    const unsigned mask = 1u << index;
                    // A mask listed twice would double the combinations and grab the same states
                    // again.
                    if ((keysym == XK_Num_Lock || keysym == XK_Scroll_Lock) && mask != LockMask &&
                        std::find(masks.begin(), masks.end(), mask) == masks.end())
                        masks.push_back(mask);
                }
            XFreeModifiermap(map);
        }
        std::vector<unsigned> combinations;
        // Each bit of subset says whether one mask takes part. With masks 2 and 16 the
        // combinations are 0, 2, 16 and 18, so Ctrl+Shift (5) is grabbed as 5, 7, 21 and 23.
        for (unsigned subset = 0; subset < (1u << masks.size()); ++subset)
        {
            unsigned combined = 0;
            for (size_t i = 0; i < masks.size(); ++i)
                if (subset & (1u << i))
                    combined |= masks[i];
            combinations.push_back(combined);
        }
        return combinations;
    }

    // The keys that are held rather than toggled: every key of the modifier
    // map except the lock keys, and the grabbed keys themselves.
    std::vector<KeyCode> HeldKeys() const
    {
        std::vector<KeyCode> keys;
        XModifierKeymap* map = XGetModifierMapping(m_pDisplay);
        if (map)
        {
            for (int i = 0; i < 8 * map->max_keypermod; ++i)
            {
                const KeyCode code = map->modifiermap[i];
                if (code && !IsLockKeysym(XkbKeycodeToKeysym(m_pDisplay, code, 0, 0)))
                    keys.push_back(code);
            }
            XFreeModifiermap(map);
        }
        for (const Grab& grab : m_Grabs)
            keys.push_back(grab.m_nKeycode);
        return keys;
    }

    bool WaitForKeysReleased(int timeoutMs) const
    {
        // The list is made once; only the key states are asked for again, every 10 ms. They are
        // looked at before the deadline, so a timeout of 0 still succeeds when nothing is held.
        const std::vector<KeyCode> keys = HeldKeys();
        const QDeadlineTimer deadline(timeoutMs);
        for (;;)
        {
            char state[32] = {};
            XQueryKeymap(m_pDisplay, state);
            bool held = false;
            // The server gives one bit for each of 256 keycodes: keycode 37 is bit 5 of byte 4.
            for (KeyCode code : keys)
                held = held || (state[code / 8] & (1 << (code % 8)));
            if (!held)
                return true;
            if (deadline.hasExpired())
                return false;
            QThread::msleep(10);
        }
    }

    // Presses that came in while a capture ran (the hot key repeating while
    // held) must not start another one.
    void DropQueuedPresses()
    {
        // Brings in the presses the server has already sent; the check below would otherwise miss
        // those not yet in the queue. Events of other types stay queued for ProcessEvents.
        XSync(m_pDisplay, False);
        XEvent event;
        while (XCheckTypedEvent(m_pDisplay, KeyPress, &event))
        {
        }
        ScheduleEvents();
    }

    // Round trips can read events into Xlib's queue without the socket
    // signalling again; they are handled on the next turn of the event loop.
    void ScheduleEvents()
    {
        // QueuedAlready looks at Xlib's queue without reading the socket. Qt drops the queued call
        // if the backend is destroyed first.
        if (XEventsQueued(m_pDisplay, QueuedAlready) > 0)
            QMetaObject::invokeMethod(this, &X11CaptureBackend::ProcessEvents, Qt::QueuedConnection);
    }

    void ProcessEvents()
    {
        // Runs until nothing is left, since the notifier does not signal for events already taken
        // off the socket.
        while (XPending(m_pDisplay) > 0)
        {
            XEvent event;
            XNextEvent(m_pDisplay, &event);
            if (event.type != KeyPress)
                continue;
            // Mouse buttons held add bits that no grab asks for.
            const unsigned state = event.xkey.state & 0xFF;
            for (const Grab& grab : m_Grabs)
            {
                if (grab.m_nKeycode != event.xkey.keycode)
                    continue;
                // The whole state must be equal, so one key can serve several ids: with Num Lock
                // on, Ctrl+Shift arrives as 21 and fits mask 5 (5 | 16) but not plain Ctrl (4 | 16
                // = 20).
                const bool match = std::any_of(grab.m_Locks.begin(), grab.m_Locks.end(),
                                               [&](unsigned lock) { return state == (grab.m_nMask | lock); });
                if (match)
                {
                    // A slot may register or unregister keys and so change m_Grabs; the loop is
                    // left right after the signal and touches no grab again.
                    emit hotKeyPressed(grab.m_nId);
                    break;
                }
            }
        }
    }

    Display* m_pDisplay;
    QSocketNotifier* m_pNotifier = nullptr;
    bool m_bXTest = false;
    std::vector<Grab> m_Grabs;
};
} // namespace

// Null when no display can be opened, which CaptureBackend::Create turns into a null backend with
// a reason.
std::unique_ptr<CaptureBackend> CreateX11CaptureBackend()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    return std::make_unique<X11CaptureBackend>(display);
}
