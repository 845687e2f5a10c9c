// A cell of the level map, 1-based like every position the rules pass around.
#pragma once

struct MapPos {
  int x = 0, y = 0;
  friend constexpr bool operator==(MapPos, MapPos) = default;
};

// The direction of a step along one axis: -1, 0 or 1.
constexpr int Sign(int v) { return (v > 0) - (v < 0); }
