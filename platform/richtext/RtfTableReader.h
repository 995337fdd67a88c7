#pragma once

#include "platform/richtext/RtfControlWords.h"
#include "platform/richtext/RtfTypes.h"

#include <QByteArray>
#include <QString>
#include <vector>

class RtfTextDecoder;

// Reads the groups that describe the document instead of holding its text: the
// font, colour and list tables and the \pn numbering groups of paragraphs.
class RtfTableReader
{
public:
    RtfTableReader(RtfTables& tables, RtfTextDecoder& decoder);

    static bool IsTablePart(RtfDest dest);
    // The part a destination word opens inside the parent, or the parent itself
    // when the word opens none there.
    RtfDest Open(RtfWord word, RtfDest parent);
    void Word(RtfDest dest, RtfWord word, bool hasParam, int param);
    void Text(RtfDest dest, const char* data, qsizetype size);
    void Byte(RtfDest dest, unsigned char byte);
    void Unicode(RtfDest dest, char16_t c);
    void Close(RtfDest dest, RtfDest parent);

    // The numbering of the \pn group just closed, for the paragraph it stands in.
    void ApplyNumbering(RtfParaState& para) const;

private:
    struct PnState
    {
        int level = 0; // 1 bullet, 2 numbered, 3 continuation
        int type = 2;
        int start = 1;
        int indent = 0;
        int font = -1; // \pnf: the font of the texts, which draws a bullet
        QString before;
        QString after;
    };

    void CommitFont();
    void CommitColor();
    void ParseLevelText();
    int FontCodepage() const;
    int FontNameCodepage() const;
    void FlushBytes(int codepage);

    RtfTables& m_tables;
    RtfTextDecoder& m_decoder;
    QByteArray m_bytes; // font names and numbering texts, before decoding
    QString m_text;
    int m_fontIndex = -1;
    int m_fontCharset = -1;
    int m_fontCpg = 0;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colorSet = false;
    PnState m_pn;
    int m_listId = 0;
    std::vector<RtfListLevel> m_listLevels;
    RtfListLevel m_level;
    QString m_levelText;
    RtfListOverride m_override;
    int m_overrideLs = 0;
    int m_overrideLevel = 0; // the \lfolevel being read
    bool m_overrideStartAt = false;
};
