// The fixed tables that tie the world together: passages between maps, special dungeon
// levels, dungeon titles, what the villagers say and the messages of marked floor cells.
// Look-ups take the first matching row. Texts are code page 1251.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct Tlocation {
  std::string_view Place;
  std::int32_t X, Y;
  std::string_view Caption;
  std::string_view Target;
  std::int32_t TargetX, TargetY;
};

struct TSpecLoc {
  std::string_view Place;
  std::int32_t Depth, X, Y;
  std::string_view Kind;  // a dungeon kind or a prepared level's name
  std::int32_t ArrivalX, ArrivalY;
};

struct TPrisonName {
  std::string_view Place;
  std::int32_t X, Y;
  std::string_view Title;
};

extern const std::span<const Tlocation> Locations;
extern const std::span<const TSpecLoc> SpecLevels;
extern const std::span<const TPrisonName> PrisonNames;
extern const std::span<const std::string_view> VillagePhrases1;
extern const std::span<const std::string_view> VillagePhrases2;
extern const std::span<const std::string_view> FloorMessages;

inline constexpr std::int32_t kFloorMessageOnce = 0x8000;

// The passage at (x, y) of a place, or nullptr.
const Tlocation* FindLocation(std::string_view place, int x, int y);
// A passage that climbs back out: it lands the hero on the mouth of the passage that
// leads down into its own place.
bool LeadsUp(const Tlocation& passage);
// Whether the passage at (x, y) of a place climbs back out (false where there is none).
bool LeadsUpAt(std::string_view place, int x, int y);
// The special level below (x, y) of a place at a depth, or nullptr.
const TSpecLoc* FindSpecLevel(std::string_view place, int depth, int x, int y);
// The title of a new dungeon level entered from (x, y) of a place; empty when it has none.
std::string_view DungeonName(std::string_view place, int x, int y);
