/*
 * Furnishes dungeon levels for the builders that share these steps. It sets monster counts for
 * mine and cave levels and scatters arms, supplies and a rare find. It also buries gems in earth
 * and grows earth and rock from walls. Every choice comes from Random, scaled by the hero's level
 * and depth.
 */
#include "levelgen/builder_steps.h"

#include <cstdlib>
#include <vector>

#include "levelgen/clusters.h"
#include "levelgen/furnishing.h"
#include "levelgen/item_draws.h"
#include "levelgen/layout.h"

namespace {

int ArmsDraw() {
  // Random(10) % 4 is 0 for draws 0, 4 and 8 and 1 for draws 1, 5 and 9. Melee and ranged weapons
  // each get three draws in ten, and wearables get four.
  switch (Random(10) % 4) {
    case 0: return MeleeWeaponDraw();
    case 1: return RangedWeaponDraw();
    default: return WearableDraw();
  }
}

void ScatterPiece(int item, bool inSegments) {
  if (inSegments) ScatterOneInSegments(item);
  else ScatterOne(item);
}

void ScatterMineSupply(int draw) {
  if (draw >= 5 && draw <= 7) {
    // Draws 5-7 pass |18 - level| + 2 as the fourth argument (level 10 gives 10). Draws 0-4 place
    // one medicine, food or nano item.
    ScatterItems(kFirstJunk, kLastJunk, 2, std::abs(18 - Hero.Level) + 2, 1);
  } else if (draw >= 8) {
    ScatterItems(kArrows, kArrows, 1, 1, Hero.Depth * 5);
  } else {
    ScatterOne(draw <= 1 ? MedicineDraw() : draw == 2 ? FoodDraw() : PickNanoItem());
  }
}

void RoughenMineWall(int x, int y, int r) {
  // For r from 0 to 9: r 2 and 4 grow earth, r 6 grows rock, and the rest leave the wall as it is.
  if (r + 1 == 3 || r + 1 == 5) Patch(x, y, 20, 2, Terrain::Land);
  else if (r + 1 == 7) Patch(x, y, 10, 3, Terrain::Rock);
}

void RoughenCaveWall(int x, int y, int r) {
  // (r + 1) % 3 is 0 for r 2, 5 and 8, giving earth, and 2 for r 1, 4 and 7, giving rock: three
  // chances in ten for each.
  const int k = (r + 1) % 3;
  if (k == 0) Patch(x, y, 16, 2, Terrain::Land);
  else if (k == 2) Patch(x, y, 14, 3, Terrain::Rock);
}

}  // namespace

MonsterCounts MineMonsters() {
  const int depth = Hero.Depth;
  // Example: depth 3 at level 7 gives 3, 3 + 2 + 8 = 13, 3, and a maximum of 6 to 8.
  return {depth, depth + (Hero.Level - 1) / 3 + 8, depth, Random(depth) + 2 * depth};
}

MonsterCounts CaveMonsters() {
  const int depth = Hero.Depth;
  const int minCount = depth + Random(depth);
  const int maxCount = 2 * depth + Random(depth) + Random(10);
  return {depth, depth + (Hero.Level - 1) / 3 + 8, minCount, maxCount};
}

void ScatterArms(bool inSegments) {
  for (int i = ItemDrawCount(); i > 0; --i) ScatterPiece(ArmsDraw(), inSegments);
}

int SupplyWithoutJunk(int draw) {
  if (draw <= 1) return MedicineDraw();
  if (draw == 2) return FoodDraw();
  if (draw <= 7) return PickNanoItem();
  return 0;
}

int ArrowStack() { return Random(Hero.Depth * 5) + 1; }

void ScatterSupplies(bool withJunk) {
  for (int i = 3 * ItemDrawCount(); i > 0; --i) {
    const int draw = Random(10);
    if (withJunk) {
      ScatterMineSupply(draw);
      continue;
    }
    const int item = SupplyWithoutJunk(draw);
    if (item != 0) ScatterOne(item);
    else ScatterItems(kArrows, kArrows, 1, 1, Hero.Depth * 5);
  }
}

void PlaceRareFind(bool inSegments) {
  if (const auto item = RareFindDraw()) ScatterPiece(*item, inSegments);
}

void BuryGems(int first, int second) {
  std::vector<MapPos> earth;
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y)
      if (TileIs(x, y, Terrain::Land) || TileIs(x, y, Terrain::WallGround)) earth.push_back({x, y});
  for (const int batch : {first, second})
    for (int i = 0; i < batch && !earth.empty(); ++i) {
      // Each chosen cell leaves the pool, so no cell gets two gems, and a batch stops early once
      // the earth runs out.
      const auto pick = earth.begin() + Random(static_cast<int>(earth.size()));
      LevelMap.At(pick->x, pick->y).Item = BuriedGemDraw();
      LevelMap.At(pick->x, pick->y).ItemCount = 1;
      earth.erase(pick);
    }
}

void RoughenWalls(Terrain border, bool cave) {
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) {
      // The draw is taken for every cell before the test, so each pass uses the same number of
      // draws on any map.
      const int r = Random(10);
      if (!TileIs(x, y, Terrain::Wall) || CountOrthogonal(x, y, border) == 0) continue;
      if (cave) RoughenCaveWall(x, y, r);
      else RoughenMineWall(x, y, r);
    }
}
