#include "platform/ipc/InstanceHook.h"

CInstanceHook::CInstanceHook(const QString& className, std::uint32_t uMsgIsMe, std::uint32_t dwCopyDataTag,
                             QObject* parent)
    : QObject(parent), m_strClassName(className), m_uMsgIsMe(uMsgIsMe), m_dwCopyDataTag(dwCopyDataTag)
{
}

std::int32_t CInstanceHook::WindowProc(const PeerMessage& message)
{
    if (message.m_nTag == m_uMsgIsMe)
        return 1;
    // The work a text starts (an import with its dialogs) must not keep the
    // sender waiting, so it runs once the answer is out.
    if (message.m_nTag == m_dwCopyDataTag)
    {
        const QString text = message.Text();
        if (!text.isEmpty())
            QMetaObject::invokeMethod(
                this, [this, text] { emit textReceived(text); }, Qt::QueuedConnection);
        return 1;
    }
    if (message.m_nTag == PEER_MSG_ACTIVATE)
    {
        QMetaObject::invokeMethod(
            this, [this] { emit activateRequested(); }, Qt::QueuedConnection);
        return 1;
    }
    return CSubclassWnd::WindowProc(message);
}

bool CInstanceHook::FindOtherInstance()
{
    return PeerChannel::Send(m_strClassName, m_uMsgIsMe, QByteArray(), m_nTimeoutMs) > 0;
}

bool CInstanceHook::ForwardToOtherInstance(const QString& text, bool activate)
{
    if (!FindOtherInstance())
        return false;
    const std::int32_t answer =
        PeerChannel::Send(m_strClassName, m_dwCopyDataTag, text.toUtf8(), m_nTimeoutMs);
    if (answer == 0 || answer == PeerChannel::NO_PEER)
        return false;
    if (activate)
        PeerChannel::Send(m_strClassName, PEER_MSG_ACTIVATE, QByteArray(), m_nTimeoutMs);
    return true;
}

bool CInstanceHook::BecomeFirstInstance(PeerChannel& channel, const QString& text)
{
    switch (channel.Listen(m_strClassName))
    {
    case PeerChannel::ListenResult::Listening:
        SetHookedWindow(&channel);
        return true;
    case PeerChannel::ListenResult::PeerRunning:
        // Even when it does not take the text, a second instance must not run on the same data.
        ForwardToOtherInstance(text, true);
        return false;
    case PeerChannel::ListenResult::Failed:
        break;
    }
    return !ForwardToOtherInstance(text, true);
}
