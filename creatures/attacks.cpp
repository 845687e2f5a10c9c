#include "creatures/attacks.h"

#include <cmath>
#include <string>

#include "catalogue/items.h"
#include "catalogue/monsters.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "creatures/damage.h"
#include "creatures/monster_text.h"
#include "creatures/monster_turns.h"
#include "creatures/senses.h"
#include "ui/messages.h"
#include "ui/targeting.h"
#include "ui/screen.h"
#include "world/backpack.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {


Titem Wielded() { return FindItem(Hero.Equipment[kWeapon]); }

bool BlowHits() {
  const int g = (Hero.Accuracy + 2 * Hero.WeaponPrimitive) / 3;
  const int r = 100 - g > 60 ? Random(100 - g) : Random(61);
  return r < 70;
}

// Blood of a hard blow splashes on the cell behind the monster.
void SplashBehind(int dx, int dy, const TLiveMonster& block, const TMonster& row) {
  const bool even = Random(60) % 2 == 0;
  const int bx = Hero.X + 2 * dx, by = Hero.Y + 2 * dy;
  if (even && !(block.Flags & kPhantomFlag) && row.Death != DDisappear && IsStainable(bx, by)) SetStain(bx, by, true);
}

void Strike(int tx, int ty, int dx, int dy) {
  TLiveMonster& block = LevelMap.At(tx, ty).Monster;
  const TMonster row = GetMonster(block.Number);
  SplashBehind(dx, dy, block, row);
  const int damage = HeroMeleeDamage(block.Number);
  if (block.Flags & kPhantomFlag) {
    DamageMonster(tx, ty, block.Health + 1);
    AddMessage(std::string(row.Name) + std::string(" растворился в клубах темноты..."_cp), MessageKind::Plain);
  } else if (damage <= 0) {
    AddMessage(NameAnd(row, " перенес ранение без последствий"_cp, " перенесла ранение без последствий"_cp,
                       " перенесло ранение без последствий"_cp),
               MessageKind::Notice, true);
  } else {
    AddMessage(NameAnd(row, " был ранен на "_cp, " была ранена на "_cp, " было ранено на "_cp) + DamageUnits(damage),
               MessageKind::Notice, true);
    DamageMonster(tx, ty, damage);
  }
  // The corpse, or the monster still standing, shows at once.
  if (LevelMap.At(tx, ty).SeenNow != 0) DrawCell(tx, ty, kWhite);
}

// Armour of the monster against the kind of the blow: half of it always, up to all of it
// by luck, and for fire and energy a share of its base protection too.
int Protection(const TMonster& row, int kind) {
  // Draws in a fixed order, so that a seed replays the same fight.
  auto soak = [](int protection, int baseShare) {
    const int half = protection / 2;
    int soaked = half + Random(half);
    if (baseShare >= 0) soaked += Random(baseShare);
    return soaked;
  };
  switch (kind) {
    case ikMelee:
    case ikCrossbow: return soak(row.Protect_base, -1);
    case ikFirearm:
    case ikShotgun:
    case ikFlamer:
    case ikRocket: return soak(row.Protect_fire, row.Protect_base / 3);
    case ikElectric:
    case ikPlasma: return soak(row.Protect_electric, row.Protect_base / 3);
    case ikPsi: return soak(row.Protect_psi, -1);
    default: return 0;
  }
}

bool RoundReady(const Titem& weapon) { return weapon.ClipSize > 0 ? Hero.LoadedRounds > 0 : HasAmmo(); }

// Takes up to count rounds of the ammunition out of the backpack; returns how many.
int TakeFromBackpack(std::int32_t ammo, int count) {
  int taken = 0;
  while (taken < count) {
    TBackpackSlot* slot = BackpackSlotHolding(ammo);
    if (slot == nullptr) break;
    ++taken;
    if (--slot->Count <= 0) *slot = TBackpackSlot{};
  }
  return taken;
}

// Pours rounds into the stacks of their kind (200 a stack), the rest into an empty slot;
// returns what found no room.
int PourIntoBackpack(std::int32_t ammo, int count) {
  for (TBackpackSlot& slot : Hero.Backpack)
    while (slot.Item == ammo && slot.Count < 200 && count > 0) {
      ++slot.Count;
      --count;
    }
  if (count == 0) return 0;
  for (TBackpackSlot& slot : Hero.Backpack)
    if (slot.Item == 0) {
      slot.Item = ammo;
      slot.Count = count;
      return 0;
    }
  return count;
}

}  // namespace

void HeroMelee(int dx, int dy) {
  if (Hero.Fear > 0) {
    AddMessage("Вы боитесь атаковать!"_cp, MessageKind::Plain, true);
    return;
  }
  HeroAttackNoise(Hero.X, Hero.Y);
  if (BlowHits()) Strike(Hero.X + dx, Hero.Y + dy, dx, dy);
  else AddMessage("Вы промахнулись   "_cp, MessageKind::Notice, true);
  NeighboursStrikeHero();
  GotoXY(Hero.X, Hero.Y);
}

int HeroMeleeDamage(std::int32_t number) {
  const Titem weapon = Wielded();
  const int base = (weapon.Ranged ? 0 : weapon.Power) + Hero.Strength;
  // A rested hero hits more than six times as hard as one a step short of rest.
  const int energy = Hero.Energy >= 10000 ? 65535 : Hero.Energy;
  const int top = static_cast<int>(std::nearbyint(static_cast<double>(base) * energy / 10000.0));
  const int low = top - base / 2 > 0 ? top - base / 2 : 1;
  int damage = low + Random(top - low + 1);
  if (damage < 3) damage = Random(2) + Random(2) + Random(2);
  damage -= Protection(GetMonster(number), weapon.Kind);
  return damage < 0 ? Random(2) : damage;
}

void FireCommand() {
  const Titem weapon = Wielded();
  if (!weapon.Ranged) {
    AddMessage("У меня в руках нет стреляющего оружия"_cp, MessageKind::Alarm, true);
    return;
  }
  if (!HasAmmo()) {
    AddMessage("Нечем стрелять!"_cp, MessageKind::Alarm);
    return;
  }
  if (weapon.ClipSize > 0 && Hero.LoadedRounds <= 0) {
    AddMessage("Оружие необходимо перезарядить!"_cp, MessageKind::Alarm);
    return;
  }
  const int target = AimCursor(false);
  if (target == kAimCancelled || target == kAimRefused) return;
  const std::int32_t item = Hero.Equipment[kWeapon];
  for (int i = 0; i < weapon.Shots && RoundReady(weapon); ++i)
    FireProjectile(Hero.X, Hero.Y, PackedX(target), PackedY(target), item, Hero.Strength,
                   2 * WeaponSkill(item) + Hero.Accuracy, true, IsExplosive(item), TrailColor(item));
  NeighboursStrikeHero();
  GotoXY(Hero.X, Hero.Y);
  RefreshView(kWhite);
}

bool HasAmmo() {
  const Titem weapon = Wielded();
  if (weapon.ClipSize > 0 && Hero.LoadedRounds > 0) return true;
  const int ammo = AmmoFor(Hero.Equipment[kWeapon]);
  return ammo != 0 && Carries(ammo);
}

int WeaponSkill(std::int32_t item) {
  switch (FindItem(item).Kind) {
    case ikFirearm:
    case ikShotgun:
    case ikFlamer:
    case ikCrossbow:
    case ikRocket: return Hero.WeaponFire;
    case ikElectric:
    case ikPlasma: return Hero.WeaponElectric;
    case ikPsi: return Hero.WeaponPsi;
    default: return 0;
  }
}

void ReloadCommand() {
  const Titem weapon = Wielded();
  if (!weapon.Ranged || weapon.ClipSize <= 0) {
    AddMessage("Это оружие невозможно перезарядить"_cp, MessageKind::Alarm);
  } else if (SpareAmmo() == 0) {
    AddMessage("В рюкзаке нет зарядов"_cp, MessageKind::Alarm);
  } else if (Hero.LoadedRounds >= weapon.ClipSize) {
    AddMessage("Оружие уже полностью заряжено"_cp, MessageKind::Plain);
  } else {
    Hero.LoadedRounds += TakeFromBackpack(AmmoFor(Hero.Equipment[kWeapon]), weapon.ClipSize - Hero.LoadedRounds);
  }
  RefreshView(kWhite);
}

void UnloadCommand() {
  const Titem weapon = Wielded();
  if (!weapon.Ranged || weapon.ClipSize <= 0) {
    AddMessage("Это оружие невозможно разрядить"_cp, MessageKind::Alarm);
  } else if (Hero.LoadedRounds <= 0) {
    AddMessage("Оружие уже разряжено"_cp, MessageKind::Plain);
  } else {
    // Rounds that find no room in the backpack stay in the magazine.
    Hero.LoadedRounds = PourIntoBackpack(AmmoFor(Hero.Equipment[kWeapon]), Hero.LoadedRounds);
  }
  RefreshView(kWhite);
}
