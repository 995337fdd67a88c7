#include "platform/ipc/InstanceHook.h"

#include "platform/ipc/DataFolderLock.h"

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

std::int32_t CInstanceHook::SendToPeer(const QString& peerPath, std::uint32_t tag, const QByteArray& data) const
{
    return peerPath.isEmpty() ? PeerChannel::Send(m_strClassName, tag, data, m_nTimeoutMs)
                              : PeerChannel::SendToPath(peerPath, tag, data, m_nTimeoutMs);
}

bool CInstanceHook::FindOtherInstance()
{
    return SendToPeer(QString(), m_uMsgIsMe, QByteArray()) > 0;
}

bool CInstanceHook::ForwardToOtherInstance(const QString& text, bool activate)
{
    return ForwardTo(QString(), text, activate);
}

bool CInstanceHook::ForwardTo(const QString& peerPath, const QString& text, bool activate)
{
    if (SendToPeer(peerPath, m_uMsgIsMe, QByteArray()) <= 0)
        return false;
    const std::int32_t answer = SendToPeer(peerPath, m_dwCopyDataTag, text.toUtf8());
    if (answer == 0 || answer == PeerChannel::NO_PEER)
        return false;
    if (activate)
        SendToPeer(peerPath, PEER_MSG_ACTIVATE, QByteArray());
    return true;
}

bool CInstanceHook::HandOverToHolder(const DataFolderLock& dataLock, const QString& text)
{
    // The holder may run with another runtime folder: it is reached where it
    // said it listens. One that could not say so (a full disk) may listen in
    // this runtime folder; one still starting says so in a moment.
    QString path = dataLock.RecordedServer(0);
    if (path.isEmpty() && ForwardToOtherInstance(text, true))
        return true;
    if (path.isEmpty())
        path = dataLock.RecordedServer(m_nTimeoutMs);
    return !path.isEmpty() && ForwardTo(path, text, true);
}

CInstanceHook::InstanceStart CInstanceHook::BecomeFirstInstance(PeerChannel& channel, const QString& text,
                                                                DataFolderLock* dataLock)
{
    const DataFolderLock::Result lock = dataLock ? dataLock->Acquire() : DataFolderLock::Result::Unavailable;
    if (lock == DataFolderLock::Result::Held)
    {
        const bool taken = HandOverToHolder(*dataLock, text);
        dataLock->Release();
        return taken ? InstanceStart::HandedOver : InstanceStart::DataInUse;
    }
    switch (channel.Listen(m_strClassName))
    {
    case PeerChannel::ListenResult::Listening:
        SetHookedWindow(&channel);
        if (lock == DataFolderLock::Result::Acquired)
            dataLock->RecordServer(channel.ServerPath());
        return InstanceStart::First;
    case PeerChannel::ListenResult::PeerRunning:
        // Even when it does not take the text, a second instance must not run beside it.
        ForwardToOtherInstance(text, true);
        return InstanceStart::HandedOver;
    case PeerChannel::ListenResult::Failed:
        break;
    }
    return ForwardToOtherInstance(text, true) ? InstanceStart::HandedOver : InstanceStart::First;
}
