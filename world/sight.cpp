/*
 * Marks the cells the hero sees by casting straight rays out from a cell, and shades the level
 * with the sun's shadows for an hour. Each cell a ray reaches gets its remembered and SeenNow
 * glyphs and is logged in seenWritten. ForgetSeen and CellsSeenNow use that log in place of a
 * sweep of the whole map where they can. A look runs ForgetSeen, then the rays, then CellsSeenNow.
 */
#include "world/sight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "world/map.h"
#include "world/position.h"
#include "world/records.h"
#include "world/trig.h"
#include "world/written_cells.h"

namespace {

WrittenCells seenWritten;

// Rounding as the game has always done it: halves to even.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

struct SunParameters {
  int sx, sy, slope, stepX, stepY, length;
};

// Where the sun stands at each daylight hour, 8 to 19.
constexpr SunParameters kSun[12] = {
    {100, 0, 45, -1, +1, 7},  {100, 25, 10, -1, +1, 6}, {100, 50, 45, -1, -1, 5}, {87, 50, 30, -1, -1, 4},
    {73, 50, 15, -1, -1, 3},  {59, 50, 30, -1, -1, 3},  {45, 50, 5, +1, -1, 4},   {31, 50, 30, +1, -1, 5},
    {17, 50, 40, +1, -1, 6},  {0, 50, 45, +1, -1, 7},   {0, 25, 5, +1, +1, 8},    {0, 0, 45, +1, +1, 9},
};

// x moves every step, and y moves whenever slope/90 piles past 1: at slope 45, y first moves on
// the third step and then on every second. A blocking or roofed cell is shaded along with the next
// length cells behind it.
void CastSunRay(int x, int y, const SunParameters& sun) {
  int shadow = 0, n = 0;
  float frac = 0;
  for (int step = 0; step < 100; ++step) {
    x += sun.stepX;
    frac += static_cast<float>(sun.slope) / 90.0f;
    if (frac > 1) {
      y += sun.stepY;
      frac -= 1;
    }
    if (x < 0 || x > kMapWidth || y < 0 || y > kMapHeight) return;
    if (x == 0 || y == 0) continue;  // the starting edges lie off the map
    if (shadow) ++n;
    if (n > sun.length) shadow = n = 0;
    if (BlocksSightAt(x, y) || (LevelMap.At(x, y).Flags & kFlagRoofed)) {
      shadow = 1;
      n = 0;
    }
    LevelMap.At(x, y).InShadow = static_cast<std::uint8_t>(shadow);
  }
}

}  // namespace

void MarkSeen(int x, int y) {
  if (!OnMap(x, y)) return;
  TMapCell& cell = LevelMap.At(x, y);
  cell.Remembered = RememberedGlyph(x, y);
  cell.SeenNow = cell.Object != 0 ? cell.Object : cell.Ground;
  seenWritten.Note(x, y);
}

void ForgetSeen() {
  seenWritten.ResetAll([](TMapCell& cell) { cell.SeenNow = 0; });
}

const std::vector<MapPos>& CellsSeenNow() {
  // One list, cleared and refilled on each call.
  static std::vector<MapPos> cells;
  cells.clear();
  const auto take = [](int x, int y) {
    if (LevelMap.At(x, y).SeenNow != 0) cells.push_back({x, y});
  };
  // Only logged cells are checked when the log can be walked; otherwise every cell is, column by
  // column.
  if (seenWritten.VisitInOrder(take)) return cells;
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) take(x, y);
  return cells;
}

void ComputeSight(MapPos from, int radius) {
  for (int i = 0; i <= 72; ++i) {
    const MapPos end = PointOnCircle(from.x, from.y, radius, i * 5);
    SightRay(from.x, from.y, end.x, end.y);
  }
}

MapPos PointOnCircle(int cx, int cy, int radius, int angle) {
  // 90 degrees gives index 18, and 0 gives 72, like 360. The sine is subtracted because rows grow
  // downward.
  int index = RoundEven(angle / 360.0 * 72);
  if (index == 0) index = 72;
  return {RoundEven(cx + radius * CosTable[index]), RoundEven(cy - radius * SinTable[index])};
}

void SightRay(int x0, int y0, int x1, int y1) {
  x1 = std::max(x1, 1);
  y1 = std::max(y1, 1);
  const int startLight = OnMap(x0, y0) ? LevelMap.At(x0, y0).Light : 0;
  int remain = -1;  // unlimited
  const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  const int sx = Sign(x1 - x0), sy = Sign(y1 - y0);
  const int steps = std::max(dx, dy);
  int error = steps / 2;
  int x = x0, y = y0;
  // The start cell itself is never marked.
  for (int step = 0; step < steps; ++step) {
    if (dx >= dy) {
      x += sx;
      error += dy;
      if (error >= dx) {
        y += sy;
        error -= dx;
      }
    } else {
      error += dx;
      if (error > dy) {
        x += sx;
        error -= dy;
      }
      y += sy;
    }
    if (!OnMap(x, y)) return;
    MarkSeen(x, y);
    const TMapCell& cell = LevelMap.At(x, y);
    if (remain != -1) --remain;
    // A cell darker than the start caps the rest of the ray at its light. From light 5 into light
    // 2, the ray marks that cell and two more, or fewer if a darker cell lowers the cap.
    if (cell.Light < startLight && (remain == -1 || cell.Light < remain)) remain = cell.Light;
    if (BlocksSightAt(x, y) || remain == 0) return;
  }
}

void ComputeShadows(int hour) {
  for (auto& column : LevelMap.Cells)
    for (TMapCell& cell : column) cell.InShadow = 0;
  // Outside hours 8 to 19 nothing is shaded, yet the level is still marked lit.
  if (hour >= 8 && hour <= 19) {
    const SunParameters& sun = kSun[hour - 8];
    for (int i = 2; i <= 49; ++i) {
      CastSunRay(sun.sx, i, sun);
      CastSunRay(101 - sun.sx, i, sun);
    }
    for (int i = 2; i <= 99; ++i) {
      CastSunRay(i, sun.sy, sun);
      CastSunRay(i, 51 - sun.sy, sun);
    }
  }
  LevelMap.Lit = 1;
}
