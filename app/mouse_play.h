// The mouse during play, over the map: a left click travels to the known cell under it, the
// pointer over a cell tells what the look cursor would say of it, a right click examines it
// into the message line, and the wheel turned up shows the message history. Elsewhere on the
// screen the mouse does nothing in play.
#pragma once

#include <optional>

#include "console/mouse.h"

// The key the event stands for, for the command loop to perform as if typed; none when the
// event has been dealt with (it takes no game time).
std::optional<char> PlayMouse(MouseEvent event);
