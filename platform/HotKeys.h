#pragma once

#include <QString>
#include <cstdint>

// The capture hot key as the settings store it: a Windows virtual-key code and
// RegisterHotKey modifier flags. The hot-key fields show and edit it with the
// flags of the Windows hot-key control. The agent and the options sheet share
// these tables so that both read and write the same values.
namespace HotKeys
{
// Modifier flags of the stored value "HotkeyMod".
constexpr unsigned MOD_ALT = 1;
constexpr unsigned MOD_CONTROL = 2;
constexpr unsigned MOD_SHIFT = 4;
constexpr unsigned MOD_WIN = 8;

// Modifier flags of a hot-key field.
constexpr unsigned HOTKEYF_SHIFT = 1;
constexpr unsigned HOTKEYF_CONTROL = 2;
constexpr unsigned HOTKEYF_ALT = 4;
constexpr unsigned HOTKEYF_EXT = 8;

// Stored modifiers to field flags; the Windows key shows as the extended flag.
unsigned FieldFlagsFromModifiers(unsigned modifiers);
// Field flags to stored modifiers; the extended flag is not carried over.
unsigned ModifiersFromFieldFlags(unsigned flags);

// A key the hot key can use, with the Qt key that types it and its name.
struct KeyEntry
{
    std::uint16_t m_nVirtualKey;
    int m_nQtKey;
    bool m_bKeypad;
    const char* m_pName;
};

// The entry of a virtual-key code; null for codes no hot key uses.
const KeyEntry* FindVirtualKey(unsigned virtualKey);
// The virtual-key code of a key press; 0 when no hot key can use the key.
unsigned VirtualKeyFromQtKey(int qtKey, bool keypad);
// "Ctrl + Shift + S", as the hot-key field shows it; "None" without a key.
QString Describe(unsigned virtualKey, unsigned fieldFlags);

// The hot key used when no usable one is stored: Ctrl+Shift+S.
constexpr unsigned DEFAULT_VIRTUAL_KEY = 83;
constexpr unsigned DEFAULT_MODIFIERS = MOD_CONTROL | MOD_SHIFT;

// Why the agent must not take this key (stored modifiers) for the whole
// desktop: a hot key needs a known key held with Ctrl or Alt, or every other
// program loses that key while the agent runs. Empty when it is usable.
QString WhyNotUsable(unsigned virtualKey, unsigned modifiers);
// Makes a hot key about to be used a usable one: the old one when the new one
// is not usable, Ctrl+Shift+S when neither is. Empty when the new one stands,
// else what the user is told.
QString KeepUsable(unsigned& virtualKey, unsigned& modifiers, unsigned oldKey, unsigned oldModifiers);
} // namespace HotKeys
