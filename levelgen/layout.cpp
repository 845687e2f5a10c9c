/*
 * Shared helpers for the layout builders. They blank the map to one terrain, write a generated
 * level's header and pick room corners inside a quadrant zone where a walled block fits. They also
 * number the connected regions of plain floor into the Work grid through an explicit-stack flood
 * over eight neighbours. Region labels live in Work, so anything else kept there is overwritten.
 */
#include "levelgen/layout.h"

#include <cstring>

#include "world/map.h"
#include "world/random.h"

void SetWorkEverywhere(std::int32_t value) {
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) Work(x, y) = value;
}

void BlankLevelMap(Terrain terrain) {
  // The whole map record is zeroed, objects, items and links included, before each tile is set.
  std::memset(&LevelMap, 0, sizeof(LevelMap));
  NoteLevelReplaced();
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) SetTile(x, y, terrain);
}

void SetGeneratedHeader(std::string_view title) {
  LevelMap.Lit = 0;
  LevelMap.GeneratedMark = 1;
  LevelMap.GloomA = 0;
  LevelMap.GloomB = 0;
  LevelMap.Unused.Assign("");
  LevelMap.LeftDate = EncodeExtended(0.0);
  LevelMap.Title.Assign(title);
}

namespace {

struct Zone {
  int xLo, xHi, yLo, yHi;
};

// Zones 1..4 are the quadrants formed by halving x and y; any other number is the whole map.
Zone ZoneOf(int zone) {
  switch (zone) {
    case 1: return {1, 49, 1, 24};
    case 2: return {50, 99, 1, 24};
    case 3: return {1, 49, 25, 49};
    case 4: return {50, 99, 25, 49};
    default: return {1, 99, 1, 49};
  }
}

bool BlockIsWall(int x, int y, int w, int h) {
  // The block is (w + 2) by (h + 2) from (x, y), a room with its wall ring, and it must end short
  // of the last column and row.
  if (x + w + 2 >= kMapWidth || y + h + 2 >= kMapHeight) return false;
  for (int i = x; i < x + w + 2; ++i)
    for (int j = y; j < y + h + 2; ++j)
      if (!TileIs(i, j, Terrain::Wall)) return false;
  return true;
}

// Regions are made of "Floor" ground; doors and walls belong to none.
bool IsFloorCell(int x, int y) { return OnMap(x, y) && GroundIs(x, y, Terrain::Floor); }

// Gives the region of (x, y) a number, through the eight neighbours; an explicit stack, as a
// cave room can hold a thousand cells.
void FloodRegion(int x, int y, int region, std::vector<MapPos>& stack, bool (&seen)[kMapWidth + 2][kMapHeight + 2]) {
  stack.assign(1, {x, y});
  // Cells are marked seen when pushed, so each enters the stack once.
  seen[x][y] = true;
  while (!stack.empty()) {
    const MapPos at = stack.back();
    stack.pop_back();
    Work(at.x, at.y) = region;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const int nx = at.x + dx, ny = at.y + dy;
        if (!IsFloorCell(nx, ny) || seen[nx][ny]) continue;
        seen[nx][ny] = true;
        stack.push_back({nx, ny});
      }
  }
}

}  // namespace

std::optional<MapPos> FindRoomSite(int w, int h, int zone) {
  constexpr int kTries = 99;
  const Zone z = ZoneOf(zone);
  // Only the corner is drawn inside the zone, so the room may extend past it. After 99 failed
  // tries there is no site.
  for (int i = 0; i < kTries; ++i) {
    const int x = z.xLo + Random(z.xHi - z.xLo + 1);
    const int y = z.yLo + Random(z.yHi - z.yLo + 1);
    if (BlockIsWall(x, y, w, h)) return MapPos{x, y};
  }
  return std::nullopt;
}

int LabelRegions() {
  static bool seen[kMapWidth + 2][kMapHeight + 2];
  // The array persists between calls, so it is cleared each time.
  std::memset(seen, 0, sizeof(seen));
  std::vector<MapPos> stack;
  int regions = 0;
  for (int y = 1; y <= kMapHeight; ++y)
    for (int x = 1; x <= kMapWidth; ++x) {
      if (!IsFloorCell(x, y) || seen[x][y]) continue;
      // Past the regions a layout can handle, floor keeps the plain floor value.
      if (regions < kMostRegions) FloodRegion(x, y, regions++, stack, seen);
      else Work(x, y) = kFloorWork;
    }
  // Counts numbered regions only, at most kMostRegions.
  return regions;
}

int CountOrthogonal(int x, int y, Terrain type) {
  int count = 0;
  for (const MapPos step : kOrthogonal) count += TileIs(x + step.x, y + step.y, type) ? 1 : 0;
  return count;
}
