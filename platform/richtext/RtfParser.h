#pragma once

#include "platform/richtext/RtfControlWords.h"
#include "platform/richtext/RtfListNumbering.h"
#include "platform/richtext/RtfPicture.h"
#include "platform/richtext/RtfStyleSheet.h"
#include "platform/richtext/RtfTableReader.h"
#include "platform/richtext/RtfTableRow.h"
#include "platform/richtext/RtfTextDecoder.h"
#include "platform/richtext/RtfTypes.h"

#include <QByteArrayView>
#include <QStringList>
#include <vector>

class RtfSink;

// Reads RTF and hands its content to a sink. Input from anywhere is expected:
// every count is clamped, group nesting is capped, and the parse always ends at
// the end of the input, keeping what it could read.
class RtfParser
{
public:
    enum class Status
    {
        Ok,
        NotRtf, // no "{\rtf": read as plain text, one paragraph a line
        Damaged // unbalanced or cut short; what could be read was handed on
    };

    static constexpr int kMaxDepth = 200;

    RtfParser() = default;
    RtfParser(const RtfParser&) = delete;
    RtfParser& operator=(const RtfParser&) = delete;

    // One parse per parser: the tables it fills are the ones the sink reads.
    Status Parse(QByteArrayView input, RtfSink& sink);
    const RtfTables& Tables() const { return m_tables; }
    const QStringList& Warnings() const { return m_decoder.Warnings(); }

private:
    using Dest = RtfDest;

    struct Group
    {
        RtfCharState chr;
        RtfParaState para;
        Dest dest = Dest::Text;
        int uc = 1;
    };

    void ParsePlainText(QByteArrayView input);
    void ReadText();
    void ReadControl();
    void OpenGroup();
    void CloseGroup();
    void SkipGroup();
    void EndDestination(Dest parent);
    bool TryDestination(RtfWord word);
    void HandleWord(RtfWord word, bool hasParam, int param);
    void TextWord(RtfWord word, bool hasParam, int param);
    void BreakWord(RtfWord word);
    void HandleByte(unsigned char byte);
    void HandleUnicode(int unit);
    void HandleSymbol(char symbol);

    void AppendBytes(const char* data, qsizetype size);
    void AppendText(const QString& text, const RtfCharState& state);
    void AppendChar(char16_t c);
    void FlushBytes();
    void FlushText();
    void BeforeContent();
    void EndParagraph(const RtfParaState& para, const RtfCharState& mark);
    void EndCellParagraph();
    void EndCell();
    void EndRow();
    void EmitPicture(bool inShape);
    void EndFieldInstruction();
    void FlushFieldBytes();
    int CodepageOf(int font);

    RtfSink* m_sink = nullptr;
    RtfTables m_tables;
    RtfTextDecoder m_decoder;
    RtfTableReader m_tableReader{m_tables, m_decoder};
    RtfStyleSheet m_styles{m_tables};
    RtfListNumbering m_numbering{m_tables};
    RtfTableRow m_row;

    const char* m_p = nullptr;
    const char* m_end = nullptr;
    Group m_g;
    std::vector<Group> m_stack;
    int m_overflow = 0; // groups opened beyond kMaxDepth
    bool m_groupStart = false;
    bool m_star = false;
    bool m_done = false;
    bool m_damaged = false;
    int m_skip = 0;           // characters still to skip after \u
    bool m_cellTab = false;   // a \cell waits for the next content of its row
    bool m_cellBreak = false; // a paragraph of a cell waits for the next content of the cell

    QByteArray m_bytes; // raw text in the code page of m_bytesCodepage
    int m_bytesCodepage = 1252;
    RtfCharState m_bytesState;
    QString m_text;
    RtfCharState m_textState;
    int m_cpFont = -2; // the font whose code page m_cpValue holds
    int m_cpValue = 1252;

    RtfPicture m_pict;
    int m_nibble = -1;
    QByteArray m_shapeName;      // of the shape property being read
    bool m_shapePicture = false; // the shape showed its picture: its result is not read
    int m_shapeBox[4] = {};      // \shpleft, \shptop, \shpright, \shpbottom: where the shape is shown

    QByteArray m_fieldBytes; // of the field instruction being read, before decoding
    QString m_fieldText;
    int m_pendingLink = 0; // a link read from an instruction, for its field's result
    int m_linkDepth = 0;   // the group level of that field
};
