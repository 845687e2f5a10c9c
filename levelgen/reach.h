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
