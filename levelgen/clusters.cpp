#include "levelgen/clusters.h"

#include <algorithm>

#include "levelgen/generator.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// Mountains and buildings of an encounter map carry this flag; clusters leave them alone.
constexpr std::int32_t kFlagStructure = kFlagRoofed;

bool IsStaircase(int x, int y) { return TileIs(x, y, Terrain::PrisonUp) || TileIs(x, y, Terrain::PrisonDown); }

// Which moves a walker may make from where it stands.
struct Bounds {
  bool bounded;
  bool CanMove(int x, int y, int dx, int dy) const {
    if (!bounded) return true;
    if (dx < 0) return x > 2;
    if (dx > 0) return x < kMapWidth - 1;
    if (dy > 0) return y < kMapHeight - 1;
    return y > 2;
  }
};

// One step: the four draws come first, then the moves left, right, down, up, painting the
// cell entered after each.
template <class Paint>
void Step(int& x, int& y, int chance, Bounds bounds, Paint&& paint) {
  const int r1 = Random(chance), r2 = Random(chance), r3 = Random(chance), r4 = Random(chance);
  const auto move = [&](bool go, int dx, int dy) {
    if (!go || !bounds.CanMove(x, y, dx, dy)) return;
    x += dx;
    y += dy;
    paint(x, y);
  };
  move(r1 == 1, -1, 0);
  move(r3 == 1, 1, 0);
  move(r2 == 1, 0, 1);
  move(r4 == 1, 0, -1);
}

template <class Qualifies>
void Walk(int x, int y, int steps, int chance, Terrain type, Qualifies&& qualifies) {
  for (int i = 0; i < steps; ++i)
    Step(x, y, chance, Bounds{false}, [&](int cx, int cy) {
      if (qualifies(cx, cy)) SetTile(cx, cy, type);
    });
}

bool CanSprinkleFrom(int x, int y) {
  return TileIs(x, y, Terrain::Grass) || TileIs(x, y, Terrain::Ground) || TileIs(x, y, Terrain::Floor_water) ||
         TileIs(x, y, Terrain::Floor_blood);
}

}  // namespace

void Puddle(int x, int y, int steps, int chance, Terrain type) {
  Walk(x, y, steps, chance, type, [](int cx, int cy) { return OnMap(cx, cy) && !BlocksMoveAt(cx, cy) && !IsStaircase(cx, cy); });
}

void Patch(int x, int y, int steps, int chance, Terrain type) {
  Walk(x, y, steps, chance, type, [](int cx, int cy) {
    return TileIs(cx, cy, Terrain::Wall) || TileIs(cx, cy, Terrain::WallGround) || TileIs(cx, cy, Terrain::Rock) ||
           TileIs(cx, cy, Terrain::Land);
  });
}

void StairCluster(int x, int y, int steps, Terrain type, int chance, bool allowStairs) {
  const int startX = x, startY = y;
  const int stairChance = std::max(1, 10 - Hero.Luck / 3);
  bool stairsPlaced = false;
  // A staircase already laid is not painted over, or the dungeon would lose its way down.
  const auto qualifies = [](int cx, int cy) {
    return !(LevelMap.At(cx, cy).Flags & kFlagStructure) && !BlocksMoveAt(cx, cy) && !TileIs(cx, cy, Terrain::PrisonDown);
  };
  for (int i = 0; i < steps; ++i)
    Step(x, y, chance, Bounds{true}, [&](int cx, int cy) {
      if (!qualifies(cx, cy)) return;
      SetTile(cx, cy, type);
      if (!allowStairs || stairsPlaced || (Random(10) + 1) % stairChance != 0) return;
      SetTile(cx, cy, Terrain::PrisonDown);
      LevelMap.At(cx, cy).Link2 = Random(kDeepestDungeon - 2) + 3;  // the dungeon below has 3 levels or more
      stairsPlaced = true;
    });
  if (allowStairs && !stairsPlaced) SetTile(startX, startY, Terrain::PrisonDown);
}

void Sprinkle(int x, int y, int maxSteps, int countStart, int countEnd, Terrain type, bool randomStart, int chance) {
  // A map with no grass or wet floor at all would never yield a start; after this many
  // draws the walker is not started.
  constexpr int kStartDraws = 20000;
  const int walkers = countStart + Random(countEnd - countStart);
  for (int i = 0; i < walkers; ++i) {
    if (!randomStart) {
      StairCluster(x, y, maxSteps, type, chance, false);
      continue;
    }
    for (int draw = 0; draw < kStartDraws; ++draw) {
      const int sx = Random(kMapWidth) + 1, sy = Random(kMapHeight) + 1;
      if (!CanSprinkleFrom(sx, sy)) continue;
      StairCluster(sx, sy, Random(maxSteps) + 1, type, chance, false);
      break;
    }
  }
}
