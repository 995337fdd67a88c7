/*
 * Turns RTF bytes into text runs, images and paragraph ends for a sink, in one pass from left to
 * right. An opening brace saves the current Group and a closing one restores it, so formatting
 * ends with its group; the group's destination decides where text and control words go. Document
 * text waits in two buffers: raw bytes while code page and character state stay the same, then
 * decoded text while the character state does. Code that emits anything else flushes the bytes
 * first and the text second, or the order of the content would change. Tabs and line breaks inside
 * table rows are held back as flags until more content follows.
 */
#include "platform/richtext/RtfParser.h"

#include "platform/Codepage.h"
#include "platform/richtext/RtfBlockProps.h"
#include "platform/richtext/RtfField.h"
#include "platform/richtext/RtfProperties.h"
#include "platform/richtext/RtfSink.h"

#include <QCryptographicHash>
#include <algorithm>

namespace
{
constexpr int kMaxTwips = RtfProperties::kMaxTwips;
constexpr int kMaxShapeName = 32;
// Limits the raw bytes of an instruction; decoded text is only checked against it before a piece
// is added.
constexpr int kMaxFieldInstruction = 4096;
// A new address beyond this count gets no link; the field's result is still read as text.
constexpr int kMaxLinks = 10000;

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Has to exclude the bytes Parse handles in its own cases: ReadText is entered on a run byte, and
// if it could consume nothing the main loop would never advance.
bool IsRunByte(char c)
{
    return c != '{' && c != '}' && c != '\\' && c != '\r' && c != '\n' && c != '\0';
}

} // namespace

RtfParser::Status RtfParser::Parse(QByteArrayView input, RtfSink& sink)
{
    m_sink = &sink;
    m_p = input.data();
    m_end = m_p + input.size();
    if (input.startsWith("\xEF\xBB\xBF"))
        m_p += 3;
    while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\r' || *m_p == '\n'))
        ++m_p;
    // Only looks ahead: m_p stays on the brace, so the loop opens the document's group like any
    // other and reads \rtf as a control word.
    if (m_end - m_p < 5 || QByteArrayView(m_p, 5) != QByteArrayView("{\\rtf"))
    {
        // Passes the whole input, including the leading whitespace stepped over above, which is
        // content in plain text.
        ParsePlainText(input);
        return Status::NotRtf;
    }
    while (m_p < m_end && !m_done)
    {
        switch (*m_p)
        {
        case '{':
            ++m_p;
            OpenGroup();
            break;
        case '}':
            ++m_p;
            CloseGroup();
            break;
        case '\\':
            ++m_p;
            ReadControl();
            break;
        // Line breaks in the source are not text. They leave m_groupStart and m_skip alone, so a
        // destination word may stand on the line after its brace.
        case '\r':
        case '\n':
        case '\0':
            ++m_p;
            break;
        default:
            ReadText();
            break;
        }
    }
    if (!m_done)
        m_damaged = true; // the outermost group was never closed
    // The last paragraph may have no \par after it, so its text is still buffered here and goes
    // out before Finish.
    FlushText();
    RtfCharState mark = m_g.chr;
    RtfParaState last = m_g.para;
    if (m_row.Started())
    {
        // A row cut short: its last cell ends here.
        m_row.EndCell(m_g.para, m_g.chr);
        last = m_row.Paragraph(m_g.para, mark);
    }
    m_sink->Finish(m_numbering.Resolve(last), mark);
    return m_damaged ? Status::Damaged : Status::Ok;
}

void RtfParser::ParsePlainText(QByteArrayView input)
{
    const QString text = Codepage::DecodeStored(input.toByteArray());
    qsizetype start = 0;
    const RtfCharState plain;
    const RtfParaState para;
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        if (i > start)
            m_sink->AddText(RtfTextDecoder::Sanitized(text.mid(start, i - start)), plain);
        m_sink->EndParagraph(para, plain);
        // A CR LF pair is one break: "a\r\nb" gives "a", one paragraph end, then "b" for Finish. A
        // lone CR or LF also ends a paragraph, and an empty line gives one without text.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        m_sink->AddText(RtfTextDecoder::Sanitized(text.mid(start)), plain);
    m_sink->Finish(para, plain);
}

void RtfParser::OpenGroup()
{
    m_skip = 0;
    // Groups beyond the cap are counted, not saved, so what they set applies to the deepest saved
    // group.
    if (int(m_stack.size()) >= kMaxDepth)
    {
        ++m_overflow;
        return;
    }
    // Saves the parent's state and goes on with the same values, so a group inherits formatting
    // and destination. The document's own group makes the stack one deep.
    m_stack.push_back(m_g);
    m_groupStart = true;
    m_star = false;
    // Direct children of an object or shape start in a destination of their own, where
    // TryDestination lets through only the result and shape words and skips the rest.
    if (m_g.dest == Dest::Object)
        m_g.dest = Dest::ObjectChild;
    else if (m_g.dest == Dest::StyleSheet)
    {
        m_g.dest = Dest::Style;
        m_styles.BeginStyle();
    }
}

void RtfParser::CloseGroup()
{
    m_skip = 0;
    m_groupStart = false;
    m_star = false;
    // Groups over the cap are the innermost ones, so closing braces are set against them before
    // the stack is touched.
    if (m_overflow > 0)
    {
        --m_overflow;
        return;
    }
    if (m_stack.size() <= 1)
    {
        // The document's own group ends: its state describes the last paragraph.
        m_done = true;
        return;
    }
    const Dest closing = m_g.dest;
    const Dest parent = m_stack.back().dest;
    // Runs before the pop: it needs the closing group's destination and character state, and
    // EndFieldInstruction counts levels with that group still on the stack.
    EndDestination(parent);
    m_g = m_stack.back();
    m_stack.pop_back();
    if (int(m_stack.size()) < m_linkDepth)
        m_pendingLink = 0; // the field ended without a result
    // Has to follow the restore: the numbering belongs to the enclosing paragraph, and set any
    // earlier it would be lost with the closing group's state.
    if (closing == Dest::Pn && m_g.dest == Dest::Text)
        m_tableReader.ApplyNumbering(m_g.para);
    if (closing == Dest::Style && m_g.dest == Dest::Text)
    {
        // \defchp or \defpap: the document's text starts from them.
        m_styles.ApplyDefaults(m_g.chr);
        m_styles.ApplyDefaults(m_g.para);
    }
    // The font table may have changed a font's code page, so CodepageOf has to look it up again.
    if (closing == Dest::FontTable)
        m_cpFont = -2;
}

// Runs to the brace that closes the current group without looking at its content,
// stepping over binary data.
void RtfParser::SkipGroup()
{
    // The caller is already inside the group, with its opening brace consumed.
    int depth = 1;
    while (m_p < m_end)
    {
        const char c = *m_p++;
        if (c == '{')
            ++depth;
        else if (c == '}')
        {
            if (--depth == 0)
                break;
        }
        else if (c == '\\' && m_p < m_end)
        {
            // An escaped brace or backslash is one symbol and must not change the depth.
            if (!IsLetter(*m_p))
            {
                ++m_p;
                continue;
            }
            const char* name = m_p;
            while (m_p < m_end && IsLetter(*m_p))
                ++m_p;
            // Of all control words only \bin matters here, because its raw bytes may contain
            // braces.
            if (QByteArrayView(name, m_p - name) != QByteArrayView("bin"))
                continue;
            qint64 n = 0;
            while (m_p < m_end && IsDigit(*m_p))
            {
                // Clamping to the remaining input at each digit keeps a long row of digits from
                // overflowing.
                n = qMin<qint64>(n * 10 + (*m_p - '0'), m_end - m_p);
                ++m_p;
            }
            if (m_p < m_end && *m_p == ' ')
                ++m_p;
            m_p += qMin<qint64>(n, m_end - m_p);
        }
    }
    m_groupStart = m_star = false;
    // The input ran out before the brace. The stack can stay as it is, since the main loop ends
    // too.
    if (depth > 0)
    {
        m_damaged = true;
        return;
    }
    if (m_overflow > 0)
        --m_overflow; // the group skipped was one opened beyond the cap, never pushed
    else if (m_stack.size() <= 1)
        m_done = true; // the document's own group ended
    else
    {
        // Restores the parent without EndDestination, so a skipped group produces nothing.
        m_g = m_stack.back();
        m_stack.pop_back();
    }
}

void RtfParser::ReadText()
{
    const char* start = m_p;
    while (m_p < m_end && IsRunByte(*m_p))
        ++m_p;
    const char* data = start;
    qsizetype size = m_p - start;
    m_groupStart = false;
    // Text directly in an object's child means it did not open as a result or shape instructions,
    // so none of it is shown.
    if (m_g.dest == Dest::ObjectChild)
    {
        SkipGroup();
        return;
    }
    if (m_skip > 0)
    {
        const qsizetype n = qMin<qsizetype>(m_skip, size);
        m_skip -= int(n);
        data += n;
        size -= n;
    }
    if (size == 0)
        return;
    if (RtfTableReader::IsTablePart(m_g.dest))
    {
        m_tableReader.Text(m_g.dest, data, size);
        return;
    }
    switch (m_g.dest)
    {
    case Dest::Text:
        AppendBytes(data, size);
        break;
    case Dest::FieldInst:
        // HandleByte keeps to the same cap, so the count cannot go negative, which
        // QByteArray::append would take as a request to measure the string itself.
        m_fieldBytes.append(data, qMin<qsizetype>(size, kMaxFieldInstruction - m_fieldBytes.size()));
        break;
    case Dest::ShapeName:
        m_shapeName.append(data, qMin<qsizetype>(size, kMaxShapeName - m_shapeName.size()));
        break;
    case Dest::Pict:
        // Two hex digits make a byte and other characters are ignored. m_nibble outlives the call
        // because line breaks split the data: "8" ending one line and "9" starting the next still
        // give 0x89.
        for (qsizetype i = 0; i < size; ++i)
        {
            const int v = HexValue(data[i]);
            if (v < 0)
                continue;
            if (m_nibble < 0)
                m_nibble = v;
            else
            {
                m_pict.m_data.append(char((m_nibble << 4) | v));
                m_nibble = -1;
            }
        }
        break;
    default:
        break;
    }
}

void RtfParser::ReadControl()
{
    if (m_p >= m_end)
        return;
    if (!IsLetter(*m_p))
    {
        const char symbol = *m_p++;
        if (symbol == '*')
        {
            // m_groupStart stays set. The word that follows is tried as a destination, and an
            // unknown one then has its group skipped instead of read as text.
            m_star = true;
            return;
        }
        const bool groupStart = m_groupStart;
        m_groupStart = false;
        if (m_g.dest == Dest::ObjectChild && groupStart)
        {
            SkipGroup();
            return;
        }
        if (symbol == '\'')
        {
            // Without two hex digits the value stays -1 and m_p does not move on, so the
            // characters after the quote are read as ordinary text.
            int value = -1;
            if (m_end - m_p >= 2 && HexValue(m_p[0]) >= 0 && HexValue(m_p[1]) >= 0)
            {
                value = HexValue(m_p[0]) * 16 + HexValue(m_p[1]);
                m_p += 2;
            }
            if (m_skip > 0)
                --m_skip;
            else if (value >= 0)
                HandleByte(static_cast<unsigned char>(value));
            return;
        }
        if (m_skip > 0)
        {
            --m_skip;
            return;
        }
        HandleSymbol(symbol);
        return;
    }

    const char* name = m_p;
    while (m_p < m_end && IsLetter(*m_p))
        ++m_p;
    const QByteArrayView word(name, qMin<qsizetype>(m_p - name, 32));
    bool hasParam = false;
    bool negative = false;
    qint64 value = 0;
    // A minus belongs to the word only if a digit follows; otherwise it is the first character of
    // the text after it.
    if (m_p < m_end && *m_p == '-' && m_p + 1 < m_end && IsDigit(m_p[1]))
    {
        negative = true;
        ++m_p;
    }
    while (m_p < m_end && IsDigit(*m_p))
    {
        hasParam = true;
        // Further digits are consumed but not added. The value is at most 99,999,999,999, which
        // fits 64 bits, before it is bounded to int below.
        if (value < 10'000'000'000)
            value = value * 10 + (*m_p - '0');
        ++m_p;
    }
    // One space ends the control word and is part of it; a second one would be text.
    if (m_p < m_end && *m_p == ' ')
        ++m_p;
    value = qBound<qint64>(qint64(INT_MIN), negative ? -value : value, qint64(INT_MAX));
    const int param = int(value);
    const RtfWord id = LookupRtfWord(word);

    // Comes before all other handling, since the bytes that follow are raw and must not be read as
    // braces or words. A missing or negative count takes none, and a count too large stops at the
    // end of the input.
    if (id == RtfWord::Bin)
    {
        const qint64 n = hasParam && param > 0 ? qMin<qint64>(param, m_end - m_p) : 0;
        if (m_g.dest == Dest::Pict)
            m_pict.m_data.append(m_p, n);
        m_p += n;
        m_groupStart = m_star = false;
        return;
    }
    // A destination is named by the first word of its group or by the word after \*; elsewhere the
    // same word is an ordinary one.
    if (m_groupStart || m_star)
    {
        const bool handled = TryDestination(id);
        m_groupStart = m_star = false;
        if (handled)
            return;
    }
    if (m_skip > 0)
    {
        --m_skip;
        return;
    }
    HandleWord(id, hasParam, param);
}

// Returns true when the word is used up: it set the destination, needs no change of it, or its
// group was skipped. On false, ReadControl goes on to treat it as a normal word.
bool RtfParser::TryDestination(RtfWord word)
{
    const Dest dest = m_g.dest;
    auto enter = [this](Dest d)
    {
        m_g.dest = d;
        return true;
    };
    if (dest == Dest::Style && word == RtfWord::Cs)
        return false; // {\*\csN: a character style, read as a word of its definition
    // A destination is the content of a group of its own; the document's group is none.
    if (m_stack.size() <= 1)
        return false;
    // Both readers hand back the current destination for a word they do not take here, so a
    // difference means the group is theirs.
    const Dest table = m_tableReader.Open(word, dest);
    if (table != dest)
        return enter(table);
    const Dest style = m_styles.Open(word, dest);
    if (style != dest)
        return enter(style);
    switch (word)
    {
    case RtfWord::Pict:
        // A shape's picture is its "pib" property.
        if (dest == Dest::Text || (dest == Dest::ShapeValue && m_shapeName == "pib"))
        {
            m_pict = RtfPicture();
            m_nibble = -1;
            return enter(Dest::Pict);
        }
        break;
    // Stays in Text so the \pict inside is found; falling through would skip the group, as it is
    // normally marked with \*.
    case RtfWord::Shppict:
        if (dest == Dest::Text)
            return true;
        break;
    case RtfWord::Fldinst:
        if (dest == Dest::Text)
        {
            m_fieldBytes.clear();
            m_fieldText.clear();
            return enter(Dest::FieldInst);
        }
        break;
    case RtfWord::Fldrslt:
        if (dest == Dest::Text)
        {
            // The result of a link field, not of a field nested in it.
            if (m_pendingLink > 0 && int(m_stack.size()) - 1 == m_linkDepth)
                m_g.chr.link = m_pendingLink;
            m_pendingLink = 0;
            return true;
        }
        break;
    case RtfWord::Object:
    case RtfWord::Shp:
        if (dest == Dest::Text)
        {
            // The box and the flag describe one shape, so a new one must not inherit them from the
            // last.
            m_shapePicture = false;
            std::fill(std::begin(m_shapeBox), std::end(m_shapeBox), 0);
            return enter(Dest::Object);
        }
        break;
    case RtfWord::Result:
        if (dest == Dest::ObjectChild)
            return enter(Dest::Text);
        break;
    case RtfWord::Shprslt:
        // What a reader without shapes shows, unless the picture was shown already.
        if (dest == Dest::ObjectChild && !m_shapePicture)
            return enter(Dest::Text);
        break;
    case RtfWord::Shpinst:
        if (dest == Dest::ObjectChild)
            return enter(Dest::ShapeInst);
        break;
    case RtfWord::Sp:
        if (dest == Dest::ShapeInst)
        {
            // Without this, a value lacking a name would be taken for the previous property, and
            // its picture for a "pib".
            m_shapeName.clear();
            return enter(Dest::ShapeProp);
        }
        break;
    case RtfWord::Sn:
    case RtfWord::Sv:
        if (dest == Dest::ShapeProp)
            return enter(word == RtfWord::Sn ? Dest::ShapeName : Dest::ShapeValue);
        break;
    case RtfWord::Nesttableprops:
        // Where word processors end the row of a table inside a cell.
        if (dest == Dest::Text)
            BreakWord(RtfWord::Nestrow);
        SkipGroup();
        return true;
    // These get here only where neither reader accepted them, so they are skipped even without \*.
    case RtfWord::SkipDestination:
    case RtfWord::Fonttbl:
    case RtfWord::Colortbl:
    case RtfWord::Pn:
    case RtfWord::Pntxta:
    case RtfWord::Pntxtb:
    case RtfWord::Listtable:
    case RtfWord::List:
    case RtfWord::Listlevel:
    case RtfWord::Leveltext:
    case RtfWord::Listoverridetable:
    case RtfWord::Listoverride:
    case RtfWord::Lfolevel:
    case RtfWord::Stylesheet:
    case RtfWord::Defchp:
    case RtfWord::Defpap:
        SkipGroup();
        return true;
    default:
        // An unmarked word that is no destination is plain formatting at the start of a group, as
        // in "{\b text}".
        if (!m_star && dest != Dest::ObjectChild)
            return false;
        break;
    }
    // A destination out of place, one marked ignorable, or anything but the result
    // inside an object: nothing in it is text.
    SkipGroup();
    return true;
}

// Groups nested in a destination inherit it, so most work is done only when the parent's
// destination differs. In "{\fldinst{HYPERLINK ...}}" the inner brace finds FieldInst as parent
// and does nothing; the outer one finds Text and ends the instruction.
void RtfParser::EndDestination(Dest parent)
{
    if (RtfTableReader::IsTablePart(m_g.dest))
        m_tableReader.Close(m_g.dest, parent);
    else if (m_g.dest == Dest::Style && parent != Dest::Style)
        m_styles.Close(parent);
    else if (m_g.dest == Dest::Pict && (parent == Dest::Text || parent == Dest::ShapeValue))
        EmitPicture(parent == Dest::ShapeValue);
    else if (m_g.dest == Dest::FieldInst && parent == Dest::Text)
        EndFieldInstruction();
}

// A link's address waits for the result of the same field, one group level down.
void RtfParser::EndFieldInstruction()
{
    FlushFieldBytes();
    const QString address = RtfTextDecoder::SingleLine(RtfField::HyperlinkAddress(m_fieldText));
    m_fieldText.clear();
    // An instruction without an address also cancels a link still waiting.
    m_pendingLink = 0;
    if (address.isEmpty())
        return;
    // Equal addresses share one entry in the table.
    qsizetype index = m_tables.links.indexOf(address);
    if (index < 0 && m_tables.links.size() < kMaxLinks)
    {
        m_tables.links.append(address);
        index = m_tables.links.size() - 1;
    }
    if (index < 0)
        return;
    // Stored one higher than the index, because 0 means no link.
    m_pendingLink = int(index) + 1;
    // In "{\rtf1{\field{\*\fldinst ...}{\fldrslt ...}}}" the stack is 3 deep here, giving 2. The
    // result group is also 3 deep and matches; a field nested in it lies deeper. Closing the field
    // leaves 1, below 2, and drops an unused link.
    m_linkDepth = int(m_stack.size()) - 1;
}

void RtfParser::FlushFieldBytes()
{
    if (m_fieldBytes.isEmpty())
        return;
    if (m_fieldText.size() < kMaxFieldInstruction)
        m_fieldText += m_decoder.Decode(m_fieldBytes, m_tables.codepage);
    m_fieldBytes.clear();
}

void RtfParser::HandleWord(RtfWord word, bool hasParam, int param)
{
    if (word == RtfWord::Uc)
    {
        m_g.uc = qBound(0, param, 16);
        return;
    }
    if (word == RtfWord::U)
    {
        HandleUnicode(param < 0 ? param + 65536 : param);
        m_skip = m_g.uc;
        return;
    }
    if (RtfTableReader::IsTablePart(m_g.dest))
    {
        m_tableReader.Word(m_g.dest, word, hasParam, param);
        return;
    }
    switch (m_g.dest)
    {
    case Dest::Style:
        m_styles.Word(word, hasParam, param);
        break;
    case Dest::Text:
        TextWord(word, hasParam, param);
        break;
    case Dest::ShapeInst:
        // Relies on the four enumerators being consecutive in the order left, top, right, bottom;
        // EmitPicture uses the same indexes.
        if (word >= RtfWord::Shpleft && word <= RtfWord::Shpbottom)
            m_shapeBox[int(word) - int(RtfWord::Shpleft)] = qBound(-kMaxTwips, param, kMaxTwips);
        break;
    case Dest::Pict:
        switch (word)
        {
        case RtfWord::Pngblip:
            m_pict.m_kind = RtfPicture::Kind::Png;
            break;
        case RtfWord::Jpegblip:
            m_pict.m_kind = RtfPicture::Kind::Jpeg;
            break;
        case RtfWord::Dibitmap:
            m_pict.m_kind = RtfPicture::Kind::Dib;
            break;
        case RtfWord::OtherPicture:
            m_pict.m_kind = RtfPicture::Kind::Other;
            break;
        case RtfWord::Picwgoal:
            m_pict.m_widthTwips = qBound(0, param, 10 * kMaxTwips);
            break;
        case RtfWord::Pichgoal:
            m_pict.m_heightTwips = qBound(0, param, 10 * kMaxTwips);
            break;
        case RtfWord::Picscalex:
            m_pict.m_scaleX = qBound(1, param, 1000);
            break;
        case RtfWord::Picscaley:
            m_pict.m_scaleY = qBound(1, param, 1000);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void RtfParser::TextWord(RtfWord word, bool hasParam, int param)
{
    RtfCharState& c = m_g.chr;
    RtfParaState& p = m_g.para;
    if (RtfProperties::Apply(c, p, word, hasParam, param))
        return;
    switch (word)
    {
    case RtfWord::Ansi:
        m_tables.codepage = 1252;
        break;
    case RtfWord::Mac:
        m_tables.codepage = 10000;
        break;
    case RtfWord::Pc:
        m_tables.codepage = 437;
        break;
    case RtfWord::Pca:
        m_tables.codepage = 850;
        break;
    case RtfWord::Ansicpg:
        if (param > 0)
            m_tables.codepage = param;
        // CodepageOf may have cached the old document code page for a font the table does not
        // know.
        m_cpFont = -2;
        break;
    case RtfWord::Deff:
        m_tables.defaultFont = param;
        break;

    case RtfWord::Plain:
        c = RtfCharState();
        m_styles.ApplyDefaults(c);
        break;
    case RtfWord::Pard:
        p = RtfParaState();
        m_styles.ApplyDefaults(p);
        break;
    case RtfWord::S:
        m_styles.ApplyParagraphStyle(param, c, p);
        break;
    case RtfWord::Cs:
        m_styles.ApplyCharacterStyle(param, c);
        break;
    case RtfWord::Trowd:
    case RtfWord::Trgaph:
    case RtfWord::Cellx:
        m_row.Word(word, param);
        break;
    default:
        BreakWord(word);
        break;
    }
}

void RtfParser::BreakWord(RtfWord word)
{
    switch (word)
    {
    case RtfWord::Par:
        // Inside a table \par ends a paragraph of the cell only; for the sink the whole row is one
        // paragraph.
        if (m_g.para.inTable)
            EndCellParagraph();
        else
            EndParagraph(m_g.para, m_g.chr);
        break;
    case RtfWord::Cell:
        EndCell();
        break;
    case RtfWord::Row:
        EndRow();
        break;
    case RtfWord::Nestcell:
        // A table inside a cell: its cells joined by tabs, its rows by line breaks.
        FlushBytes();
        BeforeContent();
        m_cellTab = true;
        break;
    case RtfWord::Nestrow:
        // "a\nestcell b\nestcell\nestrow" yields "a", tab, "b": the tab pending after the last
        // cell is dropped and a line break waits instead.
        m_cellTab = false;
        m_cellBreak = true;
        break;
    case RtfWord::Line:
        AppendChar(QChar::LineSeparator);
        break;
    case RtfWord::Tab:
        AppendChar(u'\t');
        break;
    case RtfWord::Emdash:
        AppendChar(0x2014);
        break;
    case RtfWord::Endash:
        AppendChar(0x2013);
        break;
    case RtfWord::Bullet:
        AppendChar(0x2022);
        break;
    case RtfWord::Lquote:
        AppendChar(0x2018);
        break;
    case RtfWord::Rquote:
        AppendChar(0x2019);
        break;
    case RtfWord::Ldblquote:
        AppendChar(0x201C);
        break;
    case RtfWord::Rdblquote:
        AppendChar(0x201D);
        break;
    case RtfWord::Emspace:
        AppendChar(0x2003);
        break;
    case RtfWord::Enspace:
        AppendChar(0x2002);
        break;
    case RtfWord::Qmspace:
        AppendChar(0x2005);
        break;
    case RtfWord::Zwj:
        AppendChar(0x200D);
        break;
    case RtfWord::Zwnj:
        AppendChar(0x200C);
        break;
    default:
        break;
    }
}

void RtfParser::HandleSymbol(char symbol)
{
    switch (symbol)
    {
    case '\\':
    case '{':
    case '}':
        HandleByte(static_cast<unsigned char>(symbol));
        break;
    case '~':
        HandleUnicode(0x00A0);
        break;
    case '-':
        HandleUnicode(0x00AD);
        break;
    case '_':
        HandleUnicode(0x2011);
        break;
    case '\t':
        HandleUnicode('\t');
        break;
    // A backslash before a line break means \par. Of a CR LF pair the CR is taken here and Parse
    // ignores the LF.
    case '\r':
    case '\n':
        if (m_g.dest == Dest::Text)
            BreakWord(RtfWord::Par);
        break;
    default:
        break;
    }
}

void RtfParser::HandleByte(unsigned char byte)
{
    if (m_g.dest == Dest::Text)
        AppendBytes(reinterpret_cast<const char*>(&byte), 1);
    else if (m_g.dest == Dest::FieldInst)
    {
        if (m_fieldBytes.size() < kMaxFieldInstruction)
            m_fieldBytes.append(char(byte));
    }
    else
        m_tableReader.Byte(m_g.dest, byte);
}

void RtfParser::HandleUnicode(int unit)
{
    const char16_t c = char16_t(qBound(0, unit, 0xFFFF));
    if (m_g.dest == Dest::Text)
        AppendChar(c);
    else if (m_g.dest == Dest::FieldInst)
    {
        // Decodes the bytes read so far, so the character lands after them.
        FlushFieldBytes();
        if (m_fieldText.size() < kMaxFieldInstruction)
            m_fieldText += QChar(c);
    }
    else
        m_tableReader.Unicode(m_g.dest, c);
}

int RtfParser::CodepageOf(int font)
{
    if (font != m_cpFont)
    {
        const RtfFont* f = m_tables.Font(font);
        m_cpValue = f ? f->codepage : m_tables.codepage;
        m_cpFont = font;
    }
    return m_cpValue;
}

void RtfParser::AppendBytes(const char* data, qsizetype size)
{
    const int codepage = CodepageOf(m_g.chr.font);
    // Bytes keep the state they were read under, so a change of font, format or code page closes
    // the run first.
    if (!m_bytes.isEmpty() && (codepage != m_bytesCodepage || !(m_g.chr == m_bytesState)))
        FlushBytes();
    if (m_bytes.isEmpty())
    {
        m_bytesCodepage = codepage;
        m_bytesState = m_g.chr;
    }
    // Bytes are collected, not decoded singly, because a character may span several: \'82\'a0 in
    // code page 932 is one letter.
    m_bytes.append(data, size);
}

void RtfParser::FlushBytes()
{
    if (m_bytes.isEmpty())
        return;
    const QString text = m_decoder.Decode(m_bytes, m_bytesCodepage);
    // Cleared before AppendText, which can come back here through FlushText and must then find
    // nothing to decode.
    m_bytes.clear();
    AppendText(text, m_bytesState);
}

void RtfParser::AppendText(const QString& text, const RtfCharState& state)
{
    // Hidden or empty text returns before BeforeContent, so it does not release a waiting tab or
    // line break.
    if (state.hidden || text.isEmpty())
        return;
    const QString clean = RtfTextDecoder::Sanitized(text);
    if (clean.isEmpty())
        return;
    // Has to come before the state check, since it may itself start or flush a run.
    BeforeContent();
    if (!m_text.isEmpty() && !(state == m_textState))
        FlushText();
    if (m_text.isEmpty())
        m_textState = state;
    m_text += clean;
}

void RtfParser::AppendChar(char16_t c)
{
    FlushBytes();
    AppendText(QString(QChar(c)), m_g.chr);
}

void RtfParser::FlushText()
{
    FlushBytes();
    if (m_text.isEmpty())
        return;
    m_sink->AddText(m_text, m_textState);
    m_text.clear();
}

// The tab between two cells, and the line break between two paragraphs of a
// cell, are written once the row goes on, so a row ends without either.
void RtfParser::BeforeContent()
{
    if (!m_cellTab && !m_cellBreak)
        return;
    // Expects the raw bytes to be flushed already, as its callers do; otherwise the separator
    // would overtake them.
    if (!m_text.isEmpty() && !(m_g.chr == m_textState))
        FlushText();
    if (m_text.isEmpty())
        m_textState = m_g.chr;
    // Both can wait at once, when a cell begins with an empty paragraph; the tab that separates
    // the cells goes first.
    if (m_cellTab)
        m_text += u'\t';
    if (m_cellBreak)
        m_text += QChar::LineSeparator;
    m_cellTab = m_cellBreak = false;
}

void RtfParser::EndParagraph(const RtfParaState& para, const RtfCharState& mark)
{
    FlushText();
    // Separators still waiting have no content after them and are dropped, as after the last cell
    // of a row.
    m_cellTab = m_cellBreak = false;
    m_row.Clear();
    m_sink->EndParagraph(m_numbering.Resolve(para), mark);
}

void RtfParser::EndCellParagraph()
{
    FlushBytes();
    m_row.CellParagraph(m_g.para, m_g.chr);
    m_cellBreak = true;
}

void RtfParser::EndCell()
{
    FlushBytes();
    m_row.EndCell(m_g.para, m_g.chr);
    m_cellBreak = false; // the cell's last paragraph ends with the cell
    // "a\cell\cell b\cell\row" becomes "a", tab, tab, "b": the second \cell writes the first tab,
    // "b" the second, and the last is dropped by EndParagraph.
    BeforeContent();     // the tab of an empty cell before it
    m_cellTab = true;
}

void RtfParser::EndRow()
{
    RtfCharState mark = m_g.chr;
    // Built before EndParagraph, which clears m_row.
    const RtfParaState para = m_row.Paragraph(m_g.para, mark);
    EndParagraph(para, mark);
}

void RtfParser::EmitPicture(bool inShape)
{
    const QImage image = m_pict.Decode();
    // A picture that cannot be decoded leaves m_shapePicture unset, so the shape's \shprslt is
    // still read in its place.
    if (image.isNull())
        return;
    if (inShape)
        m_shapePicture = true;
    // Earlier bytes, then a waiting separator, then the finished run: in this order everything
    // before the image reaches the sink ahead of it.
    FlushBytes();
    BeforeContent();
    FlushText();
    // Hashes the stored bytes, not the pixels, so the same picture data gets the same name
    // wherever it occurs.
    const QByteArray digest = QCryptographicHash::hash(m_pict.m_data, QCryptographicHash::Sha1).toHex();
    QSizeF size = m_pict.DisplaySize(image.size());
    // A shape is shown in its box, whatever size its picture asks for.
    const int boxWidth = m_shapeBox[2] - m_shapeBox[0];
    const int boxHeight = m_shapeBox[3] - m_shapeBox[1];
    // A box that is missing, empty or reversed leaves the picture its own size.
    if (inShape && boxWidth > 0 && boxHeight > 0)
        size = QSizeF(boxWidth / RtfBlockProps::kTwipsPerPixel, boxHeight / RtfBlockProps::kTwipsPerPixel);
    m_sink->AddImage(image, size, QString::fromLatin1(digest), m_g.chr);
    m_pict = RtfPicture();
}
