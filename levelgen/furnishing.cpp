/*
 * Furnishes a laid-out dungeon level with items, monsters, the two staircases, traps and puddles.
 * Each step comes in a map-wide form, drawing open cells through RandomOpenCellWhere, and usually
 * a segment form, drawing from PointInSegments and doing nothing while SegmentList is empty.
 * Placing the up staircase moves the hero onto it and renames his location. Reach-based placement
 * measures from wherever the hero stands when called. All steps write LevelMap directly.
 */
#include "levelgen/furnishing.h"

#include <string>

#include "levelgen/clusters.h"
#include "levelgen/monster_placing.h"
#include "levelgen/reach.h"
#include "levelgen/segments.h"

namespace {

// Trap kinds run 1..7; the trapdoor is the last, and it is left out of the draw when no level lies
// below.
constexpr int kTrapdoor = 7;
// Draws of a segment point for a monster before that monster stays away; segments are
// mostly empty floor, so this is reached only on a level packed full.
constexpr int kSegmentDraws = 2000;

// Both bounds are inclusive: CountOf(2, 5) gives 2..5.
int CountOf(int minCount, int maxCount) { return minCount + Random(maxCount - minCount + 1); }
int From(int lo, int hi) { return lo + Random(hi - lo + 1); }

bool Free(int x, int y) { return !CreatureAt(x, y) && LevelMap.At(x, y).Item == 0 && !IsStaircase(x, y); }
// Where a staircase may go: the hero must be able to stand there and see it for what it is.
bool StairSite(int x, int y) { return Free(x, y) && LevelMap.At(x, y).Object == 0; }

void PutItem(MapPos at, int item, int count) {
  LevelMap.At(at.x, at.y).Item = item;
  LevelMap.At(at.x, at.y).ItemCount = count;
}

void ClearForStairs(MapPos at) {
  TMapCell& cell = LevelMap.At(at.x, at.y);
  cell.Object = 0;
  cell.ObjectColor = 0;
  cell.Item = 0;
  cell.ItemCount = 0;
}

std::string PrisonName(int depth) { return "prison" + std::to_string(depth); }

void MakeUpStairs(MapPos at) {
  SetTile(at.x, at.y, Terrain::PrisonUp);
  // The link must read the hero's old position before the hero is moved. At depth 1, the surface
  // location is saved before Location becomes, for depth 3, "prison3".
  LevelMap.At(at.x, at.y).Link1 = PackPos(Hero.X, Hero.Y);
  Hero.X = at.x;
  Hero.Y = at.y;
  if (Hero.Depth == 1) Hero.ExpeditionSurface.Assign(Hero.Location.View());
  Hero.Location.Assign(PrisonName(Hero.Depth));
}

bool DungeonGoesDeeper() { return Hero.Depth < Hero.DungeonLevels; }

}  // namespace

bool IsStaircase(int x, int y) { return TileIs(x, y, Terrain::PrisonUp) || TileIs(x, y, Terrain::PrisonDown); }

std::optional<MapPos> RandomOpenCell() {
  return RandomOpenCellWhere([](int, int) { return true; });
}

void ScatterItems(int lo, int hi, int minCount, int maxCount, int maxStack) {
  for (int i = CountOf(minCount, maxCount); i > 0; --i) {
    const auto at = RandomOpenCellWhere(Free);
    // Once no free cell is left, the remaining items are dropped rather than retried.
    if (!at) return;
    PutItem(*at, From(lo, hi), Random(maxStack) + 1);
  }
}

void ScatterItemsInSegments(int lo, int hi, int minCount, int maxCount, int maxStack) {
  if (SegmentList.empty()) return;
  for (int i = CountOf(minCount, maxCount); i > 0; --i) {
    const MapPos at = PointInSegments();
    const TMapCell& cell = LevelMap.At(at.x, at.y);
    if (cell.Item != 0 || cell.Object != 0 || IsStaircase(at.x, at.y)) continue;
    PutItem(at, From(lo, hi), Random(maxStack) + 1);
  }
}

void PopulateMonsters(int lo, int hi, int minCount, int maxCount) {
  for (int i = CountOf(minCount, maxCount); i > 0; --i) {
    const int number = From(lo, hi);
    const auto at = RandomOpenCellWhere([](int x, int y) { return !CreatureAt(x, y) && !IsStaircase(x, y); });
    if (!at) return;
    PlaceArmedMonster(number, at->x, at->y);
  }
}

void PopulateMonstersInSegments(int lo, int hi, int minCount, int maxCount) {
  if (SegmentList.empty()) return;
  // The first level of a prison is spared its weakest creatures.
  const int shift = Hero.Depth == 1 ? 3 : 0;
  for (int i = CountOf(minCount, maxCount); i > 0; --i) {
    // At depth 1, lo 1 and hi 5 become 4..8.
    const int number = From(lo + shift, hi + shift);
    // When every draw hits a creature or a staircase, this monster is skipped and the next is
    // drawn.
    for (int draw = 0; draw < kSegmentDraws; ++draw) {
      const MapPos at = PointInSegments();
      if (CreatureAt(at.x, at.y) || IsStaircase(at.x, at.y)) continue;
      PlaceArmedMonster(number, at.x, at.y);
      break;
    }
  }
}

void PlaceUpStairs() {
  if (const auto at = RandomOpenCellWhere(StairSite)) MakeUpStairs(*at);
}

void PlaceUpStairsInSegments() {
  if (SegmentList.empty()) return;
  const MapPos at = PointInSegments();
  // The segment point is used as drawn, with any object or item on it wiped.
  ClearForStairs(at);
  MakeUpStairs(at);
}

void PlaceDownStairs() {
  if (!DungeonGoesDeeper()) return;
  if (const auto at = RandomOpenCellWhere(StairSite)) SetTile(at->x, at->y, Terrain::PrisonDown);
}

void PlaceDownStairsInSegments() {
  if (!DungeonGoesDeeper() || SegmentList.empty()) return;
  // The up staircase may already stand there; one staircase never replaces the other.
  for (int draw = 0; draw < kSegmentDraws; ++draw) {
    const MapPos at = PointInSegments();
    if (IsStaircase(at.x, at.y)) continue;
    ClearForStairs(at);
    SetTile(at.x, at.y, Terrain::PrisonDown);
    // If all draws land on staircases, the level gets no down staircase.
    return;
  }
}

void PlaceDownStairsWithinReach() {
  if (!DungeonGoesDeeper()) return;
  // After PlaceUpStairs, the hero stands on the up staircase, so reach is measured from there.
  const ReachMap reach({Hero.X, Hero.Y});
  const auto at = RandomOpenCellWhere([&](int x, int y) { return StairSite(x, y) && reach.Reaches(x, y); });
  if (at) SetTile(at->x, at->y, Terrain::PrisonDown);
}

void PlaceTraps(int n) {
  // A request of 30 becomes 15 at depths 9..20 and 10 from depth 21.
  if (Hero.Depth > 20) n /= 3;
  else if (Hero.Depth > 8) n /= 2;
  std::vector<MapPos> cells;
  // A trap under a staircase would spring on everyone who arrives by it.
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y)
      if (!BlocksMoveAt(x, y) && LevelMap.At(x, y).Object == 0 && !IsStaircase(x, y)) cells.push_back({x, y});
  const int a = Random(n / 3);
  // A trapdoor only where a level lies below to fall into.
  const int kinds = DungeonGoesDeeper() ? kTrapdoor : kTrapdoor - 1;
  // With n 15, a is 0..4, giving 12..16 traps, or fewer if the cells run out. Each picked cell is
  // erased, so no cell gets two traps.
  for (int i = n - a + 1; i > 0 && !cells.empty(); --i) {
    const auto pick = cells.begin() + Random(static_cast<int>(cells.size()));
    TMapCell& cell = LevelMap.At(pick->x, pick->y);
    cell.TrapKind = Random(kinds) + 1;
    // Strength is 0..Depth*5-1.
    cell.TrapStrength = Random(Hero.Depth * 5);
    cells.erase(pick);
  }
}

std::optional<MapPos> PuddleFromOpenCell(Terrain type, int steps, int chance) {
  const auto at = RandomOpenCellWhere([](int x, int y) { return !IsStaircase(x, y); });
  if (at) Puddle(at->x, at->y, steps, chance, type);
  // The start is returned so PutCorpse can mark it.
  return at;
}

void PutCorpse(std::optional<MapPos> at) {
  if (at) SetObject(at->x, at->y, Terrain::Corpse_examined);
}
