#include "creatures/throwing.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "catalogue/items.h"
#include "catalogue/monsters.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "creatures/damage.h"
#include "creatures/monster_text.h"
#include "items/backpack.h"
#include "world/item_names.h"
#include "items/item_procs.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/targeting.h"
#include "ui/wording.h"
#include "world/map.h"
#include "world/position.h"
#include "world/random.h"
#include "world/records.h"

namespace {

constexpr int kFlightDelayMs = 40;

// A straight line of cells: the major axis advances every step, the other one whenever the
// error term has gathered a whole cell.
struct Line {
  MapPos at, step;
  int major, minor, error;
  bool horizontal;
};

Line LineTowards(MapPos from, MapPos to) {
  const int dx = std::abs(to.x - from.x), dy = std::abs(to.y - from.y);
  const bool horizontal = dx >= dy;
  const int major = horizontal ? dx : dy;
  return {from,      {to.x > from.x ? 1 : to.x < from.x ? -1 : 0, to.y > from.y ? 1 : to.y < from.y ? -1 : 0},
          major,     horizontal ? dy : dx,
          major / 2, horizontal};
}

MapPos NextCell(Line& line) {
  int& along = line.horizontal ? line.at.x : line.at.y;
  int& across = line.horizontal ? line.at.y : line.at.x;
  along += line.horizontal ? line.step.x : line.step.y;
  line.error += line.minor;
  if (line.error >= line.major) {
    across += line.horizontal ? line.step.y : line.step.x;
    line.error -= line.major;
  }
  return line.at;
}

struct Flight {
  int number;
  Titem item;
  int rounds;
  int range;
};

// Nanorobots come apart whenever they land, and so do they at a window.
bool Breaks(const Flight& flight, MapPos before) {
  return Random(100) + 1 <= flight.item.BreakChance || LevelMap.At(before.x, before.y).Item != 0 ||
         flight.item.Kind == ikNanorobot;
}

void SayDestroyed(const Flight& flight) {
  AddMessage(Concat({"Предмет ("_cp, ItemName(flight.number), ") уничтожен"_cp}), MessageKind::Plain);
}

void RedrawCell(MapPos at) {
  if (LevelMap.At(at.x, at.y).SeenNow != 0)
    DrawCell(at.x, at.y, kWhite);
  else
    DrawRememberedCell(at.x, at.y);
}

void Land(const Flight& flight, MapPos at) {
  if (Breaks(flight, at)) {
    SayDestroyed(flight);
    return;
  }
  TMapCell& cell = LevelMap.At(at.x, at.y);
  cell.Item = flight.number;
  cell.ItemCount = HasClip(flight.number) ? flight.rounds : 1;
  if (!(at == MapPos{Hero.X, Hero.Y})) RedrawCell(at);
}

// A window slows the item down as much as a cell of flight; one that breaks lets it on,
// unless the shards break it too. False when the flight ends there.
bool ThroughWindow(Flight& flight, MapPos at, MapPos before) {
  flight.range -= flight.item.Weight;
  if (flight.range < 0 || (LevelMap.At(at.x, at.y).Flags & kFlagUnbreakableWindow)) {
    Land(flight, before);
    return false;
  }
  SetVisible(at.x, at.y, Terrain::Window_crashed);
  RedrawCell(at);
  flight.range += flight.item.Weight;
  if (!Breaks(flight, before)) return true;
  SayDestroyed(flight);
  return false;
}

// A clumsy thrower misses more often; a very accurate one never does.
bool ThrowHits() {
  const int bound = 120 - Hero.Accuracy / 2;
  return bound <= 0 || Random(bound) < 100;
}

// The longer the flight still had to go and the heavier the item, the harder it strikes.
// Weightless things (coins) strike as if they weighed 1.
void Wound(const Flight& flight, MapPos at) {
  const TLiveMonster& monster = LevelMap.At(at.x, at.y).Monster;
  const TMonster row = GetMonster(monster.Number);
  const int weight = std::max(flight.item.Weight, 1);
  const int damage = std::max((flight.range / 5 + flight.item.Weight - 2 * row.Protect_base) / weight, 1);
  std::string text =
      Concat({row.Name, BySex(row.Sex, " был ранен на "_cp, " была ранена на "_cp, " было ранено на "_cp),
              std::to_string(damage), " единиц"_cp, CountEnding(damage)});
  // The throw is told first; the wound and the death then have their say.
  if (monster.Health - damage <= 0) text += Concat({" ", BySex(row.Sex, "и убит"_cp, "и убита"_cp, "и убито"_cp)});
  AddMessage(text, MessageKind::Plain);
  DamageMonster(at.x, at.y, damage);
}

void ShowInFlight(const Flight& flight, MapPos at) {
  PutCell(at.x, at.y, flight.item.Color, static_cast<char>(flight.item.Glyph));
  RefreshScreen();
  Delay(kFlightDelayMs);
  RedrawCell(at);
}

// One cell of the flight. False when the item came to rest.
bool FlyInto(Flight& flight, MapPos at, MapPos before) {
  if (!OnMap(at.x, at.y)) {
    Land(flight, before);
    return false;
  }
  if (TileIs(at.x, at.y, Terrain::Window)) return ThroughWindow(flight, at, before);
  if (CreatureAt(at.x, at.y)) {
    if (IsTownsfolk(LevelMap.At(at.x, at.y).Monster.Number)) {
      Land(flight, before);
      return false;
    }
    if (ThrowHits()) {
      Wound(flight, at);
      Land(flight, before);
      return false;
    }
  }
  if (BlocksMoveAt(at.x, at.y) && !TileIs(at.x, at.y, Terrain::Window_crashed)) {
    Land(flight, before);
    return false;
  }
  flight.range -= flight.item.Weight;
  if (flight.range < 0) {
    Land(flight, before);
    return false;
  }
  ShowInFlight(flight, at);
  return true;
}

}  // namespace

void ThrowItem(int number, int rounds, int targetX, int targetY) {
  Flight flight{number, FindItem(number), rounds, Hero.Strength * 10};
  Line line = LineTowards({Hero.X, Hero.Y}, {targetX, targetY});
  MapPos before{Hero.X, Hero.Y};
  if (line.major == 0) {
    Land(flight, before);
    return;
  }
  for (;;) {
    const MapPos at = NextCell(line);
    if (!FlyInto(flight, at, before)) return;
    before = at;
  }
}

void ThrowFromBackpack(int slot) {
  const std::int32_t target = AimCursor(false);
  TBackpackSlot& thrown = BackpackSlot(slot);
  if (target != kAimCancelled && target != kAimRefused && thrown.Item != 0) {
    const int number = thrown.Item;
    ThrowItem(number, thrown.Count, PackedX(target), PackedY(target));
    if (HasClip(number))
      thrown = TBackpackSlot{};
    else
      TakeOnePiece(thrown);
    CallItemProc(number, ItemSlot::OnDrop, 0, 0);
  }
  CompactBackpack();
}
