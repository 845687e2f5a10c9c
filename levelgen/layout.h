// What the layouts share: a blank map to start from, the level header every generated level
// carries, the scratch value of a cell while a layout runs, room sites and floor regions.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/terrain.h"
#include "world/position.h"
#include "world/records.h"

// Scratch values of a cell while a layout runs; 0..1000 are region numbers.
inline constexpr std::int32_t kSolidWall = 0x7FFFFFFF;
inline constexpr std::int32_t kFloorWork = 0x7FFFFFFE;
inline constexpr std::int32_t kCorridorWork = 0x7FFFFFFD;
inline constexpr int kMostRegions = 1001;

// The scratch value lives in the cell word that later holds an up staircase's link.
inline std::int32_t& Work(int x, int y) { return LevelMap.At(x, y).Link1; }
void SetWorkEverywhere(std::int32_t value);

// Every field of every cell and of the header zero, then one terrain everywhere.
void BlankLevelMap(Terrain terrain);
// The header of a generated level: dark, marked as generated, titled.
void SetGeneratedHeader(std::string_view title);

// A room's floor as a bounding box, with the region its cells belong to.
struct Room {
  int x1, y1, x2, y2;
  int region;
};

// A random top-left of a (w + 2) x (h + 2) block of wall in a quarter of the map (zones 1..4)
// or anywhere; none after 99 tries.
std::optional<MapPos> FindRoomSite(int w, int h, int zone);

// Numbers the regions of "Floor" ground (joined through their eight neighbours) 0, 1, 2...
// in reading order, writing the number as each cell's scratch value; returns how many.
int LabelRegions();

// The four orthogonal steps, in the order left, up, right, down.
inline constexpr MapPos kOrthogonal[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
int CountOrthogonal(int x, int y, Terrain type);
