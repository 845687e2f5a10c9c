// Keys a restless player might press, from a small generator of their own so that they
// never depend on the game's draws: mostly steps, so the hero goes among the monsters, and
// now and then a wait, a listen, a sniff, a closed door, a dig, or a blank that answers a
// message. No "e": used on the staircase he arrives by, it would take him off the level.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline std::string RestlessKeys(int count, std::uint32_t seed) {
  constexpr std::string_view kSteps = "12346789";
  constexpr std::string_view kOthers = "ghnjk ";
  std::string keys;
  for (int i = 0; i < count; ++i) {
    seed = seed * 1664525u + 1013904223u;
    const std::uint32_t draw = seed >> 16;
    keys += draw % 10 < 8 ? kSteps[(draw / 10) % kSteps.size()] : kOthers[(draw / 10) % kOthers.size()];
  }
  return keys;
}
