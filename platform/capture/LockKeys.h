#pragma once

// The keyboard's Caps Lock, Num Lock and Scroll Lock, as its indicators show them.
struct LockKeyState
{
    bool caps = false;
    bool num = false;
    bool scroll = false;

    bool operator==(const LockKeyState&) const = default;
};

namespace LockKeys
{
// The states of the X display's keyboard; all off where they cannot be read
// (no X11 session, or a keyboard without those indicators).
LockKeyState Read();
} // namespace LockKeys
