#pragma once

#include "platform/ipc/PeerChannel.h"

#include <cstdint>

// A hook on a peer channel's procedure. Several hooks chain on one channel:
// the one hooked last sees a message first and passes what it does not take
// on down the chain, the last hook to the channel's own procedure.
class CSubclassWnd
{
public:
    CSubclassWnd() = default;
    virtual ~CSubclassWnd();
    CSubclassWnd(const CSubclassWnd&) = delete;
    CSubclassWnd& operator=(const CSubclassWnd&) = delete;

    // Hooks this object in front of the channel's chain; null unhooks it.
    bool SetHookedWindow(PeerChannel* channel);
    PeerChannel* HookedWindow() const { return m_hWnd; }

    // The default passes the message on down the chain.
    virtual std::int32_t WindowProc(const PeerMessage& message);

private:
    friend class CHookWndMap;

    PeerChannel* m_hWnd = nullptr;
    // The channel's procedure from before its first hook.
    PeerChannel::WindowProc m_pOldWndProc;
    // The hook installed before this one on the same channel.
    CSubclassWnd* m_pNext = nullptr;
};
