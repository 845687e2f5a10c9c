// The furnishing steps every dungeon builder shares: open cells, scattered items, monsters,
// the two staircases and traps. Item numbers come from levelgen/item_draws.h.
#pragma once

#include <optional>
#include <vector>

#include "world/map.h"
#include "world/position.h"
#include "world/random.h"
#include "world/records.h"

bool IsStaircase(int x, int y);

// A uniformly random cell that does not block movement and passes accept; none when no cell
// of the map does. Drawing until a cell fits has no end on a full map, so after a while the
// fitting cells are listed and one is chosen among them, with the same even odds.
template <class Accept>
std::optional<MapPos> RandomOpenCellWhere(Accept&& accept) {
  constexpr int kDraws = 2000;
  const auto fits = [&](int x, int y) { return !BlocksMoveAt(x, y) && accept(x, y); };
  for (int i = 0; i < kDraws; ++i) {
    const int x = Random(kMapWidth) + 1, y = Random(kMapHeight) + 1;
    if (fits(x, y)) return MapPos{x, y};
  }
  std::vector<MapPos> cells;
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y)
      if (fits(x, y)) cells.push_back({x, y});
  if (cells.empty()) return std::nullopt;
  return cells[static_cast<std::size_t>(Random(static_cast<int>(cells.size())))];
}

std::optional<MapPos> RandomOpenCell();

// minCount + Random(maxCount - minCount + 1) items of lo..hi, stacks of 1..maxStack, each on
// an open cell without monster, item or staircase.
void ScatterItems(int lo, int hi, int minCount, int maxCount, int maxStack);
// The same at points of the segments; an attempt on a taken cell is spent.
void ScatterItemsInSegments(int lo, int hi, int minCount, int maxCount, int maxStack);
// One piece of one item.
inline void ScatterOne(int item) { ScatterItems(item, item, 1, 1, 1); }
inline void ScatterOneInSegments(int item) { ScatterItemsInSegments(item, item, 1, 1, 1); }

void PopulateMonsters(int lo, int hi, int minCount, int maxCount);
void PopulateMonstersInSegments(int lo, int hi, int minCount, int maxCount);

// The up staircase: linked to where the hero stood on the level above, and the hero on it.
void PlaceUpStairs();
void PlaceUpStairsInSegments();
// The down staircase, while the dungeon goes deeper.
void PlaceDownStairs();
void PlaceDownStairsInSegments();
// The down staircase somewhere the hero can walk to from where he stands.
void PlaceDownStairsWithinReach();

void PlaceTraps(int n);
// Water, blood or earth spread from a random open cell off the stairs; returns the start.
std::optional<MapPos> PuddleFromOpenCell(Terrain type, int steps, int chance);
// An examined corpse where a blood puddle began.
void PutCorpse(std::optional<MapPos> at);
