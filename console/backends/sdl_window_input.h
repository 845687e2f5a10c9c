// The window's input beyond typing: Shift with a direction runs (the run key, then the
// direction, both as named keys so that text entry passes them over), and the mouse over the
// picture becomes the console's mouse events, cell by cell.
#pragma once

#include <SDL.h>

#include "console/backends/window_layout.h"

namespace console {

// Delivers what the event stands for and returns true, or returns false for another event.
bool DeliverComfortInput(const SDL_Event& event, const WindowRect& picture);
// A key the last event left waiting (the direction after the run key): delivered, true.
bool DeliverWaitingInput();

}  // namespace console
