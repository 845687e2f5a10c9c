#include "app/trapdoor.h"

#include "app/transitions.h"
#include "console/console.h"
#include "ui/screen.h"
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
  // A level without a way down, or whose way down is blocked, has nowhere to drop him: the
  // fall ends where he stands.
  if (!FindStairsDown(x, y)) return;
  const int fromX = Hero.X, fromY = Hero.Y, depth = Hero.Depth;
  Hero.X = x;
  Hero.Y = y;
  GoDown();
  if (Hero.Depth != depth) return;
  // The way down refused him (a full disk): he stays where the trap was, and the map drawn
  // with him on the stairs is drawn again.
  Hero.X = fromX;
  Hero.Y = fromY;
  RedrawAll();
  RefreshView(kWhite);
}
