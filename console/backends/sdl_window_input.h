// The window's input beyond typing: Shift with an arrow, Home, End, PgUp, PgDn or a keypad
// digit runs (the run key, then the direction, both as named keys so that text entry passes
// them over; Shift with the number row types its sign), and the mouse over the
// picture becomes the console's mouse events, cell by cell.
#pragma once

#include <SDL.h>

#include "console/backends/window_layout.h"

namespace console {

// The console cell (column, row) under a point of the window, or false when the point lies
// off the picture.
bool ConsoleCellAt(int x, int y, const WindowRect& picture, int& column, int& row);
// The direction digit that Shift with this key runs in, or 0 (a key that types).
char RunDirectionOf(SDL_Keycode sym, Uint16 modifiers);

// Delivers what the event stands for and returns true, or returns false for another event.
bool DeliverComfortInput(const SDL_Event& event, const WindowRect& picture);
// A key the last event left waiting (the direction after the run key): delivered, true.
bool DeliverWaitingInput();

}  // namespace console
