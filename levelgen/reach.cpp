#include "levelgen/reach.h"

#include "world/map.h"
#include "world/records.h"

namespace {

std::size_t CellIndex(int x, int y) { return static_cast<std::size_t>((x - 1) * kMapHeight + (y - 1)); }

}  // namespace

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
