// The pieces of an encounter map, shared by its builder files.
#pragma once

#include <array>

#include "catalogue/terrain.h"
#include "levelgen/encounter.h"
#include "world/position.h"
#include "world/records.h"

enum class EncounterSide { West, East, North, South };
inline constexpr EncounterSide kEncounterSides[4] = {EncounterSide::West, EncounterSide::East, EncounterSide::North,
                                                     EncounterSide::South};
inline constexpr int SideIndex(EncounterSide side) { return static_cast<int>(side); }

// Mountains and houses carry the roofed bit: they cast sun shadows and clusters leave them.
inline constexpr std::int32_t kFlagStructure = kFlagRoofed;

// Mountain cells of the east and south ranges that get the structure flag once the map is
// done; the west and north ranges are flagged as they are laid.
class MountainMarks {
 public:
  void Clear() { marks_ = {}; }
  void Mark(int x, int y) { marks_[Index(x, y)] = true; }
  bool Marked(int x, int y) const { return marks_[Index(x, y)]; }

 private:
  static std::size_t Index(int x, int y) { return static_cast<std::size_t>((x - 1) * kMapHeight + (y - 1)); }
  std::array<bool, kMapWidth * kMapHeight> marks_{};
};

// The border of a rectangle (corners inclusive) set to the terrain: the exit ring, a house's walls.
void OutlineRect(int left, int top, int right, int bottom, Terrain type);

// Landscape: ranges and lakes along the sides, clusters, roads and shores.
void RangesAndLakes(const EncounterSurroundings& around, MountainMarks& marks);
void LandscapeClusters(const EncounterSurroundings& around);
// The roads that continue the overland roads; an ambush leaves finds along each.
void Roads(const EncounterSurroundings& around, bool ambush);
void Shores();

// What an ambush adds.
void RoadsideFinds(int a, int c, int b, int e);
void MaybeRuinedHouse();
void AmbushMonsters();
