// A monster's loss of health: the health bar while it lives, and its death by the model
// its row names, with the corpse, the blood, what it carried and the hero's experience.
#include <algorithm>
#include <cmath>
#include <string>

#include "catalogue/monsters.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "creatures/damage.h"
#include "hero/experience.h"
#include "items/backpack.h"
#include "creatures/monster_text.h"
#include "ui/messages.h"
#include "world/live_monsters.h"
#include "world/map.h"
#include "world/random.h"
#include "world/chronicle.h"
#include "world/records.h"

namespace {

constexpr std::int32_t kCoins = 602;

void Killed(const TMonster& row) {
  AddMessage(NameAnd(row, " убит"_cp, " убита"_cp, " убито"_cp), MessageKind::Plain, true);
}

void LeaveCorpse(int x, int y, Terrain corpse) {
  if (IsOpenFloor(x, y)) SetObject(x, y, corpse);
}

// The death itself; false when the body is gone and nothing can be left behind.
bool Die(int x, int y, const TMonster& row, TDeath model) {
  switch (model) {
    case DDeath:
      Killed(row);
      LeaveCorpse(x, y, Terrain::Corpse_examined);
      return true;
    case DBloodDeath:
      Killed(row);
      if (Random(10) % 3 == 0) BloodSplash(x, y);
      LeaveCorpse(x, y, Terrain::Corpse);
      return true;
    case DAllBloodDeath:
      Killed(row);
      BloodSplash(x, y);
      LeaveCorpse(x, y, Terrain::Corpse);
      return true;
    case DDisappear:
      AddMessage(std::string(row.Name) + std::string(" растворяется в воздухе"_cp), MessageKind::Plain, true);
      ClearMonsterBlock(x, y);
      return false;
    case DLopnul:
      AddMessage(std::string(row.Name) + std::string(" разлетается на части"_cp), MessageKind::Plain, true);
      BloodSplash(x, y);
      ClearMonsterBlock(x, y);
      return false;
  }
  return true;
}

// What the dead monster carried falls beside it; the cell keeps only the dead monster's
// number, for its corpse.
// Beside the body if there is room, else on its own cell when that is free.
void DropOrLeave(int x, int y, int number, int count) {
  if (DropNear(x, y, number, count)) return;
  TMapCell& cell = LevelMap.At(x, y);
  if (cell.Item != 0) return;
  cell.Item = number;
  cell.ItemCount = count;
}

void DropBelongings(int x, int y, const TMonster& row) {
  TLiveMonster& block = LevelMap.At(x, y).Monster;
  const TLiveMonster dead = block;
  if (dead.Weapon != 0 && HasAttr(row.Attrz, kAttrCarriesItem)) DropOrLeave(x, y, dead.Weapon, dead.Ammo);
  if (dead.Gold > 0 && HasAttr(row.Attrz, kAttrCarriesGold)) DropOrLeave(x, y, kCoins, dead.Gold);
  block = TLiveMonster{};
  block.Health = dead.Health;
  block.Ammo = dead.Number;
}

std::int32_t BarColour(int health, int full) {
  const int fifth = full / 5;
  if (health < fifth) return kRed;
  if (health < 2 * fifth) return kLightRed;
  if (health < 3 * fifth) return kYellow;
  return kDarkGreen;
}

}  // namespace

void DamageMonster(int x, int y, int damage) {
  if (!CreatureAt(x, y)) return;
  TLiveMonster& block = LevelMap.At(x, y).Monster;
  block.Health -= damage;
  if (block.Health > 0) {
    HealthBar(x, y);
    return;
  }
  const TMonster row = GetMonster(block.Number);
  const TDeath model = (block.Flags & kPhantomFlag) ? DDisappear : row.Death;
  NoteKill(row.Name);
  if (Die(x, y, row, model)) DropBelongings(x, y, row);
  AddExperience(row.Expa);
}

void BloodSplash(int x, int y) {
  static constexpr int kNeighbours[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  const int draw = Random(257);
  SetStain(x, y, true);
  for (int bit = 0; bit < 8; ++bit)
    if (draw & (1 << bit)) SetStain(x + kNeighbours[bit][0], y + kNeighbours[bit][1], true);
}

void HealthBar(int x, int y) {
  const TLiveMonster& block = LevelMap.At(x, y).Monster;
  const int full = GetMonster(block.Number).Health;
  const int savedX = WhereX(), savedY = WhereY();
  GotoXY(1, 54);
  TextColor(kWhite);
  ConWrite("[");
  // A monster healed past its kind's health fills the bar and no more.
  const double share = full > 0 ? static_cast<double>(block.Health) / full : 0.0;
  const int stars = std::clamp(static_cast<int>(std::nearbyint(share * 98)), 0, 98);
  TextColor(BarColour(block.Health, full));
  ConWrite(std::string(static_cast<std::size_t>(stars), '*'));
  TextColor(kWhite);
  while (WhereX() <= 99) ConWrite("-");
  ConWrite("]");
  GotoXY(savedX, savedY);
}
