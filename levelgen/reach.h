// Where the hero can walk from a cell: through every cell that does not block movement
// (doors and automatic doors open for him), in eight directions, without digging.
#pragma once

#include <vector>

#include "world/position.h"

class ReachMap {
 public:
  explicit ReachMap(MapPos from);
  bool Reaches(int x, int y) const;

 private:
  std::vector<char> reached_;
};

// Whether the open cells around (x, y) still reach one another without it, so that blocking
// it cuts no way anywhere on the map.
bool KeepsWayAround(int x, int y);
