// Script variables the game itself keeps, for the scripts that ask about the hero's deeds.
#pragma once

#include <algorithm>
#include <string_view>

#include "world/records.h"

// perem(1000): the deepest level the hero has reached in the complex below the village.
inline constexpr int kVillageComplexDepth = 1000;

// The hero goes down to depth from a dungeon whose entrance lies on surface.
inline void NoteDescent(std::string_view surface, int depth) {
  if (surface != "village") return;
  std::int32_t& deepest = Hero.Perem[kVillageComplexDepth - 1];
  deepest = std::max(deepest, depth);
}
