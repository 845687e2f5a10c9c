// What falls from a dead creature. This is the backpack's operation; the fights need it
// before the backpack has grown its own.
#pragma once

#include <cstdint>

// Puts the item on a random free neighbour of (x, y): one without an item, that can be
// walked on, off the map's outer ring. With none free the item stays on (x, y) if that is
// empty, else it is lost.
void DropNear(int x, int y, std::int32_t number, std::int32_t count);
