#pragma once

#include <QHash>
#include <QMetaObject>

class CSubclassWnd;
class PeerChannel;

// Which hook a channel's messages go to first, for every hooked channel of the process.
class CHookWndMap
{
public:
    static CHookWndMap& Instance();

    CSubclassWnd* Find(PeerChannel* channel) const;
    // The hook goes in front of the channel's chain; the first one replaces the channel's procedure.
    void AddHook(PeerChannel* channel, CSubclassWnd* hook);
    // The channel gets its own procedure back when its last hook goes.
    void RemoveHook(CSubclassWnd* hook);

private:
    CHookWndMap() = default;
    // A channel that goes away takes every hook off it.
    void OnChannelDestroyed(PeerChannel* channel);

    struct Entry
    {
        CSubclassWnd* m_pFirst = nullptr;
        QMetaObject::Connection m_Destroyed;
    };
    QHash<PeerChannel*, Entry> m_Map;
};
