/*
 * Keeps the last mouse event and the current screen's bindings that turn clicks and wheel turns
 * into keys. DeliverMouse stores the event in LastMouse and posts kMouseKey; ClickedRow, WheelTurn
 * and MouseAsKey then interpret that event.
 */
#include "console/mouse.h"

#include <array>

#include "console/console.h"

MouseEvent LastMouse;

namespace {

// One slot more than the rows, so a 1-based row indexes it directly and slot 0 stays unused.
std::array<std::uint8_t, kConsoleRows + 1> gRowKeys{};  // 0 = the row chooses nothing
std::uint8_t gWheelUp = 0, gWheelDown = 0;

}  // namespace

void DeliverMouse(MouseEvent event) {
  // This is set before the key is posted, so whoever reads kMouseKey finds this event.
  LastMouse = event;
  DeliverKey(kMouseKey);
}

void SetRowKey(int row, std::uint8_t key) {
  // Rows outside 1..60 are ignored.
  if (row >= 1 && row <= kConsoleRows) gRowKeys[row] = key;
}

void SetWheelKeys(std::uint8_t up, std::uint8_t down) {
  gWheelUp = up;
  gWheelDown = down;
}

void ForgetMouseKeys() {
  gRowKeys.fill(0);
  gWheelUp = gWheelDown = 0;
}

int ClickedRow(std::uint8_t input) {
  return input == kMouseKey && LastMouse.action == MouseAction::Click ? LastMouse.row : 0;
}

int WheelTurn(std::uint8_t input) {
  if (input != kMouseKey) return 0;
  if (LastMouse.action == MouseAction::WheelUp) return -1;
  return LastMouse.action == MouseAction::WheelDown ? 1 : 0;
}

std::optional<std::uint8_t> MouseAsKey(MouseEvent event) {
  std::uint8_t key = 0;
  switch (event.action) {
    case MouseAction::Click:
      if (event.row >= 1 && event.row <= kConsoleRows) key = gRowKeys[event.row];
      break;
    case MouseAction::WheelUp:
      key = gWheelUp;
      break;
    case MouseAction::WheelDown:
      key = gWheelDown;
      break;
    // Right clicks and hovers never stand for a key.
    case MouseAction::RightClick:
    case MouseAction::Hover:
      break;
  }
  // A binding of 0, the default, means the event stands for no key.
  if (key == 0) return std::nullopt;
  return key;
}
