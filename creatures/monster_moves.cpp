#include "creatures/monster_moves.h"

#include <array>
#include <string>

#include "catalogue/monsters.h"
#include "creatures/monster_turns.h"
#include "creatures/senses.h"
#include "console/cp1251.h"
#include "ui/messages.h"
#include "world/item_names.h"
#include "world/live_monsters.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// The order in which a gradient looks round: the four sides, then the corners.
constexpr std::array<Step, 8> kGradientOrder = {
    {{0, -1}, {-1, 0}, {0, 1}, {1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};

bool IsHero(int x, int y) { return x == Hero.X && y == Hero.Y; }

// A monster out of the hero's sight keeps chasing what it remembered after bumping into
// something; one he watches gives up.
void Forget(int x, int y) {
  if (LevelMap.At(x, y).SeenNow != 0) LevelMap.At(x, y).Monster.Target = 0;
}

void ClearTargetOnArrival(int x, int y) {
  TLiveMonster& block = LevelMap.At(x, y).Monster;
  if (block.Target == PackPos(x, y)) block.Target = 0;
}

bool CanLandAfterWindow(int x, int y) { return OnMap(x, y) && !BlocksMoveAt(x, y) && !CreatureAt(x, y) && !IsHero(x, y); }

void PickUp(int x, int y, const TMonster& row) {
  TMapCell& cell = LevelMap.At(x, y);
  if (cell.Item == 0 || cell.ItemCount == 0 || cell.Monster.Weapon != 0 || !HasAttr(row.Attrz, kAttrPicksUp)) return;
  if (cell.SeenNow != 0)
    AddMessage(std::string(row.Name) + std::string(" поднимает "_cp) + ItemName(cell.Item), MessageKind::Plain, true);
  cell.Monster.Weapon = cell.Item;
  cell.Monster.Ammo = cell.ItemCount;
  cell.Item = cell.ItemCount = 0;
}

using Field = std::int32_t TMapCell::*;

// The neighbour a gradient turns to: the north one whenever it can be entered, then any
// strictly better one. A door is opened only when it is the best candidate so far.
Step Gradient(int x, int y, int strength, bool canOpenDoors, Field field, bool follow, std::int32_t& best) {
  Step chosen{};
  bool first = true;
  for (const Step s : kGradientOrder) {
    const int nx = x + s.dx, ny = y + s.dy;
    if (!OnMap(nx, ny)) {
      first = false;
      continue;
    }
    const std::int32_t v = LevelMap.At(nx, ny).*field;
    const bool better = first || (follow ? v > best : v < best);
    first = false;
    if (better && PassableFor(nx, ny, strength, canOpenDoors)) {
      best = v;
      chosen = s;
    }
  }
  return chosen;
}

Step GradientFrom(int x, int y, int strength, bool canOpenDoors, Field field, bool follow) {
  if (!OnMap(x, y)) return {};
  std::int32_t best = LevelMap.At(x, y).*field;
  return Gradient(x, y, strength, canOpenDoors, field, follow, best);
}

// Marks of the points a noise trace has entered, by trace: a new trace needs no clearing.
std::array<std::array<std::uint32_t, kMapHeight>, kMapWidth> traceVisits{};
std::uint32_t traceNumber = 0;

}  // namespace

void StepMonster(int x, int y, int dx, int dy) {
  int nx = x + dx, ny = y + dy;
  if (nx < 2 || nx > kMapWidth - 1 || ny < 2 || ny > kMapHeight - 1) return;
  if (IsHero(nx, ny) || CreatureAt(nx, ny)) {
    Forget(x, y);
    return;
  }
  const TMonster row = GetMonster(LevelMap.At(x, y).Monster.Number);
  if (TileIs(nx, ny, Terrain::Window_crashed) && HasAttr(row.Attrz, kAttrClimbsWindows)) {
    if (!CanLandAfterWindow(x + 2 * dx, y + 2 * dy)) {
      Forget(x, y);
      return;
    }
    dx *= 2;
    dy *= 2;
  } else if (BlocksMoveAt(nx, ny)) {
    Forget(x, y);
    return;
  } else if (TileIs(nx, ny, Terrain::Door)) {
    if (MayOpenDoor(nx, ny, x, y)) SetTile(nx, ny, Terrain::Door_open);
    else Forget(x, y);
    return;
  }
  MoveMonster(x, y, dx, dy);
  ClearTargetOnArrival(x, y);
}

void MoveMonster(int& x, int& y, int dx, int dy) {
  TMapCell& from = LevelMap.At(x, y);
  TMapCell& to = LevelMap.At(x + dx, y + dy);
  const TMonster row = GetMonster(from.Monster.Number);
  to.Monster = from.Monster;
  NoteCreatureAt(x + dx, y + dy);
  if (to.Scent <= row.ZapahStrength) {
    to.Scent = row.ZapahStrength;
    to.ScentSource = row.Montype;
    NoteScentAt(x + dx, y + dy);
  }
  from.Monster = TLiveMonster{};
  to.Monster.Acted = 1;
  NoteActedAt(x + dx, y + dy);
  x += dx;
  y += dy;
  PickUp(x, y, row);
}

bool MayOpenDoor(int doorX, int doorY, int monsterX, int monsterY) {
  return DoorOpensFor(doorX, doorY, GetMonster(LevelMap.At(monsterX, monsterY).Monster.Number).Attrz);
}

bool DoorOpensFor(int doorX, int doorY, std::int32_t attrz) {
  const TMapCell& door = LevelMap.At(doorX, doorY);
  if (door.Link1 != 0 || door.DoorCode != 0) return false;
  if (door.Flags & kFlagAutomaticDoor) return HasAttr(attrz, kAttrPassesAutoDoors);
  return HasAttr(attrz, kAttrOpensDoors);
}

bool PassableFor(int x, int y, int strength, bool canOpenDoors) {
  const bool closedDoor = TileIs(x, y, Terrain::Door);
  if (!closedDoor) return !BlocksMoveAt(x, y);
  if (!canOpenDoors) return false;
  SetTile(x, y, Terrain::Door_open);
  // A strong beast tears the door off its hinges: the hero cannot shut it again.
  if (Random(255) / 2 <= strength) LevelMap.At(x, y).Flags |= kFlagDoorStuckOpen;
  return true;
}

Step FollowScent(int x, int y, int strength, bool canOpenDoors) {
  return GradientFrom(x, y, strength, canOpenDoors, &TMapCell::Scent, true);
}

Step AvoidScent(int x, int y, int strength, bool canOpenDoors) {
  return GradientFrom(x, y, strength, canOpenDoors, &TMapCell::Scent, false);
}

Step AvoidNoise(int x, int y, int strength, bool canOpenDoors) {
  return GradientFrom(x, y, strength, canOpenDoors, &TMapCell::Noise, false);
}

bool IsNoisePeak(int x, int y) {
  const std::int32_t here = LevelMap.At(x, y).Noise;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      if (!OnMap(x + dx, y + dy)) continue;
      const TMapCell& cell = LevelMap.At(x + dx, y + dy);
      if (cell.NoiseSource == -1 && cell.Noise > here) return false;
    }
  return true;
}

// A louder cell beside a point may be a wall the walk cannot enter; then the walk could go
// back and forth for ever. It stops before entering a point it has already been on, so it
// ends where it stood: the loudest place it could reach.
void TraceNoise(int& x, int& y, int strength, bool canOpenDoors) {
  if (!OnMap(x, y)) return;
  if (++traceNumber == 0) {
    for (auto& column : traceVisits) column.fill(0);
    traceNumber = 1;
  }
  std::int32_t best = LevelMap.At(x, y).Noise;
  Step direction{};
  traceVisits[x - 1][y - 1] = traceNumber;
  for (int moves = 0; moves < kTraceNoiseBound; ++moves) {
    const Step turn = Gradient(x, y, strength, canOpenDoors, &TMapCell::Noise, true, best);
    if (turn != Step{}) direction = turn;
    if (direction == Step{}) return;
    const int nx = x + direction.dx, ny = y + direction.dy;
    if (!OnMap(nx, ny) || traceVisits[nx - 1][ny - 1] == traceNumber) return;
    x = nx;
    y = ny;
    traceVisits[x - 1][y - 1] = traceNumber;
    if (IsNoisePeak(x, y)) return;
  }
}
