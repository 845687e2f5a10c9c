// The hero's attacks: a blow at a neighbouring monster, the fire command with its aim, the
// look cursor, and loading and unloading the weapon in his hands.
#pragma once

#include <cstdint>

void HeroMelee(int dx, int dy);
int HeroMeleeDamage(std::int32_t number);
void FireCommand();
bool HasAmmo();
int WeaponSkill(std::int32_t item);
void ReloadCommand();
void UnloadCommand();

// What AimCursor answers besides a chosen cell.
inline constexpr int kAimCancelled = 0;
inline constexpr int kAimRefused = 0xFFFF;
// Fire mode: the chosen cell as x * 256 + y, kAimCancelled or kAimRefused. Look mode: the
// player browses the cells in view, and the answer is kAimCancelled.
int AimCursor(bool lookMode);
// What lies on a cell, on console row 53: a creature, else an item, else the terrain.
void WriteCellDescription(int x, int y);
