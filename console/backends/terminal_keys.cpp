/*
 * Turns ncurses input into GameKey values. Key codes go through a switch: arrows, Home, End,
 * paging keys and F1 become named navigation keys looked up by name in kNavigationKeys, their
 * shifted forms become the same keys marked as runs, and keypad corners become digits. Plain
 * characters become Enter, Backspace, Esc or a code page 1251 byte. Mouse reports become a
 * MouseEvent on the console cell that the TerminalView shows at that spot.
 */
#include "console/backends/terminal_keys.h"

#include <curses.h>

#include <cstring>

#include "console/command_keys.h"
#include "console/console.h"
#include "console/cp1251.h"

namespace console {

namespace {

// A name absent from the table gives a default GameKey: key 0, not named.
GameKey Navigation(const char* name) {
  for (const NavigationKey& k : kNavigationKeys)
    if (std::strcmp(k.name, name) == 0) return {k.key, true};
  return {};
}

// The key keeps its navigation code and only gains the run mark, so the caller sends the run key
// first and the direction after it.
GameKey Run(const char* name) {
  GameKey key = Navigation(name);
  key.run = true;
  return key;
}

std::optional<GameKey> FromKeyCode(std::uint32_t code) {
  switch (code) {
    case KEY_SR:
      return Run("Up");
    case KEY_SF:
      return Run("Down");
    case KEY_SLEFT:
      return Run("Left");
    case KEY_SRIGHT:
      return Run("Right");
    case KEY_SHOME:
      return Run("Home");
    case KEY_SEND:
      return Run("End");
    case KEY_SPREVIOUS:
      return Run("PgUp");
    case KEY_SNEXT:
      return Run("PgDn");
    case KEY_UP:
      return Navigation("Up");
    case KEY_DOWN:
      return Navigation("Down");
    case KEY_LEFT:
      return Navigation("Left");
    case KEY_RIGHT:
      return Navigation("Right");
    case KEY_HOME:
      return Navigation("Home");
    case KEY_END:
      return Navigation("End");
    case KEY_PPAGE:
      return Navigation("PgUp");
    case KEY_NPAGE:
      return Navigation("PgDn");
    case KEY_F(1):
      return Navigation("F1");
    // The keypad in application mode: its corners and centre are the digits they show.
    case KEY_A1:
      return GameKey{'7'};
    case KEY_A3:
      return GameKey{'9'};
    case KEY_B2:
      return GameKey{'5'};
    case KEY_C1:
      return GameKey{'1'};
    case KEY_C3:
      return GameKey{'3'};
    // The character forms of Enter and Backspace are handled in GameKeyFromTerminal, not here.
    case KEY_ENTER:
      return GameKey{kKeyEnter};
    case KEY_BACKSPACE:
      return GameKey{kKeyBackspace};
    // Any other code is dropped, including every function key but F1.
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<GameKey> GameKeyFromTerminal(bool isCode, std::uint32_t value) {
  if (isCode) return FromKeyCode(value);
  // Both carriage return and line feed count as Enter, whichever one the terminal sends.
  if (value == '\r' || value == '\n') return GameKey{kKeyEnter};
  // DEL and Ctrl+H both count as Backspace, since terminals send either one.
  if (value == 0x7F || value == 0x08) return GameKey{kKeyBackspace};
  if (value == 0x1B) return GameKey{kKeyEsc};
  if (value < 0x20) return std::nullopt;  // control keys type nothing
  // A character with no 1251 byte comes back negative and is dropped; a result of 0x7F is refused
  // as well.
  const int byte = cp1251::FromUnicode(static_cast<char32_t>(value));
  if (byte < 0 || byte == 0x7F) return std::nullopt;
  return GameKey{static_cast<std::uint8_t>(byte)};
}

std::optional<MouseEvent> MouseFromTerminal(unsigned long report, int x, int y, const TerminalView& view) {
  const mmask_t state = static_cast<mmask_t>(report);
  std::optional<MouseAction> action;
  // The checks run in order, so a report with several bits takes the first: left beats right, a
  // press beats the wheel, and Hover applies only when no button bit matched.
  if (state & (BUTTON1_PRESSED | BUTTON1_CLICKED)) action = MouseAction::Click;
  else if (state & (BUTTON3_PRESSED | BUTTON3_CLICKED)) action = MouseAction::RightClick;
  else if (state & BUTTON4_PRESSED) action = MouseAction::WheelUp;
  else if (state & BUTTON5_PRESSED) action = MouseAction::WheelDown;
  else if (state & REPORT_MOUSE_POSITION) action = MouseAction::Hover;
  // A report off the console, or with none of the listed bits, gives nothing.
  const std::optional<ConsoleCell> cell = view.CellAt(x, y);
  if (!action || !cell) return std::nullopt;
  return MouseEvent{*action, cell->column, cell->row};
}

}  // namespace console
