// The targeting cursor: the player picks a cell in view to shoot or throw at, or browses
// cells and reads what lies there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "world/position.h"

// AimCursor's answers besides a cell packed as x * 256 + y.
inline constexpr std::int32_t kAimCancelled = 0;
inline constexpr std::int32_t kAimRefused = 0xFFFF;

// The step of a keypad digit ("5" is none).
std::optional<MapPos> KeyDirection(char key);

// Fire mode: the chosen cell, kAimCancelled after Esc, kAimRefused when the hero will not
// aim (fear, his own cell, a townsman). Look mode: browses from the hero and returns 0.
std::int32_t AimCursor(bool lookMode);
// A cell the hero has seen (and so remembers).
bool KnownCell(int x, int y);
// Where to travel: the look cursor over every known cell, Enter goes to the cell under it;
// "<" or ">" ask for the nearest staircase of that kind instead; Esc chooses nothing.
struct TravelChoice {
  std::optional<MapPos> cell;
  char stairs = 0;
};
TravelChoice ChooseTravelCell();
void ClearHintLine();
// What the look cursor says of a cell: a creature in view, else an item, else the terrain.
std::string LookText(int x, int y);
// What the look cursor is on, written over row 53: a creature, else an item, else the terrain.
void DescribeCellOnHintLine(int x, int y);
