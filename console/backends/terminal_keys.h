// Keys as a terminal reports them (through ncurses) turned into the game's keys, the way
// the window turns its key events: arrows and the other navigation keys as named keys,
// letters of either layout as their code page 1251 bytes.
#pragma once

#include <cstdint>
#include <optional>

#include "console/backends/terminal_view.h"
#include "console/mouse.h"

namespace console {

struct GameKey {
  std::uint8_t key = 0;
  bool named = false;
  bool run = false;  // Shift with a direction: the run key, then the direction
};

// isCode: value is an ncurses key code (KEY_UP, KEY_F(1), ...); else a character.
// Nothing for keys the game has no use for.
std::optional<GameKey> GameKeyFromTerminal(bool isCode, std::uint32_t value);

// A mouse report (ncurses' state of the buttons and the 0-based terminal cell) as the window's mouse
// event on the console cell shown there: a press of the left or right button, the wheel,
// or the pointer moving where the terminal reports it. Nothing off the console.
std::optional<MouseEvent> MouseFromTerminal(unsigned long report, int x, int y, const TerminalView& view);

}  // namespace console
