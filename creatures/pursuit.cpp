// Chasing a remembered cell: a flood of step counts from the target, bounded so that a
// monster gives up on a target far away, and one step down the counts.
#include <array>
#include <cstdint>

#include "catalogue/monsters.h"
#include "creatures/monster_moves.h"
#include "creatures/monster_turns.h"
#include "world/map.h"
#include "world/position.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// Step counts from a target, each stamped with the flood that wrote it, so that a new flood
// needs no clearing of the whole level.
class Flood {
 public:
  // Breadth first from the target: the target counts 1, and no cell more than kSearchDepth
  // steps from it gets a count. The stopper's cell (the monster's own) gets its count but
  // passes none on. Doors count as the monster with those attributes finds them.
  void Run(MapPos target, MapPos stopper, std::int32_t attrz) {
    NewNumber();
    target_ = target;
    attrz_ = attrz;
    changes_ = LookChanges();
    sweep_ = CurrentSweep();
    if (!OnMap(target.x, target.y)) return;
    std::array<std::int32_t, kMapWidth * kMapHeight> queue;
    int head = 0, tail = 0;
    Set(target.x, target.y, 1);
    queue[tail++] = PackPos(target.x, target.y);
    while (head < tail) {
      const int x = PackedX(queue[head]), y = PackedY(queue[head]);
      ++head;
      const int d = Distance(x, y);
      if ((x == stopper.x && y == stopper.y) || d > kSearchDepth) continue;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if ((dx == 0 && dy == 0) || !OnMap(nx, ny) || Distance(nx, ny) != 0) continue;
          if (!Enters(nx, ny, attrz)) continue;
          Set(nx, ny, d + 1);
          queue[tail++] = PackPos(nx, ny);
        }
    }
  }
  int Distance(int x, int y) const {
    const StampedDistance& cell = distances_[x - 1][y - 1];
    return cell.flood == number_ ? cell.distance : 0;
  }
  // A flood without a stopper made in this sweep for the same target and doors, with the map
  // unchanged since.
  bool Serves(MapPos target, std::int32_t attrz) const {
    return sweep_ != 0 && sweep_ == CurrentSweep() && target_.x == target.x && target_.y == target.y &&
           attrz_ == attrz && changes_ == LookChanges();
  }

 private:
  struct StampedDistance {
    std::uint32_t flood;
    int distance;
  };
  void NewNumber() {
    if (++number_ != 0) return;
    for (auto& column : distances_) column.fill({});
    number_ = 1;
  }
  void Set(int x, int y, int distance) { distances_[x - 1][y - 1] = {number_, distance}; }
  // Cells the flood passes on: open ground, doors this monster may open, and windows, whole
  // or broken (a monster may climb one, or shoot through it).
  static bool Enters(int x, int y, std::int32_t attrz) {
    if (TileIs(x, y, Terrain::Window) || TileIs(x, y, Terrain::Window_crashed)) return true;
    if (TileIs(x, y, Terrain::Door)) return DoorOpensFor(x, y, attrz);
    return !BlocksMoveAt(x, y);
  }

  std::array<std::array<StampedDistance, kMapHeight>, kMapWidth> distances_{};
  std::uint32_t number_ = 0;
  MapPos target_{};
  std::int32_t attrz_ = 0;
  std::uint64_t changes_ = 0, sweep_ = 0;
};

// The monster's own flood, and floods shared in a sweep by the monsters that chase one
// target. Sharing gives each the step its own flood would: the monster's cell stops its own
// flood only beyond its count, and its best neighbour lies nearer the target than that.
Flood ownFlood;
std::array<Flood, 4> sharedFloods;
std::size_t nextShared = 0;
const Flood* lastFlood = &ownFlood;

const Flood& FloodFor(MapPos target, MapPos monster, std::int32_t attrz) {
  const bool onTarget = target.x == monster.x && target.y == monster.y;
  if (CurrentSweep() == 0 || onTarget) {
    ownFlood.Run(target, monster, attrz);
    return *(lastFlood = &ownFlood);
  }
  for (const Flood& flood : sharedFloods)
    if (flood.Serves(target, attrz)) return *(lastFlood = &flood);
  Flood& flood = sharedFloods[nextShared++ % sharedFloods.size()];
  flood.Run(target, {0, 0}, attrz);
  return *(lastFlood = &flood);
}

// Ties go to the first of these; a later neighbour wins only when strictly nearer.
constexpr std::array<Step, 8> kChaseOrder = {{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}};

}  // namespace

int PathDistance(int x, int y) { return OnMap(x, y) ? lastFlood->Distance(x, y) : 0; }

void RememberHero(int x, int y) {
  LevelMap.At(x, y).Monster.Target = PackPos(Hero.X, Hero.Y);
  ChaseTarget(x, y);
}

void ChaseTarget(int x, int y) {
  TLiveMonster& block = LevelMap.At(x, y).Monster;
  FloodFor({PackedX(block.Target), PackedY(block.Target)}, {x, y}, GetMonster(block.Number).Attrz);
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
  if (x > Hero.X && !BlocksSightAt(x + 1, y))
    dx = 1;
  else if (x < Hero.X && !BlocksSightAt(x - 1, y))
    dx = -1;
  else
    dx = Random(3) - 1;
  if (y > Hero.Y && !BlocksSightAt(x + dx, y + 1))
    dy = 1;
  else if (y < Hero.Y && !BlocksSightAt(x + dx, y - 1))
    dy = -1;
  else
    dy = Random(3) - 1;
  if (!BlocksMoveAt(x + dx, y + dy)) StepMonster(x, y, dx, dy);
}

void RandomStep(int x, int y) {
  const int dx = Random(3) - 1;
  StepMonster(x, y, dx, Random(3) - 1);
}
