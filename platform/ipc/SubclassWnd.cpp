/*
 * Puts a hook on a channel's chain or takes it off through CHookWndMap, and hands messages on to
 * the next hook or the saved procedure.
 */
#include "platform/ipc/SubclassWnd.h"

#include "platform/ipc/HookWndMap.h"

CSubclassWnd::~CSubclassWnd()
{
    SetHookedWindow(nullptr);
}

bool CSubclassWnd::SetHookedWindow(PeerChannel* channel)
{
    // Leaving the old chain first lets one object move between channels.
    if (m_hWnd)
    {
        CHookWndMap::Instance().RemoveHook(this);
        m_pOldWndProc = nullptr;
        m_hWnd = nullptr;
    }
    if (channel)
    {
        CHookWndMap::Instance().AddHook(channel, this);
        m_hWnd = channel;
    }
    return true;
}

std::int32_t CSubclassWnd::WindowProc(const PeerMessage& message)
{
    if (m_pNext)
        return m_pNext->WindowProc(message);
    return m_pOldWndProc ? m_pOldWndProc(message) : 0;
}
