/*
 * Translates hot keys between Windows virtual-key codes, Qt key codes, two sets of modifier flags
 * and readable text. One table, built on first use, backs the lookups in both directions, and a
 * second small list covers symbols typed with Shift. Describe takes field flags, so stored
 * modifiers pass through FieldFlagsFromModifiers first. KeepUsable relies on WhyNotUsable to swap
 * a rejected hot key for the previous one or the default, and both word their messages through
 * DescribeStored.
 */
#include "platform/HotKeys.h"

#include <QStringList>
#include <Qt>
#include <array>
#include <vector>

namespace HotKeys
{
namespace
{
// Virtual-key codes are unique here, but Qt keys are not: Qt::Key_Minus stands once for the keypad
// and once for the main block. The keypad flag tells such pairs apart, and the lookups take the
// first match, so the order of entries matters too.
std::vector<KeyEntry> BuildTable()
{
    std::vector<KeyEntry> table = {
        {0x08, Qt::Key_Backspace, false, "Backspace"},
        {0x09, Qt::Key_Tab, false, "Tab"},
        {0x0D, Qt::Key_Return, false, "Enter"},
        {0x13, Qt::Key_Pause, false, "Pause"},
        {0x1B, Qt::Key_Escape, false, "Esc"},
        {0x20, Qt::Key_Space, false, "Space"},
        {0x21, Qt::Key_PageUp, false, "Page Up"},
        {0x22, Qt::Key_PageDown, false, "Page Down"},
        {0x23, Qt::Key_End, false, "End"},
        {0x24, Qt::Key_Home, false, "Home"},
        {0x25, Qt::Key_Left, false, "Left"},
        {0x26, Qt::Key_Up, false, "Up"},
        {0x27, Qt::Key_Right, false, "Right"},
        {0x28, Qt::Key_Down, false, "Down"},
        {0x2C, Qt::Key_Print, false, "Prnt Scrn"},
        {0x2D, Qt::Key_Insert, false, "Insert"},
        {0x2E, Qt::Key_Delete, false, "Delete"},
        {0x6A, Qt::Key_Asterisk, true, "Num *"},
        {0x6B, Qt::Key_Plus, true, "Num +"},
        {0x6D, Qt::Key_Minus, true, "Num -"},
        {0x6E, Qt::Key_Period, true, "Num Del"},
        {0x6F, Qt::Key_Slash, true, "Num /"},
        {0xBA, Qt::Key_Semicolon, false, ";"},
        {0xBB, Qt::Key_Equal, false, "="},
        {0xBC, Qt::Key_Comma, false, ","},
        {0xBD, Qt::Key_Minus, false, "-"},
        {0xBE, Qt::Key_Period, false, "."},
        {0xBF, Qt::Key_Slash, false, "/"},
        {0xC0, Qt::Key_QuoteLeft, false, "`"},
        {0xDB, Qt::Key_BracketLeft, false, "["},
        {0xDC, Qt::Key_Backslash, false, "\\"},
        {0xDD, Qt::Key_BracketRight, false, "]"},
        {0xDE, Qt::Key_Apostrophe, false, "'"},
    };
    static const std::array<const char*, 10> digits = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const std::array<const char*, 10> keypad = {"Num 0", "Num 1", "Num 2", "Num 3", "Num 4",
                                                       "Num 5", "Num 6", "Num 7", "Num 8", "Num 9"};
    for (int i = 0; i < 10; ++i)
    {
        // Both codes run in step with the digit: 7 gives 0x37 in the main row and 0x67 on the
        // keypad, with the same Qt key.
        table.push_back({std::uint16_t(0x30 + i), Qt::Key_0 + i, false, digits[size_t(i)]});
        table.push_back({std::uint16_t(0x60 + i), Qt::Key_0 + i, true, keypad[size_t(i)]});
    }
    // Each letter is followed by its own terminator, so letters + 2 * i is a complete one-letter
    // string. For i = 18 that is "S" with code 0x53, which is 83, the default key.
    static const char letters[] =
        "A\0B\0C\0D\0E\0F\0G\0H\0I\0J\0K\0L\0M\0N\0O\0P\0Q\0R\0S\0T\0U\0V\0W\0X\0Y\0Z";
    for (int i = 0; i < 26; ++i)
        table.push_back({std::uint16_t(0x41 + i), Qt::Key_A + i, false, letters + 2 * i});
    static const std::array<const char*, 24> functions = {
        "F1",  "F2",  "F3",  "F4",  "F5",  "F6",  "F7",  "F8",  "F9",  "F10", "F11", "F12",
        "F13", "F14", "F15", "F16", "F17", "F18", "F19", "F20", "F21", "F22", "F23", "F24"};
    for (int i = 0; i < 24; ++i)
        table.push_back({std::uint16_t(0x70 + i), Qt::Key_F1 + i, false, functions[size_t(i)]});
    return table;
}

const std::vector<KeyEntry>& Table()
{
    // Built once and kept until the program ends, so the entry pointers that FindVirtualKey hands
    // out stay valid.
    static const std::vector<KeyEntry> table = BuildTable();
    return table;
}

// With Shift held a key press reports the shifted symbol of a US keyboard.
struct ShiftedKey
{
    int m_nQtKey;
    std::uint16_t m_nVirtualKey;
};
// Maps to the code of the physical key, not of the symbol. The last two entries are no symbols: Qt
// reports Shift+Tab as Key_Backtab and the keypad's Enter as Key_Enter, and they share the codes
// of Tab and Enter.
constexpr ShiftedKey kShifted[] = {
    {Qt::Key_Exclam, 0x31},     {Qt::Key_At, 0x32},         {Qt::Key_NumberSign, 0x33},
    {Qt::Key_Dollar, 0x34},     {Qt::Key_Percent, 0x35},    {Qt::Key_AsciiCircum, 0x36},
    {Qt::Key_Ampersand, 0x37},  {Qt::Key_Asterisk, 0x38},   {Qt::Key_ParenLeft, 0x39},
    {Qt::Key_ParenRight, 0x30}, {Qt::Key_Colon, 0xBA},      {Qt::Key_Plus, 0xBB},
    {Qt::Key_Less, 0xBC},       {Qt::Key_Underscore, 0xBD}, {Qt::Key_Greater, 0xBE},
    {Qt::Key_Question, 0xBF},   {Qt::Key_AsciiTilde, 0xC0}, {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Bar, 0xDC},        {Qt::Key_BraceRight, 0xDD}, {Qt::Key_QuoteDbl, 0xDE},
    {Qt::Key_Backtab, 0x09},    {Qt::Key_Enter, 0x0D},
};
} // namespace

// The two flag sets give Alt and Shift opposite bits, 1 and 4 against 4 and 1, so the flags are
// mapped one by one and can't be copied. Ctrl+Shift is 6 as stored modifiers and 3 as field flags.
unsigned FieldFlagsFromModifiers(unsigned modifiers)
{
    unsigned flags = 0;
    if (modifiers & MOD_ALT)
        flags |= HOTKEYF_ALT;
    if (modifiers & MOD_CONTROL)
        flags |= HOTKEYF_CONTROL;
    if (modifiers & MOD_SHIFT)
        flags |= HOTKEYF_SHIFT;
    if (modifiers & MOD_WIN)
        flags |= HOTKEYF_EXT;
    return flags;
}

// Because HOTKEYF_EXT is ignored, a trip through both conversions loses MOD_WIN; a caller that
// wants to keep it must carry it separately.
unsigned ModifiersFromFieldFlags(unsigned flags)
{
    unsigned modifiers = 0;
    if (flags & HOTKEYF_ALT)
        modifiers |= MOD_ALT;
    if (flags & HOTKEYF_CONTROL)
        modifiers |= MOD_CONTROL;
    if (flags & HOTKEYF_SHIFT)
        modifiers |= MOD_SHIFT;
    return modifiers;
}

const KeyEntry* FindVirtualKey(unsigned virtualKey)
{
    for (const KeyEntry& entry : Table())
        if (entry.m_nVirtualKey == virtualKey)
            return &entry;
    return nullptr;
}

unsigned VirtualKeyFromQtKey(int qtKey, bool keypad)
{
    // An exact match goes first so that the keypad's minus gives 0x6D and the main one 0xBD.
    // Key_Left pressed on the keypad has no such entry and falls through to the next loop, which
    // gives 0x25.
    for (const KeyEntry& entry : Table())
        if (entry.m_nQtKey == qtKey && entry.m_bKeypad == keypad)
            return entry.m_nVirtualKey;
    // The keypad's Enter and the keys the keypad shares with the main block.
    for (const KeyEntry& entry : Table())
        if (entry.m_nQtKey == qtKey)
            return entry.m_nVirtualKey;
    // Reached only by Qt keys that the table lacks: Shift+1 arrives as Key_Exclam and gives 0x31,
    // the code of the 1 key.
    for (const ShiftedKey& shifted : kShifted)
        if (shifted.m_nQtKey == qtKey)
            return shifted.m_nVirtualKey;
    return 0;
}

QString Describe(unsigned virtualKey, unsigned fieldFlags)
{
    const KeyEntry* entry = FindVirtualKey(virtualKey);
    QStringList parts;
    if (fieldFlags & HOTKEYF_CONTROL)
        parts << QStringLiteral("Ctrl");
    if (fieldFlags & HOTKEYF_SHIFT)
        parts << QStringLiteral("Shift");
    if (fieldFlags & HOTKEYF_ALT)
        parts << QStringLiteral("Alt");
    // A code outside the table still gets a text, as at least two hexadecimal digits: 5 shows as
    // "0x05". Code 0 adds no part.
    if (entry)
        parts << QString::fromLatin1(entry->m_pName);
    else if (virtualKey != 0)
        parts << QStringLiteral("0x%1").arg(virtualKey, 2, 16, QChar(u'0'));
    // Only Ctrl, Shift and Alt add parts, so HOTKEYF_EXT alone with no key also shows as "None".
    if (parts.isEmpty())
        return QStringLiteral("None");
    // Modifiers held without a key yet show with a trailing " + ".
    return parts.join(QStringLiteral(" + ")) + (virtualKey == 0 ? QStringLiteral(" + ") : QString());
}

namespace
{
// A stored hot key as the user knows it, the Windows key included.
QString DescribeStored(unsigned virtualKey, unsigned modifiers)
{
    // Describe has no word for the extended flag, so the Windows key is put in front here.
    const QString text = Describe(virtualKey, FieldFlagsFromModifiers(modifiers));
    return modifiers & MOD_WIN ? QStringLiteral("Win + ") + text : text;
}
} // namespace

QString WhyNotUsable(unsigned virtualKey, unsigned modifiers)
{
    if (virtualKey == 0 || !FindVirtualKey(virtualKey))
        return QStringLiteral("The hot key has no key that Tallowin Agent can use.");
    // Either one is enough. Shift or the Windows key alone, or both together, do not count.
    if (modifiers & (MOD_CONTROL | MOD_ALT))
        return QString();
    return QStringLiteral("The hot key %1 has neither Ctrl nor Alt, so it would take that key from every "
                          "other program while Tallowin Agent runs.")
        .arg(DescribeStored(virtualKey, modifiers));
}

QString KeepUsable(unsigned& virtualKey, unsigned& modifiers, unsigned oldKey, unsigned oldModifiers)
{
    // The reason is worked out before the parameters are overwritten, since its text names the
    // rejected key.
    const QString why = WhyNotUsable(virtualKey, modifiers);
    if (why.isEmpty())
        return why;
    const bool oldUsable = WhyNotUsable(oldKey, oldModifiers).isEmpty();
    // Key and modifiers are replaced as a pair, never mixed between sources. With a new key 0x74
    // (F5) without modifiers and an old 83 with MOD_CONTROL, the caller gets back 83 and 2, and
    // the message ends with "Ctrl + S".
    virtualKey = oldUsable ? oldKey : DEFAULT_VIRTUAL_KEY;
    modifiers = oldUsable ? oldModifiers : DEFAULT_MODIFIERS;
    return why + QStringLiteral("\n\nTallowin Agent uses the hot key %1.")
                     .arg(DescribeStored(virtualKey, modifiers));
}
} // namespace HotKeys
