// A blank level for rule tests: both records cleared and every cell of one terrain.
#pragma once

#include "app/map.h"
#include "app/records.h"

inline void BlankLevel(const char* terrain = "Floor") {
  ClearGameRecords();
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) SetTile(x, y, terrain);
}
