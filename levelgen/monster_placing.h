// Monsters on a new level: armed by their catalogue row and written into their cells whole.
#pragma once

#include <cstdint>

void PlaceArmedMonster(std::int32_t number, int x, int y);
