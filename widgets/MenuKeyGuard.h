#pragma once

// A held key never chooses a menu entry. A key held down (a stuck key, or one
// whose release a tool never sent) reaches an open menu as a stream of
// repeats; Qt's menus take the first Return to light the first entry and the
// next to run it, before anyone saw the menu. Only a fresh press of Return,
// Enter, Space or Select chooses. Installed once on the application, it
// covers every menu of the program, context menus and the menu bar's alike.
namespace MenuKeyGuard
{
void Install();
} // namespace MenuKeyGuard
