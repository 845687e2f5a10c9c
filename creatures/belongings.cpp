/*
 * Puts an item on the map near a cell. DropNear gathers the free neighbours in a fixed order and
 * draws one of them at random. PutItem writes the item and its count there and tells the hero when
 * it lands under him.
 */
#include "creatures/belongings.h"

#include <array>

#include "catalogue/items.h"
#include "console/cp1251.h"
#include "ui/messages.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// The bounds 2 to width - 1 and 2 to height - 1 keep items off the map's outer ring.
bool FreeForItem(int x, int y) {
  return x >= 2 && x <= kMapWidth - 1 && y >= 2 && y <= kMapHeight - 1 && LevelMap.At(x, y).Item == 0 &&
         !BlocksMoveAt(x, y);
}

void PutItem(int x, int y, std::int32_t number, std::int32_t count) {
  LevelMap.At(x, y).Item = number;
  LevelMap.At(x, y).ItemCount = count;
  if (x == Hero.X && y == Hero.Y) AddMessage("Что-то звякнуло у вас под ногами..."_cp, MessageKind::Plain);
}

}  // namespace

void DropNear(int x, int y, std::int32_t number, std::int32_t count) {
  static constexpr int kOrder[8][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  std::array<int, 8> free{};
  int candidates = 0;
  for (int i = 0; i < 8; ++i)
    if (FreeForItem(x + kOrder[i][0], y + kOrder[i][1])) free[static_cast<std::size_t>(candidates++)] = i;
  if (candidates == 0) {
    if (OnMap(x, y) && LevelMap.At(x, y).Item == 0) PutItem(x, y, number, count);
    return;
  }
  // Random(candidates) indexes only the filled entries; with three free neighbours it picks from
  // free[0] to free[2].
  const int chosen = free[static_cast<std::size_t>(Random(candidates))];
  PutItem(x + kOrder[chosen][0], y + kOrder[chosen][1], number, count);
}
