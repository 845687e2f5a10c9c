// Chasing a remembered cell: a flood of step counts from the target, bounded so that a
// monster gives up on a target far away, and one step down the counts.
#include <array>
#include <cstdint>

#include "creatures/monster_moves.h"
#include "creatures/monster_turns.h"
#include "catalogue/monsters.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// Distances of the last flood, each stamped with the flood that wrote it, so that a new
// flood needs no clearing of the whole level.
struct StampedDistance {
  std::uint32_t flood;
  int distance;
};
std::array<std::array<StampedDistance, kMapHeight>, kMapWidth> pathDistances{};
std::uint32_t floodNumber = 0;

int Distance(int x, int y) {
  const StampedDistance& cell = pathDistances[x - 1][y - 1];
  return cell.flood == floodNumber ? cell.distance : 0;
}

void SetDistance(int x, int y, int distance) { pathDistances[x - 1][y - 1] = {floodNumber, distance}; }

void NewFlood() {
  if (++floodNumber != 0) return;
  for (auto& column : pathDistances) column.fill({});
  floodNumber = 1;
}

// Cells the flood passes on: open ground, doors this monster may open, and windows, whole
// or broken (a monster may climb one, or shoot through it).
bool FloodEnters(int x, int y, int monsterX, int monsterY) {
  if (TileIs(x, y, Terrain::Window) || TileIs(x, y, Terrain::Window_crashed)) return true;
  if (TileIs(x, y, Terrain::Door)) return MayOpenDoor(x, y, monsterX, monsterY);
  return !BlocksMoveAt(x, y);
}

// Breadth first from the target: the target counts 1, and no cell more than kSearchDepth
// steps from it gets a count. The monster's own cell gets its count but passes none on.
void FloodFromTarget(int tx, int ty, int monsterX, int monsterY) {
  NewFlood();
  if (!OnMap(tx, ty)) return;
  std::array<std::int32_t, kMapWidth * kMapHeight> queue;
  int head = 0, tail = 0;
  SetDistance(tx, ty, 1);
  queue[tail++] = PackPos(tx, ty);
  while (head < tail) {
    const int x = PackedX(queue[head]), y = PackedY(queue[head]);
    ++head;
    const int d = Distance(x, y);
    if ((x == monsterX && y == monsterY) || d > kSearchDepth) continue;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if ((dx == 0 && dy == 0) || !OnMap(nx, ny) || Distance(nx, ny) != 0) continue;
        if (!FloodEnters(nx, ny, monsterX, monsterY)) continue;
        SetDistance(nx, ny, d + 1);
        queue[tail++] = PackPos(nx, ny);
      }
  }
}

// Ties go to the first of these; a later neighbour wins only when strictly nearer.
constexpr std::array<Step, 8> kChaseOrder = {
    {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};

}  // namespace

int PathDistance(int x, int y) { return OnMap(x, y) ? Distance(x, y) : 0; }

void RememberHero(int x, int y) {
  LevelMap.At(x, y).Monster.Target = PackPos(Hero.X, Hero.Y);
  ChaseTarget(x, y);
}

void ChaseTarget(int x, int y) {
  TLiveMonster& block = LevelMap.At(x, y).Monster;
  FloodFromTarget(PackedX(block.Target), PackedY(block.Target), x, y);
  Step best{};
  int bestDistance = 0;
  for (const Step s : kChaseOrder) {
    const int d = PathDistance(x + s.dx, y + s.dy);
    if (d > 0 && (bestDistance == 0 || d < bestDistance)) {
      best = s;
      bestDistance = d;
    }
  }
  if (bestDistance == 0) {
    block.Target = 0;
    return;
  }
  StepMonster(x, y, best.dx, best.dy);
  const int nx = x + best.dx, ny = y + best.dy;
  if (OnMap(nx, ny) && LevelMap.At(nx, ny).Monster.Target == PackPos(nx, ny)) LevelMap.At(nx, ny).Monster.Target = 0;
}

void FleeFromHero(int x, int y) {
  int dx = 0, dy = 0;
  if (x > Hero.X && !BlocksSightAt(x + 1, y)) dx = 1;
  else if (x < Hero.X && !BlocksSightAt(x - 1, y)) dx = -1;
  else dx = Random(3) - 1;
  if (y > Hero.Y && !BlocksSightAt(x + dx, y + 1)) dy = 1;
  else if (y < Hero.Y && !BlocksSightAt(x + dx, y - 1)) dy = -1;
  else dy = Random(3) - 1;
  if (!BlocksMoveAt(x + dx, y + dy)) StepMonster(x, y, dx, dy);
}

void RandomStep(int x, int y) {
  const int dx = Random(3) - 1;
  StepMonster(x, y, dx, Random(3) - 1);
}
