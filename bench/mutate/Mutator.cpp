/*
 * Damages an input by a few random edits stacked on one another. Mutate decides how many, and
 * MutateOnce gives each edit to a byte-level mutation that suits both kinds or to one that knows
 * the syntax of RTF or the fixed-width fields of the data files. The edits work in place on one
 * byte array and share the caller's generator, so adding, dropping or reordering a draw changes
 * the inputs that follow for a given seed. Where a field mutation finds nothing to work on, it
 * falls back to a plainer one.
 */
#include "mutate/Mutator.h"

#include <array>

namespace
{
// Draws are taken as rng() % n rather than through a distribution, whose
// results differ between standard libraries.
qsizetype Pick(std::mt19937_64& rng, qsizetype n)
{
    // Gives 0 to n - 1. For n of 0 or less it gives 0 without drawing, so a caller that indexes
    // with the result has to rule out an empty list itself. Callers that pass size() + 1 mean an
    // insertion point, the end included.
    return n <= 0 ? 0 : qsizetype(rng() % quint64(n));
}

// The tables state their length by hand: a length larger than the list would leave null pointers
// at the end for this to return.
template <size_t N> const char* PickOf(std::mt19937_64& rng, const std::array<const char*, N>& items)
{
    return items[size_t(Pick(rng, qsizetype(N)))];
}

// A byte above 0x7F, negative where char is signed, simply fails the test; the C library's isdigit
// must not be given such a value.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// What the readers have to expect in a group, a destination or a table of a
// document, out of place or not.
const std::array<const char*, 64> kRtfTokens = {
    "{",
    "}",
    "\\",
    "\\*",
    "{\\*\\foo ",
    "\\*\\foo ",
    "\\par ",
    "\\pard",
    "\\plain",
    "\\bin4 ",
    "\\bin ",
    "\\u-3913 ",
    "\\u65535?",
    "\\'e0",
    "\\'",
    "\\'8",
    "\\pict ",
    "\\pngblip ",
    "\\dibitmap0 ",
    "\\jpegblip ",
    "{\\*\\pn\\pnlvlbody\\pnstart9 ",
    "{\\pntxta .}",
    "{\\pntxtb (}",
    "\\f99 ",
    "\\fs0 ",
    "\\cf77 ",
    "\\highlight2 ",
    "\\ls1\\ilvl3 ",
    "\\ls2\\ilvl8 ",
    "\\uc3 ",
    "\\uc0 ",
    "\\cell ",
    "\\row ",
    "\\v ",
    "\\line ",
    "\\fcharset128 ",
    "\\fcharset2 ",
    "\\'82\\'a0",
    ";",
    "\\~",
    "\\trowd\\cellx900 ",
    "\\intbl ",
    "\\nestcell ",
    "{\\*\\nesttableprops\\nestrow}",
    "\\s1 ",
    "\\cs17 ",
    "{\\*\\defchp\\fs30}",
    "{\\stylesheet{\\s1\\sbasedon1 x;}}",
    "{\\fonttbl{\\f1\\fcharset2 Symbol;}}",
    "{\\colortbl;\\red1;}",
    "\\uld ",
    "\\ulw ",
    "\\scaps ",
    "\\tqr\\tx900 ",
    "{\\shp{\\*\\shpinst{\\sp{\\sn pib}{\\sv ",
    "{\\object{\\*\\objdata 00}{\\result ",
    "{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt ",
    "{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}}}",
    "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}",
    "{\\lfolevel\\listoverridestartat\\levelstartat3}",
    "\\levelnfc23 ",
    "{\\leveltext\\'09\\'00\\'01\\'02\\'03\\'04\\'05\\'06\\'07\\'08;}",
    "\\rtf1 ",
    "\r\n"};

// Values on both sides of the 8, 16 and 32-bit limits, and two that do not fit 64 bits either,
// such as twenty nines.
const std::array<const char*, 18> kParameters = {"0",
                                                 "-1",
                                                 "1",
                                                 "255",
                                                 "256",
                                                 "32767",
                                                 "32768",
                                                 "-32768",
                                                 "65535",
                                                 "65536",
                                                 "2147483647",
                                                 "2147483648",
                                                 "-2147483648",
                                                 "-2147483649",
                                                 "4294967296",
                                                 "31681",
                                                 "99999999999999999999",
                                                 "999999999999999999999999999999"};

// Each entry is 16 characters wide, like the field it replaces, so the fields after it stay where
// a reader looks for them. The last one ends in a letter, so it is not a number throughout.
const std::array<const char*, 14> kIntFields = {
    "-000000000000001", "0000000000000000", "0000000000000001", "9999999999999999", "0000002147483647",
    "0000002147483648", "-000002147483648", "-999999999999999", "-000000021122112", "0000000000099999",
    "0000000000100000", "0000000001000000", "0000000000002112", "000000000000001x"};

// Versions around every gate of the record readers, and values no writer makes.
const std::array<const char*, 18> kDoubleFields = {
    "0000000000.000000000", "0000000000.950000000", "0000000000.950000500", "0000000000.950000600",
    "0000000000.982000500", "0000000000.982000600", "0000000001.020007000", "0000000001.020008000",
    "0000000001.100005000", "0000000001.100006000", "0000000001.200050000", "0000000001.340000001",
    "0000000099.000000000", "-000000001.000000000", "-21122112.0000000000", "99999999999999999999",
    "1e999999999999999999", "nan00000000000000000"};
} // namespace

// Nine times in ten 1 to 4 edits, otherwise 1 to 12. The size is cut back after each edit, not
// once at the end, so the next one starts from at most kMaxInput bytes.
QByteArray Mutator::Mutate(QByteArray input, std::mt19937_64& rng) const
{
    const int count = Pick(rng, 10) == 0 ? 1 + int(Pick(rng, 12)) : 1 + int(Pick(rng, 4));
    for (int i = 0; i < count; ++i)
    {
        MutateOnce(input, rng);
        if (input.size() > kMaxInput)
            input.truncate(kMaxInput);
    }
    return input;
}

// Ten equal choices: 0 to 5 serve both kinds, 6 to 9 belong to the kind. Truncate gets a third of
// one choice, 1 in 30 overall, and the rest of that choice goes to Flip, which comes to 1 in 6.
void Mutator::MutateOnce(QByteArray& data, std::mt19937_64& rng) const
{
    const qsizetype common = 6;
    const qsizetype own = 4;
    const qsizetype choice = Pick(rng, common + own);
    switch (choice)
    {
    case 0:
        return Flip(data, rng);
    case 1:
        return Insert(data, rng);
    case 2:
        return Delete(data, rng);
    case 3:
        return Splice(data, rng);
    case 4:
        return Repeat(data, rng);
    case 5:
        // Rarely: most damage is found inside a file, not at its cut end.
        if (Pick(rng, 3) == 0)
            return Truncate(data, rng);
        return Flip(data, rng);
    default:
        break;
    }
    const qsizetype which = choice - common;
    if (m_kind == Kind::Rtf)
    {
        switch (which)
        {
        case 0:
            return InsertToken(data, rng);
        case 1:
            return Braces(data, rng);
        case 2:
            return RepeatGroup(data, rng);
        default:
            return WordParameter(data, rng);
        }
    }
    // Integer fields take two of the four choices, so they are hit twice as often as doubles or
    // line ends.
    switch (which)
    {
    case 0:
    case 1:
        return IntField(data, rng);
    case 2:
        return DoubleField(data, rng);
    default:
        return LineEnd(data, rng);
    }
}

// Changes 1 to 4 bytes, each by one flipped bit or by a random value. One flipped bit keeps the
// byte close to what it was: '{' (0x7B) with bit 0 flipped becomes 'z' (0x7A). The same place may
// be drawn twice.
void Mutator::Flip(QByteArray& data, std::mt19937_64& rng) const
{
    if (data.isEmpty())
        return;
    for (qsizetype n = 1 + Pick(rng, 4); n > 0; --n)
    {
        const qsizetype at = Pick(rng, data.size());
        if (Pick(rng, 2) == 0)
            data[at] = char(data[at] ^ char(1 << Pick(rng, 8)));
        else
            data[at] = char(Pick(rng, 256));
    }
}

void Mutator::Insert(QByteArray& data, std::mt19937_64& rng) const
{
    // An array of characters rather than a string, because it holds a zero byte; sizeof then
    // counts the entries exactly, with no terminator.
    static const char kBytes[] = {'{', '}', '\\', '\0', '\r', '\n', '\x1a', '-', '9', '0', ';', ' ', '\xff'};
    QByteArray bytes;
    for (qsizetype n = 1 + Pick(rng, 16); n > 0; --n)
        bytes += Pick(rng, 2) == 0 ? kBytes[Pick(rng, qsizetype(sizeof kBytes))] : char(Pick(rng, 256));
    data.insert(Pick(rng, data.size() + 1), bytes);
}

void Mutator::Delete(QByteArray& data, std::mt19937_64& rng) const
{
    if (data.isEmpty())
        return;
    const qsizetype at = Pick(rng, data.size());
    // Up to 64 bytes, or one time in four up to 2048. A length that runs past the end removes only
    // what is there.
    data.remove(at, 1 + Pick(rng, Pick(rng, 4) == 0 ? 2048 : 64));
}

void Mutator::Splice(QByteArray& data, std::mt19937_64& rng) const
{
    // m_splices is a reference to the caller's vector, which has to outlive the Mutator.
    if (m_splices.empty())
        return;
    const QByteArray& other = m_splices[size_t(Pick(rng, qsizetype(m_splices.size())))];
    // Starting at the very end of the other input gives an empty piece, and the splice then
    // changes nothing.
    const QByteArray piece = other.mid(Pick(rng, other.size() + 1), 1 + Pick(rng, 512));
    const qsizetype at = Pick(rng, data.size() + 1);
    // Inserting shifts what follows; overwriting leaves the later bytes at their offsets as long
    // as the piece fits before the end.
    if (Pick(rng, 2) == 0)
        data.insert(at, piece);
    else
        data.replace(at, piece.size(), piece);
}

// Records and runs repeated: counts that no longer match, lists that grow.
void Mutator::Repeat(QByteArray& data, std::mt19937_64& rng) const
{
    if (data.isEmpty())
        return;
    const qsizetype at = Pick(rng, data.size());
    const QByteArray piece = data.mid(at, 1 + Pick(rng, 400));
    // The longest result is 400 bytes 1001 times, 400,400 bytes, which is below kMaxInput. The
    // limit in the loop matters once these ranges are raised.
    const qsizetype times = 2 + Pick(rng, Pick(rng, 4) == 0 ? 1000 : 20);
    QByteArray repeated;
    for (qsizetype i = 0; i < times && repeated.size() < kMaxInput; ++i)
        repeated += piece;
    data.insert(at, repeated);
}

// May cut down to nothing, so a mutation that runs after this one has to cope with empty data.
void Mutator::Truncate(QByteArray& data, std::mt19937_64& rng) const
{
    data.truncate(Pick(rng, data.size() + 1));
}

// The token goes in as a C string, up to its terminator, so a table entry cannot carry a zero
// byte.
void Mutator::InsertToken(QByteArray& data, std::mt19937_64& rng) const
{
    data.insert(Pick(rng, data.size() + 1), PickOf(rng, kRtfTokens));
}

// Nesting far beyond what the reader keeps, and braces that do not balance.
void Mutator::Braces(QByteArray& data, std::mt19937_64& rng) const
{
    static const char* const kPieces[] = {"{", "}", "{}", "{\\*", "{\\b ", "}{"};
    // The 6 is the length of kPieces and must change with it.
    const QByteArray piece = kPieces[Pick(rng, 6)];
    const qsizetype times = 1 + Pick(rng, Pick(rng, 2) == 0 ? 400 : 8);
    data.insert(Pick(rng, data.size() + 1), piece.repeated(times));
}

// Copies one balanced group right behind itself. The search for a brace runs from a random place
// to the end without wrapping round; with none there, Braces takes over. In {a\}{b}} the escaped
// brace is passed over, the depth goes 1, 2, 1, 0, and the whole 8 bytes are the group.
void Mutator::RepeatGroup(QByteArray& data, std::mt19937_64& rng) const
{
    const qsizetype open = data.indexOf('{', Pick(rng, data.size() + 1));
    if (open < 0)
        return Braces(data, rng);
    int depth = 0;
    qsizetype close = -1;
    // The group must close within 8192 bytes; one that does not leaves the data unchanged.
    for (qsizetype i = open; i < data.size() && i - open < 8192; ++i)
    {
        // Skips the escaped character too, so \{ and \} do not count as braces.
        if (data[i] == '\\')
            ++i;
        else if (data[i] == '{')
            ++depth;
        else if (data[i] == '}' && --depth == 0)
        {
            close = i;
            break;
        }
    }
    if (close < 0)
        return;
    const QByteArray group = data.mid(open, close + 1 - open);
    const qsizetype times = 1 + Pick(rng, Pick(rng, 3) == 0 ? 300 : 5);
    // Drops the edit instead of letting Mutate cut it: at 300 copies a group of 3496 bytes is
    // already too much.
    if (group.size() * times < kMaxInput)
        data.insert(close + 1, group.repeated(times));
}

// A control word's number made huge, negative or long, or given one it had not.
void Mutator::WordParameter(QByteArray& data, std::mt19937_64& rng) const
{
    for (qsizetype at = data.indexOf('\\', Pick(rng, data.size() + 1)); at >= 0 && at + 1 < data.size();
         at = data.indexOf('\\', at + 1))
    {
        qsizetype end = at + 1;
        while (end < data.size() && IsLetter(data[end]))
            ++end;
        // No letters follow, as in \' or \*: not a control word, so the search goes on to the next
        // backslash.
        if (end == at + 1)
            continue;
        qsizetype digits = end;
        if (digits < data.size() && data[digits] == '-')
            ++digits;
        while (digits < data.size() && IsDigit(data[digits]))
            ++digits;
        // Without an old number the range is empty and this inserts: \par becomes \par255, while
        // \fs20 becomes \fs255.
        data.replace(end, digits - end, PickOf(rng, kParameters));
        return;
    }
}

// Fields are back to back: each run of digits is cut into fields of 16.
void Mutator::IntField(QByteArray& data, std::mt19937_64& rng) const
{
    std::vector<qsizetype> fields;
    for (qsizetype i = 0; i < data.size();)
    {
        // A minus sign can only begin a run, so a negative field that follows a positive one
        // starts a new run and is cut at its own first byte.
        qsizetype end = i + (data[i] == '-' ? 1 : 0);
        while (end < data.size() && IsDigit(data[end]))
            ++end;
        // A run of 40 digits gives fields at 0 and 16; the 8 left over are too short and are
        // ignored.
        for (qsizetype field = i; field + 16 <= end; field += 16)
            fields.push_back(field);
        // The step of one passes a byte that is neither digit nor minus; without it the loop would
        // stand still.
        i = end > i ? end : i + 1;
    }
    if (fields.empty())
        return Flip(data, rng);
    data.replace(fields[size_t(Pick(rng, qsizetype(fields.size())))], 16, PickOf(rng, kIntFields));
}

// Looks for fields of 20 bytes: ten before the point and nine after it. Without one it falls back
// to IntField, and that in turn to Flip.
void Mutator::DoubleField(QByteArray& data, std::mt19937_64& rng) const
{
    std::vector<qsizetype> fields;
    for (qsizetype dot = data.indexOf('.'); dot >= 0; dot = data.indexOf('.', dot + 1))
    {
        if (dot < 10 || dot + 10 > data.size())
            continue;
        bool digits = true;
        // Starts at dot - 9, leaving the field's first byte untested, since a minus sign may stand
        // there.
        for (qsizetype i = dot - 9; i < dot + 10 && digits; ++i)
            digits = i == dot || IsDigit(data[i]);
        if (digits)
            fields.push_back(dot - 10);
    }
    if (fields.empty())
        return IntField(data, rng);
    data.replace(fields[size_t(Pick(rng, qsizetype(fields.size())))], 20, PickOf(rng, kDoubleFields));
}

// Text mode stores each line feed as CR LF: lone ones of either, and the
// end-of-file byte of old runtimes.
void Mutator::LineEnd(QByteArray& data, std::mt19937_64& rng) const
{
    static const char* const kEnds[] = {"\r", "\n", "\r\n", "\r\r\n", "\x1a"};
    const qsizetype at = Pick(rng, data.size() + 1);
    // Looks from the drawn place onward. Removing the CR of a CR LF pair leaves the line feed
    // alone; otherwise an ending is inserted at the drawn place.
    const qsizetype cr = data.indexOf('\r', at);
    if (cr >= 0 && Pick(rng, 2) == 0)
        data.remove(cr, 1);
    else
        data.insert(at, kEnds[Pick(rng, 5)]);
}
