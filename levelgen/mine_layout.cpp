/*
 * Digs a mine level of up to ten rooms of random shape, each joined by a corridor to a random
 * earlier room. Every cell dug marks its scratch value as floor, so a corridor can tell where it
 * meets floor already dug. The scratch values are reset to zero at the end.
 */
#include <cmath>
#include <cstdlib>
#include <vector>

#include "levelgen/laboratory.h"
#include "levelgen/layout.h"
#include "world/map.h"
#include "world/random.h"

namespace {

constexpr int kMineRoomAttempts = 10;

struct MineRoom {
  int x1, y1, x2, y2, attempt;
};

// Off-map cells are ignored, so a shape may overhang the map edge.
void CarveFloor(int x, int y) {
  if (!OnMap(x, y)) return;
  SetTile(x, y, Terrain::Floor);
  Work(x, y) = kFloorWork;
}

// A corridor from the new room's centre towards an earlier room's, leaning along the longer
// way; it stops on the first floor it meets, so it may join another room instead.
void DigMineCorridor(int x, int y, const MineRoom& to) {
  // The target is the centre of the earlier room's box. Each step moves along x with odds
  // dx/(dx+dy): with dx 3 and dy 1, Random(4) < 3 holds in three draws of four. The start cell is
  // not dug here, because the new room carved right after covers it.
  const int tx = (to.x2 - to.x1) / 2 + to.x1, ty = (to.y2 - to.y1) / 2 + to.y1;
  for (;;) {
    const int dx = std::abs(tx - x), dy = std::abs(ty - y);
    if (dx == 0 && dy == 0) return;
    if (Random(dx + dy) < dx) x += tx > x ? 1 : -1;
    else y += ty > y ? 1 : -1;
    if (!OnMap(x, y) || Work(x, y) == kFloorWork) return;
    CarveFloor(x, y);
  }
}

void CarveRectangle(int x, int y, int w, int h) {
  for (int i = x; i < x + w; ++i)
    for (int j = y; j < y + h; ++j) CarveFloor(i, j);
}

void CarveDiamond(int x, int y, int w, int h) {
  const int d = w / 2, n = h / 2;
  for (int k = 0; k <= n; ++k)
    for (int l = 0; l <= d && l <= k; ++l) {
      CarveFloor(x + d + l, y + k);
      CarveFloor(x + d + l, y + h - k);
      CarveFloor(x + d - l, y + k);
      CarveFloor(x + d - l, y + h - k);
    }
}

void CarveRound(int x, int y, int w, int h) {
  const int d = w / 2, n = h / 2;
  for (int l = 0; l < w; ++l)
    for (int k = 0; k < h; ++k)
      if (std::nearbyint(std::sqrt(double((l - d) * (l - d) + (k - n) * (k - n)))) < d) CarveFloor(x + l, y + k);
}

void CarveShape(int x, int y, int w, int h) {
  // A square box is always round. Any other box is a rectangle half the time, and a diamond or
  // round a quarter of the time each.
  const int shape = w == h ? 3 : Random(4);
  if (shape <= 1) CarveRectangle(x, y, w, h);
  else if (shape == 2) CarveDiamond(x, y, w, h);
  else CarveRound(x, y, w, h);
}

}  // namespace

void MineLayout() {
  BlankLevelMap(Terrain::Wall);
  SetWorkEverywhere(kSolidWall);
  std::vector<MineRoom> rooms;
  for (int attempt = 0; attempt < kMineRoomAttempts; ++attempt) {
    const int w = Random(6) + 5, h = Random(6) + 5;
    const auto site = FindRoomSite(w, h, attempt);
    if (!site) continue;
    const int x = site->x + 2, y = site->y + 2;
    if (!rooms.empty())
      DigMineCorridor(x + w / 2, y + h / 2, rooms[static_cast<std::size_t>(Random(static_cast<int>(rooms.size())))]);
    rooms.push_back({x, y, x + w, y + h, attempt});
    CarveShape(x, y, w, h);
  }
  SetWorkEverywhere(0);
}
