/*
 * Reads the parts of RTF that define rather than show: fonts, colours, paragraph numbering and
 * list tables. For each group, Open picks the part and resets its working fields, words and
 * characters then fill those fields, and Close files the result in the shared tables or in the
 * enclosing part. Font names and numbering texts are gathered as raw bytes and decoded late, when
 * their code page is known. The numbering of a \pn group stays in the reader until ApplyNumbering
 * copies it to a paragraph.
 */
#include "platform/richtext/RtfTableReader.h"

#include "platform/richtext/RtfBlockProps.h"
#include "platform/richtext/RtfListNumbering.h"
#include "platform/richtext/RtfTextDecoder.h"

namespace
{
constexpr int kMaxListLevels = 9;
constexpr int kMaxTwips = 31680;

// \levelnfc values of word-processor lists in the numbering values of the note control.
int StyleOfLevelNfc(int nfc)
{
    switch (nfc)
    {
    case 1:
        return RtfBlockProps::ListUpperRoman;
    case 2:
        return RtfBlockProps::ListLowerRoman;
    case 3:
        return RtfBlockProps::ListUpperLetter;
    case 4:
        return RtfBlockProps::ListLowerLetter;
    case 23:
        return RtfBlockProps::ListBullet;
    case 255:
        return RtfBlockProps::ListNone;
    // Formats without a counterpart are numbered in Arabic figures.
    default:
        return RtfBlockProps::ListArabic;
    }
}
} // namespace

RtfTableReader::RtfTableReader(RtfTables& tables, RtfTextDecoder& decoder)
    : m_tables(tables), m_decoder(decoder)
{
}

// Covers exactly the parts Open can enter, so a part added there has to be added here too.
bool RtfTableReader::IsTablePart(RtfDest dest)
{
    switch (dest)
    {
    case RtfDest::FontTable:
    case RtfDest::ColorTable:
    case RtfDest::Pn:
    case RtfDest::PnTextAfter:
    case RtfDest::PnTextBefore:
    case RtfDest::ListTable:
    case RtfDest::List:
    case RtfDest::ListLevel:
    case RtfDest::LevelText:
    case RtfDest::ListOverrideTable:
    case RtfDest::ListOverride:
    case RtfDest::ListOverrideLevel:
        return true;
    default:
        return false;
    }
}

// A word opens its part only inside the parent it belongs to. Anywhere else the parent is
// returned, and the group's content counts as the parent's. That is how a \listlevel inside
// \lfolevel still delivers its \levelstartat to the override.
RtfDest RtfTableReader::Open(RtfWord word, RtfDest parent)
{
    switch (word)
    {
    case RtfWord::Fonttbl:
        if (parent != RtfDest::Text)
            break;
        // -1 means that no font entry is open; characters arriving then are ignored.
        m_fontIndex = -1;
        m_bytes.clear();
        m_text.clear();
        return RtfDest::FontTable;
    case RtfWord::Colortbl:
        if (parent != RtfDest::Text)
            break;
        // A second colour table replaces the first instead of adding to it, since colours are
        // addressed by their index.
        m_tables.colors.clear();
        m_colorSet = false;
        m_red = m_green = m_blue = 0;
        return RtfDest::ColorTable;
    case RtfWord::Pn:
        if (parent != RtfDest::Text)
            break;
        m_pn = PnState();
        return RtfDest::Pn;
    case RtfWord::Pntxta:
    case RtfWord::Pntxtb:
        if (parent != RtfDest::Pn)
            break;
        m_bytes.clear();
        m_text.clear();
        return word == RtfWord::Pntxta ? RtfDest::PnTextAfter : RtfDest::PnTextBefore;
    case RtfWord::Listtable:
        return parent == RtfDest::Text ? RtfDest::ListTable : parent;
    case RtfWord::List:
        if (parent != RtfDest::ListTable)
            break;
        m_listId = 0;
        m_listLevels.clear();
        return RtfDest::List;
    case RtfWord::Listlevel:
        if (parent != RtfDest::List)
            break;
        m_level = RtfListLevel();
        return RtfDest::ListLevel;
    case RtfWord::Leveltext:
        if (parent != RtfDest::ListLevel)
            break;
        m_levelText.clear();
        return RtfDest::LevelText;
    case RtfWord::Listoverridetable:
        return parent == RtfDest::Text ? RtfDest::ListOverrideTable : parent;
    case RtfWord::Listoverride:
        if (parent != RtfDest::ListOverrideTable)
            break;
        m_override = RtfListOverride();
        // Override levels carry no number of their own; their position among the \lfolevel groups
        // gives it, starting from 0.
        m_overrideLs = m_overrideLevel = 0;
        return RtfDest::ListOverride;
    case RtfWord::Lfolevel:
        if (parent != RtfDest::ListOverride)
            break;
        m_overrideStartAt = false;
        return RtfDest::ListOverrideLevel;
    default:
        break;
    }
    return parent;
}

void RtfTableReader::Word(RtfDest dest, RtfWord word, bool hasParam, int param)
{
    const bool on = !hasParam || param != 0;
    switch (dest)
    {
    case RtfDest::FontTable:
        if (word == RtfWord::F)
        {
            // An entry whose name had no closing semicolon is filed when the next \f begins. This
            // must come before the resets below, because filing still needs the old charset and
            // code page.
            if (m_fontIndex >= 0)
                CommitFont();
            m_fontIndex = qMax(0, param);
            m_fontCharset = -1;
            m_fontCpg = 0;
            m_bytes.clear();
            m_text.clear();
        }
        else if (word == RtfWord::Fcharset)
            m_fontCharset = param;
        else if (word == RtfWord::Cpg)
            m_fontCpg = param;
        break;
    case RtfDest::ColorTable:
        if (word == RtfWord::Red || word == RtfWord::Green || word == RtfWord::Blue)
        {
            (word == RtfWord::Red     ? m_red
             : word == RtfWord::Green ? m_green
                                      : m_blue) = qBound(0, param, 255);
            // One component is enough to make the entry a real colour; the ones not named stay 0.
            m_colorSet = true;
        }
        break;
    case RtfDest::Pn:
        switch (word)
        {
        case RtfWord::Pnlvlblt:
            // The level field takes 1 for a bullet, 2 for a number and 3 for a continuation
            // without either; ApplyNumbering tells them apart.
            m_pn.level = 1;
            break;
        case RtfWord::Pnlvlbody:
        case RtfWord::Pnlvl:
            m_pn.level = 2;
            break;
        case RtfWord::Pnlvlcont:
            m_pn.level = 3;
            break;
        case RtfWord::Pndec:
            m_pn.type = RtfBlockProps::ListArabic;
            break;
        case RtfWord::Pnlcltr:
            m_pn.type = RtfBlockProps::ListLowerLetter;
            break;
        case RtfWord::Pnucltr:
            m_pn.type = RtfBlockProps::ListUpperLetter;
            break;
        case RtfWord::Pnlcrm:
            m_pn.type = RtfBlockProps::ListLowerRoman;
            break;
        case RtfWord::Pnucrm:
            m_pn.type = RtfBlockProps::ListUpperRoman;
            break;
        case RtfWord::Pnstart:
            m_pn.start = qBound(0, param, 32767);
            break;
        case RtfWord::Pnindent:
            m_pn.indent = qBound(0, param, kMaxTwips);
            break;
        case RtfWord::Pnf:
            m_pn.font = qMax(0, param);
            break;
        default:
            break;
        }
        break;
    case RtfDest::List:
        if (word == RtfWord::Listid)
            m_listId = param;
        break;
    case RtfDest::ListLevel:
        if (word == RtfWord::Levelnfc)
            m_level.style = StyleOfLevelNfc(param);
        else if (word == RtfWord::Levelstartat)
            m_level.start = qBound(0, param, 32767);
        else if (word == RtfWord::Levellegal)
            m_level.legal = on;
        else if (word == RtfWord::Levelnorestart)
            m_level.noRestart = on;
        else if (word == RtfWord::F)
            m_level.font = qMax(0, param);
        break;
    case RtfDest::ListOverride:
        if (word == RtfWord::Listid)
            m_override.listId = param;
        else if (word == RtfWord::Ls)
            m_overrideLs = param;
        break;
    case RtfDest::ListOverrideLevel:
        // A start value counts only after \listoverridestartat in the same level; without it the
        // number is ignored and the list keeps its own start.
        if (word == RtfWord::Listoverridestartat)
            m_overrideStartAt = true;
        else if (word == RtfWord::Levelstartat && m_overrideStartAt)
            m_override.startAt.insert(m_overrideLevel, qBound(0, param, 32767));
        break;
    default:
        break;
    }
}

void RtfTableReader::Text(RtfDest dest, const char* data, qsizetype size)
{
    switch (dest)
    {
    case RtfDest::FontTable:
        for (qsizetype i = 0; i < size; ++i)
        {
            // The semicolon ends the name and closes the entry, so stray characters up to the next
            // \f are dropped.
            if (data[i] == ';')
                CommitFont();
            else if (m_fontIndex >= 0)
                m_bytes.append(data[i]);
        }
        break;
    case RtfDest::ColorTable:
        // The components arrive as words, so of the text only the semicolons matter, each ending
        // one entry.
        for (qsizetype i = 0; i < size; ++i)
            if (data[i] == ';')
                CommitColor();
        break;
    case RtfDest::PnTextAfter:
    case RtfDest::PnTextBefore:
        m_bytes.append(data, size);
        break;
    case RtfDest::LevelText:
        // Going through unsigned char keeps values from 128 up from being sign-extended into wrong
        // characters.
        for (qsizetype i = 0; i < size; ++i)
            m_levelText += QChar(static_cast<unsigned char>(data[i]));
        break;
    default:
        break;
    }
}

// Takes a byte by its value alone: unlike in Text, a semicolon here belongs to the font name and
// does not end it.
void RtfTableReader::Byte(RtfDest dest, unsigned char byte)
{
    switch (dest)
    {
    case RtfDest::FontTable:
        if (m_fontIndex >= 0)
            m_bytes.append(char(byte));
        break;
    case RtfDest::PnTextAfter:
    case RtfDest::PnTextBefore:
        m_bytes.append(char(byte));
        break;
    case RtfDest::LevelText:
        m_levelText += QChar(byte);
        break;
    default:
        break;
    }
}

void RtfTableReader::Unicode(RtfDest dest, char16_t c)
{
    switch (dest)
    {
    case RtfDest::FontTable:
        if (m_fontIndex >= 0)
        {
            // Waiting bytes are decoded before the character is added, or the two would change
            // places. Holding bytes until then also keeps the halves of a double-byte character
            // together.
            FlushBytes(FontNameCodepage());
            m_text += QChar(c);
        }
        break;
    case RtfDest::PnTextAfter:
    case RtfDest::PnTextBefore:
        FlushBytes(m_tables.codepage);
        m_text += QChar(c);
        break;
    case RtfDest::LevelText:
        m_levelText += QChar(c);
        break;
    default:
        break;
    }
}

void RtfTableReader::Close(RtfDest dest, RtfDest parent)
{
    switch (dest)
    {
    case RtfDest::FontTable:
        // Catches a last entry without a semicolon. After a semicolon the index is already -1, so
        // no font is filed twice.
        if (m_fontIndex >= 0)
            CommitFont();
        break;
    case RtfDest::ColorTable:
        // A last colour without a semicolon is kept, while a table that ends with one gains no
        // extra empty entry.
        if (m_colorSet)
            CommitColor();
        break;
    case RtfDest::PnTextAfter:
    case RtfDest::PnTextBefore:
        if (parent == RtfDest::Pn)
        {
            FlushBytes(m_tables.codepage);
            (dest == RtfDest::PnTextAfter ? m_pn.after : m_pn.before) =
                RtfTextDecoder::SingleLine(m_text).left(32);
        }
        break;
    case RtfDest::LevelText:
        if (parent == RtfDest::ListLevel)
            ParseLevelText();
        break;
    case RtfDest::ListLevel:
        // Levels are stored in the order they close, so their place in the vector is their number;
        // those after the ninth are dropped.
        if (parent == RtfDest::List && int(m_listLevels.size()) < kMaxListLevels)
            m_listLevels.push_back(m_level);
        break;
    case RtfDest::List:
        if (parent == RtfDest::ListTable)
            m_tables.lists.insert(m_listId, m_listLevels);
        break;
    case RtfDest::ListOverride:
        if (parent == RtfDest::ListOverrideTable)
            m_tables.overrides.insert(m_overrideLs, m_override);
        break;
    case RtfDest::ListOverrideLevel:
        // Only a group closing directly into its override moves on to the next level; a group
        // nested in it does not. The count stops at 8, so further levels write to the last one.
        if (parent == RtfDest::ListOverride && m_overrideLevel < kMaxListLevels - 1)
            ++m_overrideLevel;
        break;
    default:
        break;
    }
}

void RtfTableReader::ApplyNumbering(RtfParaState& p) const
{
    // Levels other than 1 and 2 give no list style, though indent and texts are still copied. The
    // bullet sign is worked out from the text before the number and that text's font.
    p.listStyle = m_pn.level == 1   ? RtfBlockProps::ListBullet
                  : m_pn.level == 2 ? m_pn.type
                                    : RtfBlockProps::ListNone;
    p.listStart = m_pn.level == 1 ? 1 : m_pn.start; // a bullet has no number
    p.listTab = m_pn.indent;
    p.listBefore = m_pn.before;
    p.listAfter = m_pn.after;
    p.listBullet =
        m_pn.level == 1 ? RtfListNumbering::BulletGlyph(m_pn.before, m_tables.Font(m_pn.font)) : QString();
}

void RtfTableReader::CommitFont()
{
    if (m_fontIndex >= 0)
    {
        // The entry keeps its true code page, symbol included, for the text set in it, while the
        // name is decoded with a page fit for names.
        RtfFont font;
        font.codepage = FontCodepage();
        FlushBytes(FontNameCodepage());
        font.name = RtfTextDecoder::SingleLine(m_text).trimmed().left(64);
        m_tables.fonts.insert(m_fontIndex, font);
    }
    m_fontIndex = -1;
    m_bytes.clear();
    m_text.clear();
}

int RtfTableReader::FontCodepage() const
{
    // An explicit \cpg wins over the charset; the document's code page is handed on for the
    // charset lookup.
    return m_fontCpg > 0 ? m_fontCpg : RtfTextDecoder::CodepageOfCharset(m_fontCharset, m_tables.codepage);
}

// Symbol fonts have ordinary names.
int RtfTableReader::FontNameCodepage() const
{
    const int codepage = FontCodepage();
    return codepage == RtfTextDecoder::kSymbol ? 1252 : codepage;
}

void RtfTableReader::FlushBytes(int codepage)
{
    if (m_bytes.isEmpty())
        return;
    m_text += m_decoder.Decode(m_bytes, codepage);
    m_bytes.clear();
}

void RtfTableReader::CommitColor()
{
    // An entry without components has no colour of its own but must keep its place. In
    // ";\red255\green0\blue0;" entry 0 is empty and red is entry 1, as \cf1 expects.
    if (m_colorSet)
        m_tables.colors.emplace_back(QColor(m_red, m_green, m_blue));
    else
        m_tables.colors.emplace_back(std::nullopt);
    m_colorSet = false;
    m_red = m_green = m_blue = 0;
}

// \leveltext holds its length, then the text with the level numbers as the
// characters 0 to 8.
void RtfTableReader::ParseLevelText()
{
    QString text = m_levelText;
    // The semicolon closes the group's text and is not part of it. For \'02\'00.; the characters
    // 2, 0 and "." remain; the length is 2, and the level text becomes character 0 followed by
    // ".".
    const qsizetype semicolon = text.indexOf(u';');
    if (semicolon >= 0)
        text.truncate(semicolon);
    // Without this check the length character below would be read from an empty string.
    if (text.isEmpty())
        return;
    // The stated length may exceed what really follows, so the shorter of the two counts.
    const int length = qMin<int>(text[0].unicode(), int(text.size()) - 1);
    m_level.text = text.mid(1, qMin(length, 64));
}
