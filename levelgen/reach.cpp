/*
 * Flood-fills from a cell over its eight neighbours to record which cells the hero can reach. It
 * also tests whether blocking one cell splits the open cells around it.
 */
#include "levelgen/reach.h"

#include <cstdlib>

#include "world/map.h"
#include "world/records.h"

namespace {

std::size_t CellIndex(int x, int y) { return static_cast<std::size_t>((x - 1) * kMapHeight + (y - 1)); }

}  // namespace

// Marks each cell before pushing it, so each is pushed at most once. The start cell is marked even
// if it blocks, and an off-map start reaches nothing.
ReachMap::ReachMap(MapPos from) : reached_(kMapWidth * kMapHeight, 0) {
  if (!OnMap(from.x, from.y)) return;
  std::vector<MapPos> stack{from};
  reached_[CellIndex(from.x, from.y)] = 1;
  while (!stack.empty()) {
    const MapPos at = stack.back();
    stack.pop_back();
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const int x = at.x + dx, y = at.y + dy;
        if (!OnMap(x, y) || reached_[CellIndex(x, y)] || BlocksMoveAt(x, y)) continue;
        reached_[CellIndex(x, y)] = 1;
        stack.push_back({x, y});
      }
  }
}

bool ReachMap::Reaches(int x, int y) const { return OnMap(x, y) && reached_[CellIndex(x, y)]; }

bool KeepsWayAround(int x, int y) {
  MapPos open[8];
  int count = 0;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if ((dx != 0 || dy != 0) && OnMap(x + dx, y + dy) && !BlocksMoveAt(x + dx, y + dy)) open[count++] = {x + dx, y + dy};
  // Open neighbours join only where they touch each other. With only the left and right cells
  // open, two cells apart, the result is false.
  if (count <= 1) return true;
  bool reached[8] = {true};
  int stack[8] = {0}, top = 1, seen = 1;
  while (top > 0) {
    const MapPos at = open[stack[--top]];
    for (int i = 0; i < count; ++i)
      if (!reached[i] && std::abs(open[i].x - at.x) <= 1 && std::abs(open[i].y - at.y) <= 1) {
        reached[i] = true;
        stack[top++] = i;
        ++seen;
      }
  }
  return seen == count;
}
