#include "platform/capture/LockKeys.h"

#include <QGuiApplication>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace
{
// A connection of its own, opened at the first reading and kept: the states
// are read often, each reading one round trip.
class Indicators
{
public:
    Indicators()
    {
        m_pDisplay = XOpenDisplay(nullptr);
        if (!m_pDisplay)
            return;
        int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        if (!XkbQueryExtension(m_pDisplay, &opcode, &event, &error, &major, &minor))
        {
            XCloseDisplay(m_pDisplay);
            m_pDisplay = nullptr;
            return;
        }
        m_nCaps = Index("Caps Lock");
        m_nNum = Index("Num Lock");
        m_nScroll = Index("Scroll Lock");
    }

    ~Indicators()
    {
        if (m_pDisplay)
            XCloseDisplay(m_pDisplay);
    }

    Indicators(const Indicators&) = delete;
    Indicators& operator=(const Indicators&) = delete;

    LockKeyState Read() const
    {
        unsigned state = 0;
        if (!m_pDisplay || XkbGetIndicatorState(m_pDisplay, XkbUseCoreKbd, &state) != Success)
            return {};
        return {On(state, m_nCaps), On(state, m_nNum), On(state, m_nScroll)};
    }

private:
    // The indicator's bit in the state, by the name the keyboard gives it; -1 without one.
    int Index(const char* name) const
    {
        const Atom atom = XInternAtom(m_pDisplay, name, True);
        int index = -1;
        if (atom == None || !XkbGetNamedIndicator(m_pDisplay, atom, &index, nullptr, nullptr, nullptr))
            return -1;
        return index;
    }

    static bool On(unsigned state, int index) { return index >= 0 && index < 32 && (state & (1u << index)); }

    Display* m_pDisplay = nullptr;
    int m_nCaps = -1;
    int m_nNum = -1;
    int m_nScroll = -1;
};
} // namespace

namespace LockKeys
{
LockKeyState Read()
{
    if (QGuiApplication::platformName() != u"xcb")
        return {};
    static const Indicators indicators;
    return indicators.Read();
}
} // namespace LockKeys
