// A blank level for rule tests: both records cleared and every cell of one terrain.
#pragma once

#include "world/map.h"
#include "world/records.h"

inline void BlankLevel(Terrain terrain = Terrain::Floor) {
  ClearGameRecords();
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) SetTile(x, y, terrain);
}
