#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

// Names, tags and texts that the main program, a second start of it and the
// capture agent exchange over their peer channels.

// Each program's channel is named after its window class.
inline constexpr char PEER_CLASS_MAIN[] = "OrvTallowin";
inline constexpr char PEER_CLASS_AGENT[] = "TallowinAgent";

// Copy-data tags.
inline constexpr std::uint32_t COPYDATA_AGENT_COMMAND = 0;
inline constexpr std::uint32_t COPYDATA_OPEN_TEXT = 100;

// "WM_Tallowin_IsMe" and the request to come to the front travel as tags that
// no copy-data text uses. A program cannot raise another's window here, so the
// sender asks the receiver to raise its own.
inline constexpr std::uint32_t g_uMsgIsMe = 0xFFFFFFFFu;
inline constexpr std::uint32_t PEER_MSG_ACTIVATE = 0xFFFFFFFEu;

inline constexpr char PEER_TEXT_CAPTURE[] = "Orv_Tallowin_GetSelectedText";
inline constexpr char PEER_TEXT_AGENT_CHECK_SETTINGS[] = "ORVAGENTCHECKSETTINGS";
inline constexpr char PEER_TEXT_AGENT_CLOSE[] = "ORVAGENTCLOSE";
inline constexpr char PEER_TEXT_CLOSE_MAIN[] = "ORVCLOSETALLOWIN";

// One frame as it arrived: a tag and at most PeerChannel::MAX_TEXT_BYTES bytes.
struct PeerMessage
{
    std::uint32_t m_nTag = 0;
    QByteArray m_Data;

    // The text as every receiver reads it: the bytes up to the first NUL, as UTF-8.
    QString Text() const
    {
        const qsizetype nul = m_Data.indexOf('\0');
        return QString::fromUtf8(nul < 0 ? m_Data : m_Data.first(nul));
    }
};
