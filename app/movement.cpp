/*
 * Carries out the hero's moves on the current level and what a move meets: creatures, doors,
 * traps, hidden cells, windows, statues, chests, fences and heaps. WalkStep either pushes an
 * object or hands the move to Step, which fights, talks, opens a door or moves the hero, then
 * passes a second and checks the trap underfoot. BumpSpecial handles bumping one neighbour cell.
 * All state lives in the shared Hero and LevelMap records, and the door and dig commands read a
 * direction key when more than one door or heap qualifies.
 */
#include "app/movement.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/body.h"
#include "console/command_keys.h"
#include "app/trapdoor.h"
#include "console/console.h"
#include "catalogue/monsters.h"
#include "console/cp1251.h"
#include "items/objects.h"
#include "creatures/attacks.h"
#include "creatures/monster_turns.h"
#include "creatures/senses.h"
#include "creatures/traps.h"
#include "story/locks.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/targeting.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

struct Offset {
  int dx, dy;
};

// Orders in which neighbours are looked at, as the rules name them.
constexpr std::array<Offset, 8> kLeftRightUpDownThenDiagonals = {
    {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}};
constexpr std::array<Offset, 8> kCloseOrder = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}}};
// Row by row from the upper left; OpenChest chooses at random among the free cells found in this
// order.
constexpr std::array<Offset, 8> kChestOrder = {
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};

// The statues' inscriptions, numbered from 1 by the statue's link value.
constexpr std::string_view kInscriptions[] = {
    "Тем, кто поднял эту долину из пепла, провел по ней дороги и населил ее живыми и мертвыми, - "
    "с благодарностью от странников, что идут по их следам."_cp,
};

// Only the seconds field grows here; NormaliseClock is called after each addition, and Dig passes
// well over a hundred seconds at once.
void PassTime(int seconds) {
  Hero.Second += seconds;
  NormaliseClock();
}

void Refresh() { RefreshView(kWhite); }

void MoveHero(int x, int y) {
  Hero.X = x;
  Hero.Y = y;
}

void OpenChest(int x, int y) {
  std::array<Offset, 8> free{};
  int count = 0;
  // A neighbour is free when it is on the map, passable, holds no object or item and is not the
  // hero's cell.
  for (const Offset& o : kChestOrder) {
    const int nx = x + o.dx, ny = y + o.dy;
    if (!OnMap(nx, ny) || BlocksMoveAt(nx, ny) || LevelMap.At(nx, ny).Object != 0 || LevelMap.At(nx, ny).Item != 0 ||
        (nx == Hero.X && ny == Hero.Y))
      continue;
    free[count++] = o;
  }
  TMapCell& chest = LevelMap.At(x, y);
  // With no free neighbour the chest's object is cleared and its item stays on the chest's cell;
  // BumpSpecial then sets the open chest object on it.
  if (count == 0) {
    NoteLookChange();
    chest.Object = 0;
    return;
  }
  const Offset& to = free[Random(count)];
  TMapCell& target = LevelMap.At(x + to.dx, y + to.dy);
  target.Item = chest.Item;
  target.ItemCount = chest.ItemCount;
  chest.Item = chest.ItemCount = 0;
}

void ReadStatue(int x, int y) {
  ClrScr();
  TextColor(kWhite);
  const std::string title = std::string("Надпись на статуе"_cp) + "\r\n";
  // Centres the title, including its two line-end bytes, in 100 columns: a 20-byte title starts at
  // column 40.
  GotoXY((100 - static_cast<int>(title.size())) / 2, 1);
  ConWrite(title);
  ConNewLine();
  const int number = LevelMap.At(x, y).Link2;
  // A link value of 0 or past the table shows the title alone, still waiting for a key.
  if (number >= 1 && number <= static_cast<int>(std::size(kInscriptions))) ConWrite(kInscriptions[number - 1]);
  ReadKey();
  ClrScr();
  RedrawAll();
  Refresh();
}

void BreakWindow(int x, int y) {
  if (LevelMap.At(x, y).Flags & kFlagUnbreakableWindow) {
    AddMessage("Стекло слишком прочное, чтобы чем-то разбить его"_cp, MessageKind::Plain, true);
    return;
  }
  SetTile(x, y, Terrain::Window_crashed);
  // The hole is drawn at once: the cut below may hold the screen for a key.
  DrawCell(x, y, kWhite);
  AddMessage("Осколки разлетелись вокруг - вы разбили окно"_cp, MessageKind::Plain);
  // Only bare-handed: the hero is cut unless Random(10)+1 is a multiple of 3.
  if (Hero.Equipment[kWeapon] == 0 && (Random(10) + 1) % 3 != 0) {
    // The second message waits for a key after the first, with the sign that it does.
    AddMessage("Кровотечение из раны не прекращается..."_cp, MessageKind::Notice);
    Hero.Bleeding = Random(2) + 1;
  }
}

void CloseDoorsBehind(int tx, int ty) {
  // Called before the hero moves, so these are the cells beside the one he leaves; the cell he
  // steps into is skipped.
  for (const Offset& o : std::array<Offset, 4>{{{0, 1}, {1, 0}, {-1, 0}, {0, -1}}}) {
    const int x = Hero.X + o.dx, y = Hero.Y + o.dy;
    if ((x == tx && y == ty) || !OnMap(x, y)) continue;
    if (TileIs(x, y, Terrain::Door_open) && (LevelMap.At(x, y).Flags & kFlagSelfClosingDoor)) SetVisible(x, y, Terrain::Door);
  }
}

void Push(int dx, int dy, int tx, int ty) {
  // The object moves one cell further in the push direction, and the hero takes its old cell.
  const int bx = Hero.X + 2 * dx, by = Hero.Y + 2 * dy;
  // The cell beyond must be on the map, passable, and free of objects and creatures; otherwise
  // nothing moves and no second passes.
  if (!OnMap(bx, by) || BlocksMoveAt(bx, by) || LevelMap.At(bx, by).Object != 0 || CreatureAt(bx, by)) {
    AddMessage("Не могу двинуть!"_cp, MessageKind::Plain, true);
    return;
  }
  TMapCell& from = LevelMap.At(tx, ty);
  TMapCell& to = LevelMap.At(bx, by);
  NoteLookChange();
  to.Object = from.Object;
  to.ObjectColor = from.ObjectColor;
  from.Object = 0;
  from.ObjectColor = kWhite;
  MoveHero(tx, ty);
  PassTime(1);
  // A push spreads noise 4 above the hero's usual value, where a plain step spreads the value
  // itself.
  SpreadNoise({Hero.X, Hero.Y}, Hero.NoiseValue + 4, -2);
  RefreshView(Hero.DisplayColor);
}

void Step(int dx, int dy, int tx, int ty) {
  if (CreatureAt(tx, ty)) {
    // Monster numbers from kFirstTownsfolk up are talked to; lower ones are attacked.
    if (LevelMap.At(tx, ty).Monster.Number >= kFirstTownsfolk) Talk(dx, dy);
    else HeroMelee(dx, dy);
    return;
  }
  const bool codeLock = LevelMap.At(tx, ty).DoorCode != 0 && TileIs(tx, ty, Terrain::Door);
  const bool dealt = OpenDoor(dx, dy);
  if (codeLock) {
    // The code prompt covered the map: the level is drawn again and a turn goes by.
    RedrawAll();
    BodyTurn();
  }
  if (!dealt) {
    // CloseDoorsBehind and NeighboursStrikeHero run while the hero still stands on the old cell;
    // MoveHero follows them.
    CloseDoorsBehind(tx, ty);
    NeighboursStrikeHero();
    MoveHero(tx, ty);
    SpreadNoise({Hero.X, Hero.Y}, Hero.NoiseValue, -1);
  }
  // A second passes whether the hero moved or only dealt with a door or lock, and a trap is
  // checked under wherever he now stands.
  PassTime(1);
  const TrapOutcome trap = CheckTrapUnderfoot(Hero.X, Hero.Y);
  // A fall ends the step in FinishTrap, without the refresh and the search for traps around.
  if (trap == TrapOutcome::Fell) return FinishTrap(trap);
  RefreshView(Hero.DisplayColor);
  SpotTrapsAround(Hero.X, Hero.Y);
}

// What the hero is told when he walks into solid ground; empty when it is not.
std::string_view BumpRefusal(int x, int y) {
  if (TileIs(x, y, Terrain::Wall)) return "Вы уперлись в стену"_cp;
  if (TileIs(x, y, Terrain::Mountain)) return "Вам не пройти по этим горам"_cp;
  // Water refuses passage with a message only in the location named main.
  if (TileIs(x, y, Terrain::Rock) || (TileIs(x, y, Terrain::Water) && Hero.Location == "main")) return "Здесь невозможно пройти"_cp;
  if (IsHeap(x, y)) return "Здесь куча мусора, вам не пройти"_cp;
  if (TileIs(x, y, Terrain::Land) || TileIs(x, y, Terrain::WallGround)) return "Здесь куча земли, вам не пройти"_cp;
  return {};
}

}  // namespace

// Returns true when the bump was handled here, including a silent stop at a fence, post or open
// chest; false when nothing special stands there or a trap was not disarmed.
bool BumpSpecial(int dx, int dy) {
  const int tx = Hero.X + dx, ty = Hero.Y + dy;
  if (!OnMap(tx, ty)) return false;
  TMapCell& target = LevelMap.At(tx, ty);
  // A hidden cell is revealed as plain floor, with its object cleared.
  if (target.Flags & kFlagHidden) {
    target.Flags &= ~kFlagHidden;
    AddMessage("Найдена секретная дверь!"_cp, MessageKind::Good);
    NoteLookChange();
    target.Object = 0;
    target.ObjectColor = 0;
    target.Ground = FloorGlyph();
    target.GroundColor = kWhite;
    Refresh();
    return true;
  }
  if (TileIs(tx, ty, Terrain::Trap)) {
    // The divisor falls to 0 and below for very keen eyes: such a hero always disarms.
    const int divisor = 5 - Hero.Focus / 3;
    if (divisor > 0 && (Random(20) + 1) % divisor != 0) return false;
    AddMessage("Ловушка обезврежена"_cp, MessageKind::Plain, true);
    SetObject(tx, ty, Terrain::Nothing);
    target.TrapKind = target.TrapStrength = 0;
    return true;
  }
  if (TileIs(tx, ty, Terrain::Window_crashed)) {
    const int bx = Hero.X + 2 * dx, by = Hero.Y + 2 * dy;
    if (OnMap(bx, by) && !BlocksMoveAt(bx, by) && !CreatureAt(bx, by)) {
      MoveHero(bx, by);
      Refresh();
      AddMessage("Вы перелезли через оконную раму"_cp, MessageKind::Plain);
    } else {
      AddMessage("Невозможно перебраться через окно"_cp, MessageKind::Alarm);
    }
    return true;
  }
  if (TileIs(tx, ty, Terrain::Statue)) {
    ReadStatue(tx, ty);
    return true;
  }
  if (TileIs(tx, ty, Terrain::Chest)) {
    OpenChest(tx, ty);
    SetObject(tx, ty, Terrain::Chest_open);
    Refresh();
    AddMessage("Вы открыли сундук"_cp, MessageKind::Plain);
    return true;
  }
  for (Terrain fence : {Terrain::Zabor, Terrain::Fence, Terrain::Zabor_horizontal, Terrain::Fence_horizontal,
                        Terrain::Stolb, Terrain::Stolb_wood})
    if (TileIs(tx, ty, fence)) return true;
  if (TileIs(tx, ty, Terrain::Window)) {
    BreakWindow(tx, ty);
    return true;
  }
  if (TileIs(tx, ty, Terrain::Chest_open)) return true;
  const std::string_view refusal = BumpRefusal(tx, ty);
  if (refusal.empty()) return false;
  AddMessage(refusal, MessageKind::Plain);
  return true;
}

bool CanWade(int x, int y) { return !TileIs(x, y, Terrain::Water) && !TileIs(x, y, Terrain::Boloto); }

void WalkStep(int dx, int dy) {
  if (!CreatureAt(Hero.X + dx, Hero.Y + dy)) ClearConditionLine();
  if (Hero.Concussion > 0) {
    dx = Random(3) - 1;
    dy = Random(3) - 1;
  }
  const int tx = Hero.X + dx, ty = Hero.Y + dy;
  // A target with x outside 2..99 or y outside 2..49 returns at once, before BodyTurn, so it costs
  // no turn.
  if (tx < 2 || tx > 99 || ty < 2 || ty > 49) return;
  if (Hero.Bleeding > 2) SetStain(tx, ty, true);
  // A blocked cell can only be pushed, and water or Boloto is refused without a message; either
  // way BodyTurn still runs.
  if (BlocksMoveAt(tx, ty)) {
    if (IsPushable(tx, ty)) Push(dx, dy, tx, ty);
  } else if (CanWade(tx, ty)) {
    Step(dx, dy, tx, ty);
  }
  BodyTurn();
}

int CountClosableDoors(int x, int y) {
  int count = 0;
  for (const Offset& o : kCloseOrder) count += CanCloseAt(x + o.dx, y + o.dy);
  return count;
}

bool CanCloseAt(int x, int y) {
  return TileIs(x, y, Terrain::Door_open) && LevelMap.At(x, y).Link1 == 0 && LevelMap.At(x, y).DoorCode == 0;
}

void CloseDoor(int dx, int dy) {
  const int x = Hero.X + dx, y = Hero.Y + dy;
  TMapCell& door = LevelMap.At(x, y);
  // A door may be a ground tile or an object; the ground kind is barred by a flag, the object kind
  // by a bit of Link2.
  const bool groundDoor = GroundIs(x, y, Terrain::Door_open);
  if ((groundDoor && (door.Flags & kFlagDoorStuckOpen)) || (!groundDoor && (door.Link2 & 256))) {
    AddMessage("Не могу закрыть дверь"_cp, MessageKind::Alarm);
    return;
  }
  if (groundDoor) SetTile(x, y, Terrain::Door);
  else if (ObjectIs(x, y, Terrain::Door_open)) SetObject(x, y, Terrain::Door);
  RefreshView(Hero.DisplayColor);
}

void CloseDoorCommand() {
  const int doors = CountClosableDoors(Hero.X, Hero.Y);
  if (doors == 1) {
    for (const Offset& o : kCloseOrder)
      if (CanCloseAt(Hero.X + o.dx, Hero.Y + o.dy)) {
        CloseDoor(o.dx, o.dy);
        return;
      }
  }
  if (doors < 2) return;
  AddMessage("В каком направлении?"_cp, MessageKind::Notice);
  // Keys other than Esc or a direction to a closable door are read past until one of those comes.
  for (;;) {
    const char key = static_cast<char>(ReadCommandKey());
    if (key == static_cast<char>(kKeyEsc)) return;
    const std::optional<MapPos> step = KeyDirection(key);
    if (step && CanCloseAt(Hero.X + step->x, Hero.Y + step->y)) {
      CloseDoor(step->x, step->y);
      return;
    }
  }
}

namespace {

// The cells of the level whose doors move by themselves, row by row as they move. Only a
// level put in place brings such doors (nothing in play gives a cell the flag, and nothing a
// door does changes another cell's flags), so they are searched for once a level.
const std::vector<MapPos>& DoorsThatMove() {
  static std::vector<MapPos> doors;
  static std::uint64_t level = ~std::uint64_t{0};
  if (level == LevelsReplaced()) return doors;
  level = LevelsReplaced();
  doors.clear();
  // The scan goes column by column, so the stable sort by row leaves each row's doors in rising x.
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y)
      if (LevelMap.At(x, y).Flags & (kFlagAutomaticDoor | kFlagSelfClosingDoor)) doors.push_back({x, y});
  std::ranges::stable_sort(doors, {}, &MapPos::y);
  return doors;
}

}  // namespace

void AutomaticDoors() {
  // Near means within the 3 x 3 block around the door: the hero, or a creature that passes
  // automatic doors (for those), or one that cannot open doors itself (for the others).
  auto somebodyNear = [](int x, int y, bool automatic) {
    if (std::abs(Hero.X - x) <= 1 && std::abs(Hero.Y - y) <= 1) return true;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        if (!CreatureAt(x + dx, y + dy)) continue;
        const std::int32_t attrz = GetMonster(LevelMap.At(x + dx, y + dy).Monster.Number).Attrz;
        if (automatic ? HasAttr(attrz, kAttrPassesAutoDoors) : !HasAttr(attrz, kAttrOpensDoors)) return true;
      }
    return false;
  };
  for (const auto [x, y] : DoorsThatMove()) {
    const std::int32_t flags = LevelMap.At(x, y).Flags;
    const bool automatic = flags & kFlagAutomaticDoor;
    bool changed = false;
    // A self-closing door only ever closes here; only automatic doors also open, when someone is
    // near.
    if (TileIs(x, y, Terrain::Door_open) && (automatic || (flags & kFlagSelfClosingDoor)) &&
        !somebodyNear(x, y, automatic)) {
      SetVisible(x, y, Terrain::Door);
      changed = true;
    } else if (TileIs(x, y, Terrain::Door) && automatic && somebodyNear(x, y, automatic)) {
      SetVisible(x, y, Terrain::Door_open);
      changed = true;
    }
    if (!changed) continue;
    if (LevelMap.At(x, y).SeenNow != 0) DrawCell(x, y, Hero.DisplayColor);
    RefreshView(kWhite, ViewOptions::Still());
  }
}

int CountHeaps(int x, int y) {
  int count = 0;
  for (const Offset& o : kLeftRightUpDownThenDiagonals) count += IsHeap(x + o.dx, y + o.dy);
  return count;
}

void Dig(int dx, int dy) {
  const int x = Hero.X + dx, y = Hero.Y + dy;
  if (!OnMap(x, y)) return;
  LevelMap.At(x, y).Link1 &= 0x7FFFFFFB;
  // Strength 20 and Endurance 5 give 40-10+5=35, so the dig costs 105 energy and Random(100)+450
  // seconds; the effort is never below 1.
  const int effort = std::max(1, 40 - Hero.Strength / 2 + Hero.Endurance);
  if (ObjectIs(x, y, Terrain::Litter) || ObjectIs(x, y, Terrain::Litter_land)) {
    NoteLookChange();
    LevelMap.At(x, y).Object = 0;
  } else if (TileIs(x, y, Terrain::Land) || TileIs(x, y, Terrain::WallGround)) {
    SetTile(x, y, Terrain::Floor_ground);
  } else {
    AddMessage("Здесь нечего копать!"_cp, MessageKind::Plain, false, true);
    return;
  }
  Hero.Energy -= 3 * effort;
  PassTime(Random(100) + 10 * effort + 100);
  AddMessage("Вы раскопали..."_cp, MessageKind::Plain, false, true);
}

void DigCommand() {
  int land = 0, ground = 0;
  for (const Offset& o : kLeftRightUpDownThenDiagonals) {
    land += TileIs(Hero.X + o.dx, Hero.Y + o.dy, Terrain::Land);
    ground += TileIs(Hero.X + o.dx, Hero.Y + o.dy, Terrain::WallGround);
  }
  const int heaps = CountHeaps(Hero.X, Hero.Y);
  if (land + heaps + ground == 0) {
    AddMessage("Здесь нечего копать!"_cp, MessageKind::Plain);
    return;
  }
  // With fewer than two heaps the first heap in the table's order is dug without asking.
  if (heaps < 2) {
    for (const Offset& o : kLeftRightUpDownThenDiagonals)
      if (IsHeap(Hero.X + o.dx, Hero.Y + o.dy)) {
        Dig(o.dx, o.dy);
        break;
      }
  } else {
    AddMessage("В каком направлении копать?"_cp, MessageKind::Notice);
    for (;;) {
      const char key = static_cast<char>(ReadCommandKey());
      // Esc clears the message line; any key that is not a direction is read past.
      if (key == static_cast<char>(kKeyEsc)) {
        AddMessage("", MessageKind::Plain);
        break;
      }
      if (const std::optional<MapPos> step = KeyDirection(key)) {
        Dig(step->x, step->y);
        break;
      }
    }
  }
  RefreshView(Hero.DisplayColor);
}
