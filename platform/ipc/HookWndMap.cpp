/*
 * Chains several hooks onto one channel by replacing its procedure once, with a dispatcher that
 * passes each message to the front hook. The links and the saved procedure live in the hooks
 * themselves; the map keeps the front hook and a connection to the channel's destruction.
 */
#include "platform/ipc/HookWndMap.h"

#include "platform/ipc/SubclassWnd.h"

CHookWndMap& CHookWndMap::Instance()
{
    // Never destroyed: hooks and channels that outlive main() still unhook safely.
    static CHookWndMap* map = new CHookWndMap;
    return *map;
}

CSubclassWnd* CHookWndMap::Find(PeerChannel* channel) const
{
    const auto it = m_Map.constFind(channel);
    return it == m_Map.constEnd() ? nullptr : it->m_pFirst;
}

void CHookWndMap::AddHook(PeerChannel* channel, CSubclassWnd* hook)
{
    Entry& entry = m_Map[channel];
    hook->m_pNext = entry.m_pFirst;
    entry.m_pFirst = hook;
    if (hook->m_pNext)
    {
        // Each hook in a chain carries the channel's original procedure, so whichever is removed
        // last can restore it.
        hook->m_pOldWndProc = hook->m_pNext->m_pOldWndProc;
        return;
    }
    hook->m_pOldWndProc = channel->SetWindowProc(
        [this, channel](const PeerMessage& message)
        {
            // Looked up per message, so a changed front hook needs no new procedure.
            CSubclassWnd* first = Find(channel);
            return first ? first->WindowProc(message) : 0;
        });
    entry.m_Destroyed =
        QObject::connect(channel, &QObject::destroyed, [this, channel] { OnChannelDestroyed(channel); });
}

void CHookWndMap::RemoveHook(CSubclassWnd* hook)
{
    PeerChannel* channel = hook->m_hWnd;
    const auto it = m_Map.find(channel);
    if (it == m_Map.end())
        return;
    if (it->m_pFirst == hook)
    {
        if (hook->m_pNext)
        {
            it->m_pFirst = hook->m_pNext;
        }
        else
        {
            QObject::disconnect(it->m_Destroyed);
            m_Map.erase(it);
            channel->SetWindowProc(hook->m_pOldWndProc);
        }
    }
    else
    {
        // Removing B from A, B, C stops at A and links it to C.
        CSubclassWnd* before = it->m_pFirst;
        while (before && before->m_pNext != hook)
            before = before->m_pNext;
        if (before)
            before->m_pNext = hook->m_pNext;
    }
    hook->m_pNext = nullptr;
}

void CHookWndMap::OnChannelDestroyed(PeerChannel* channel)
{
    // The channel is already being destroyed here, so its pointer serves only as a key.
    const auto it = m_Map.find(channel);
    if (it == m_Map.end())
        return;
    CSubclassWnd* hook = it->m_pFirst;
    m_Map.erase(it);
    while (hook)
    {
        CSubclassWnd* next = hook->m_pNext;
        hook->m_hWnd = nullptr;
        hook->m_pOldWndProc = nullptr;
        hook->m_pNext = nullptr;
        hook = next;
    }
}
