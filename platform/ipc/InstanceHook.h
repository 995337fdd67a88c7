#pragma once

#include "platform/ipc/SubclassWnd.h"

#include <QObject>
#include <QString>
#include <cstdint>

class DataFolderLock;

// Finds the running main program and hands it texts; hooked on the main
// program's own channel it answers the identity question and takes the texts
// of its copy-data tag. The capture agent uses one only to reach the main
// program and hooks nothing.
class CInstanceHook : public QObject, public CSubclassWnd
{
    Q_OBJECT

public:
    CInstanceHook(const QString& className, std::uint32_t uMsgIsMe, std::uint32_t dwCopyDataTag,
                  QObject* parent = nullptr);

    std::int32_t WindowProc(const PeerMessage& message) override;

    // A program listens under the class name and answers the identity question.
    virtual bool FindOtherInstance();
    // False when no such program runs or it refused the text. With activate it
    // is asked to come to the front once it took the text.
    virtual bool ForwardToOtherInstance(const QString& text, bool activate);

    enum class InstanceStart
    {
        First,      // this program runs; its channel, hooked, takes the texts of later starts
        HandedOver, // a running instance was offered the text with activation; this one ends
        DataInUse   // another instance holds the data folder and could not be reached; this one ends
    };

    // The single-instance test of start-up. With a data folder lock, a start
    // on a data folder that another instance holds hands over to it wherever
    // it listens, before anything else; otherwise the instance of this
    // runtime folder takes the text. Without a usable channel (or lock) the
    // program runs alone.
    InstanceStart BecomeFirstInstance(PeerChannel& channel, const QString& text,
                                      DataFolderLock* dataLock = nullptr);

    // Time allowed to each exchange with another program.
    void SetTimeout(int milliseconds) { m_nTimeoutMs = milliseconds; }

signals:
    // A non-empty text of the copy-data tag (archive path or capture request),
    // delivered after the sender has its answer.
    void textReceived(const QString& text);
    // The sender asks this program to restore its main window and come to the front.
    void activateRequested();

private:
    // To the program listening at peerPath, or under the class name in this
    // runtime folder when it is empty.
    std::int32_t SendToPeer(const QString& peerPath, std::uint32_t tag, const QByteArray& data) const;
    bool ForwardTo(const QString& peerPath, const QString& text, bool activate);
    // Offers the text to the instance that holds the data folder; false when none took it.
    bool HandOverToHolder(const DataFolderLock& dataLock, const QString& text);

    QString m_strClassName;
    std::uint32_t m_uMsgIsMe;
    std::uint32_t m_dwCopyDataTag;
    int m_nTimeoutMs = PeerChannel::DEFAULT_TIMEOUT_MS;
};
