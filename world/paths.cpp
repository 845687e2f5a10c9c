#include "world/paths.h"

#include <cstdint>

namespace {

// Straight steps first: a way of equal length then keeps to the rows and columns.
constexpr MapPos kSteps[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {1, -1}, {1, 1}, {-1, 1}, {-1, -1}};

constexpr int kCells = kMapWidth * kMapHeight;

int Index(MapPos at) { return (at.x - 1) * kMapHeight + (at.y - 1); }
MapPos CellOf(int index) { return {index / kMapHeight + 1, index % kMapHeight + 1}; }

}  // namespace

std::optional<PathFound> ShortestPath(MapPos from, const WalkableCells& walkable,
                                      const std::function<bool(int, int)>& goal, const StepLimits* limits) {
  if (from.x < 1 || from.x > kMapWidth || from.y < 1 || from.y > kMapHeight) return std::nullopt;
  // Each cell's way back: the cell it was reached from, -1 when not reached yet.
  std::array<std::int16_t, kCells> cameFrom;
  cameFrom.fill(-1);
  std::array<std::int16_t, kCells> queue;
  std::array<std::int16_t, kCells> steps;  // of each queued cell from the start
  int head = 0, tail = 0;
  queue[tail++] = static_cast<std::int16_t>(Index(from));
  cameFrom[Index(from)] = static_cast<std::int16_t>(Index(from));
  steps[Index(from)] = 0;
  while (head < tail) {
    const int index = queue[head++];
    const MapPos at = CellOf(index);
    if (goal(at.x, at.y)) {
      PathFound found{at, {0, 0}, 0};
      int step = index;
      while (cameFrom[step] != step) {
        const int back = cameFrom[step];
        if (cameFrom[back] == back) found.firstStep = {CellOf(step).x - from.x, CellOf(step).y - from.y};
        step = back;
        ++found.length;
      }
      return found;
    }
    // Only walkable cells lead on; the start always does.
    if (index != Index(from) && !walkable[at.x - 1][at.y - 1]) continue;
    for (const MapPos step : kSteps) {
      const MapPos next{at.x + step.x, at.y + step.y};
      if (next.x < 1 || next.x > kMapWidth || next.y < 1 || next.y > kMapHeight) continue;
      const int n = Index(next);
      if (cameFrom[n] != -1) continue;
      // The first arrival is the earliest: a cell too late now is too late by any way.
      if (limits != nullptr && steps[index] + 1 >= (*limits)[next.x - 1][next.y - 1]) continue;
      steps[n] = static_cast<std::int16_t>(steps[index] + 1);
      cameFrom[n] = static_cast<std::int16_t>(index);
      queue[tail++] = static_cast<std::int16_t>(n);
    }
  }
  return std::nullopt;
}
