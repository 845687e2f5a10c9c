// The mouse, brought to the game through the same mailbox as the keys, so that a key script
// can hold a click like a key and every screen reads both in one place.
#pragma once

#include <cstdint>
#include <optional>

enum class MouseAction : std::uint8_t { Click = 1, RightClick, Hover, WheelUp, WheelDown };

struct MouseEvent {
  MouseAction action = MouseAction::Click;
  int column = 0, row = 0;  // the console cell under the pointer, 1-based
  friend constexpr bool operator==(MouseEvent, MouseEvent) = default;
};

// What ReadInput returns for a mouse event: code page 1251 leaves this byte unassigned, so
// no typed key is ever taken for it.
inline constexpr std::uint8_t kMouseKey = 0x98;

// The window's mouse handler: fills the mailbox like a key.
void DeliverMouse(MouseEvent event);
// The event behind the last kMouseKey.
extern MouseEvent LastMouse;

// A key, or kMouseKey for a mouse event (then LastMouse says which).
std::uint8_t ReadInput();

// A screen that lists rows to choose from names the key of each row: a click on the row
// then stands for that key. The wheel stands for the keys that turn the screen's pages.
// Clearing the screen forgets them.
void SetRowKey(int row, std::uint8_t key);
void SetWheelKeys(std::uint8_t up, std::uint8_t down);
void ForgetMouseKeys();
// The console row a left click was on when the input just read was one, else 0.
int ClickedRow(std::uint8_t input);
// The wheel's turn when the input just read was one: -1 up, 1 down, else 0.
int WheelTurn(std::uint8_t input);
// The key a mouse event stands for on the screen now, if any.
std::optional<std::uint8_t> MouseAsKey(MouseEvent event);
