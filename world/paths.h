// Shortest ways over the level for the hero's comforts (travel, explore): a breadth-first
// flood over the eight neighbours, every step costing one turn as a step does.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "world/position.h"
#include "world/records.h"

// Which cells a way may lead over, by cell, filled once per search.
using WalkableCells = std::array<std::array<bool, kMapHeight>, kMapWidth>;

// For a way that must keep ahead of something: a cell first reached in k steps is walked on
// only while k is below its limit.
using StepLimits = std::array<std::array<std::int16_t, kMapHeight>, kMapWidth>;

struct PathFound {
  MapPos goal;       // the nearest cell the goal test accepted
  MapPos firstStep;  // the step from the start along the way (0, 0 when the start is the goal)
  int length = 0;    // steps to the goal
};

// The shortest way from `from` over walkable cells to the nearest cell `goal` accepts; the
// goal cell itself need not be walkable (a staircase is reached by stepping onto it). Among
// ways of equal length the straight steps are tried before the diagonal ones, so the same
// level always gives the same way. With limits, a cell (the goal too) reached too late is
// left out.
std::optional<PathFound> ShortestPath(MapPos from, const WalkableCells& walkable,
                                      const std::function<bool(int, int)>& goal, const StepLimits* limits = nullptr);
