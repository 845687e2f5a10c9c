// The mine and the cave, the labyrinth and the shuttle: layouts of their own, furnished by
// the shared steps.
#include <cmath>

#include "levelgen/builder_steps.h"
#include "levelgen/builders.h"
#include "levelgen/furnishing.h"
#include "levelgen/item_draws.h"
#include "levelgen/laboratory.h"
#include "levelgen/layout.h"
#include "levelgen/maze.h"
#include "levelgen/reach.h"

namespace {

void SpreadWater(int tries, bool (*succeeds)()) {
  for (int i = 0; i < tries; ++i)
    if (succeeds()) PuddleFromOpenCell(Terrain::Floor_water, 10, 2);
}

void SpreadBlood(int tries, bool (*succeeds)()) {
  for (int i = 0; i < tries; ++i) {
    if (!succeeds()) continue;
    const auto start = PuddleFromOpenCell(Terrain::Floor_blood, 10, 2);
    if (Random(10) % 3 == 0) PutCorpse(start);
  }
}

void SpreadEarth(int tries) {
  for (int i = 0; i < tries; ++i)
    if ((Random(30) + 1) % 2 == 0) PuddleFromOpenCell(Terrain::Floor_ground, 10, 2);
}

void LeaveLitter() {
  for (int i = Random(10); i > 0; --i) {
    const auto at = RandomOpenCell();
    if (!at || !TileIs(at->x, at->y, Terrain::Floor) || LevelMap.At(at->x, at->y).Item != 0) continue;
    // A heap in a corridor or a doorway would wall off everything behind it.
    if (!KeepsWayAround(at->x, at->y)) continue;
    SetObject(at->x, at->y, Random(10) % 2 == 1 ? Terrain::Litter_land : Terrain::Litter);
  }
}

void LeaveBones() {
  for (int i = Random(40); i > 0; --i) {
    const auto at = RandomOpenCellWhere([](int x, int y) { return !CreatureAt(x, y) && LevelMap.At(x, y).Item == 0; });
    if (!at) return;
    LevelMap.At(at->x, at->y).Item = DebrisDraw(false);
    LevelMap.At(at->x, at->y).ItemCount = 1;
  }
}

void Populate(const MonsterCounts& c) { PopulateMonsters(c.lo, c.hi, c.minCount, c.maxCount); }

// What the mine and the cave share after their layouts and wall growth.
void FinishMineOrCave(std::string_view name, bool cave) {
  Populate(cave ? CaveMonsters() : MineMonsters());
  ScatterArms(false);
  ScatterSupplies(true);
  if (cave) {
    BuryGems(Hero.Luck / 10 + Hero.Level / 2 + 1, 0);
  } else {
    const int first = Random(Hero.Luck / 5 + Hero.Level / 2 + 5);
    BuryGems(first, Random(20) + Hero.Depth);
    LeaveBones();
  }
  PlaceDownStairs();
  PlaceUpStairs();
  SetGeneratedHeader(name);
  PlaceRareFind(false);
  PlaceTraps(cave ? Random(Hero.Level * 2) : Random(Hero.Depth * 3));
}

void SpreadMinePuddles() {
  SpreadWater(Random(10) + 1, [] { return (Random(100) + 1) % 3 == 0; });
  SpreadBlood(Random(10) + 1, [] { return (Random(30) + 1) % 5 == 0; });
  SpreadEarth(Random(10) + 1);
}

// Puddles in a labyrinth come in runs: each one found makes the next as likely.
void SpreadRuns(Terrain type, int range, bool corpses) {
  // Each round goes on with probability 1/25 at most, so the runs are short.
  while ((Random(range) + 1) % 25 == 0) {
    const auto start = PuddleFromOpenCell(type, 10, 2);
    if (corpses && Random(10) % 3 == 0) PutCorpse(start);
  }
}

}  // namespace

void BuildMine(std::string_view name) {
  MineLayout();
  SpreadMinePuddles();
  RoughenWalls(Terrain::Floor, false);
  LeaveLitter();
  FinishMineOrCave(name, false);
}

void BuildCave(std::string_view name) {
  CaveLayout();
  SpreadMinePuddles();
  RoughenWalls(Terrain::Floor_ground, true);
  LeaveLitter();
  FinishMineOrCave(name, true);
}

void BuildLabyrinth(std::string_view name) {
  BlankLevelMap(Terrain::Nothing);
  SetGeneratedHeader(name);
  BuildMaze();
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = kMapHeight - 1; y <= kMapHeight; ++y) SetTile(x, y, Terrain::Wall);
  for (int x = kMapWidth - 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y) SetTile(x, y, Terrain::Wall);
  PlaceDownStairs();
  PlaceUpStairs();
  SpreadRuns(Terrain::Floor_water, 100, false);
  SpreadRuns(Terrain::Floor_blood, 30, true);
  Populate(CaveMonsters());
  ScatterArms(false);
  ScatterSupplies(false);
  // No segments in a maze: its gems lie on the open floor of the passages.
  ScatterItems(kFirstGem, GemTop(), 0, Hero.Level / 3 + Hero.Luck / 10, 1);
}

void BuildShuttle(std::string_view name) {
  ShuttleLayout(name);
  PlaceUpStairs();
  // The shuttle has no segments; its way down lies where the way in leads.
  PlaceDownStairsWithinReach();
  Populate(CaveMonsters());
  for (int i = ItemDrawCount(); i > 0; --i) {
    switch (Random(10) % 5) {
      case 0: ScatterOne(MeleeWeaponDraw()); break;
      case 1: ScatterOne(RangedWeaponDraw()); break;
      case 3: ScatterOne(WearableDraw()); break;
      default: ScatterOne(JunkDraw()); break;
    }
  }
  PlaceRareFind(false);
}
