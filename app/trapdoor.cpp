#include "app/trapdoor.h"

#include "app/transitions.h"
#include "world/map.h"
#include "world/records.h"

namespace {

// The first staircase down, column by column.
bool FindStairsDown(int& x, int& y) {
  for (x = 1; x <= kMapWidth; ++x)
    for (y = 1; y <= kMapHeight; ++y)
      if (TileIs(x, y, Terrain::PrisonDown)) return true;
  return false;
}

}  // namespace

void FinishTrap(TrapOutcome outcome) {
  if (outcome != TrapOutcome::Fell) return;
  int x = 0, y = 0;
  // A level without a way down has nowhere to drop him: the fall ends where he stands.
  if (!FindStairsDown(x, y)) return;
  Hero.X = x;
  Hero.Y = y;
  GoDown();
}
