// Arming and placing stand here by the names the creatures floor gives them until that floor
// offers them itself; then this file keeps PlaceArmedMonster alone.
#include "levelgen/monster_placing.h"

#include "catalogue/items.h"
#include "catalogue/monsters.h"
#include "world/random.h"
#include "world/records.h"

namespace {

struct MonsterArms {
  std::int32_t weapon = 0;
  std::int32_t ammunition = 0;
};

std::int32_t FromRange(std::int32_t lo, std::int32_t hi) { return lo + Random(hi - lo + 1); }

MonsterArms EquipMonster(std::int32_t number) {
  const TMonster row = GetMonster(number);
  if (row.w1Min == 0 && row.w2Min == 0) return {row.Item, row.Item != 0 ? row.Count : 0};
  const bool second = (Random(10) + 1) % 2 == 1 || row.w1Min == 0;
  const std::int32_t weapon = second ? FromRange(row.w2Min, row.w2Max) : FromRange(row.w1Min, row.w1Max);
  if (weapon == 0) return {};
  const Titem item = FindItem(weapon);
  return {weapon, item.Ranged ? Random(item.ClipSize + 1) : 1};
}

void PlaceMonster(std::int32_t number, int x, int y, std::int32_t ammunition, std::int32_t weapon) {
  const TMonster row = GetMonster(number);
  TLiveMonster& m = LevelMap.At(x, y).Monster;
  m.Health = Random(row.Health / 3) + (row.Health / 3) * 2;
  m.Number = number;
  m.Glyph = static_cast<unsigned char>(row.Character);
  if (weapon != 0) {
    m.Weapon = weapon;
    m.Ammo = ammunition;
  } else {
    m.Weapon = row.Item;
    m.Ammo = Random(row.Count) + 1;
  }
  m.Target = 0;
  m.Acted = 0;
  if (HasAttr(row.Attrz, kAttrCarriesGold)) m.Gold = Random(number * 3) + 1;
  m.Reserved[0] = m.Reserved[1] = 0;
}

}  // namespace

void PlaceArmedMonster(std::int32_t number, int x, int y) {
  const MonsterArms arms = EquipMonster(number);
  PlaceMonster(number, x, y, arms.ammunition, arms.weapon);
}
