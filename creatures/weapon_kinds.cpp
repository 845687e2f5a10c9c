/*
 * Sorts a weapon by its catalogue kind into one of four damage kinds, then reads the monster's or
 * hero's field that matches that kind. Every catalogue kind the switch does not name is Untyped.
 * Untyped meets no protection and no skill: all three lookups return 0 for it.
 */
#include "creatures/weapon_kinds.h"

#include "catalogue/items.h"
#include "world/records.h"

// Crossbows and rockets count as Fire together with firearms and shotguns.
DamageKind DamageKindOf(std::int32_t weapon) {
  switch (FindItem(weapon).Kind) {
    case ikFirearm:
    case ikShotgun:
    case ikCrossbow:
    case ikRocket: return DamageKind::Fire;
    case ikElectric:
    case ikPlasma: return DamageKind::Electric;
    case ikPsi: return DamageKind::Psi;
    default: return DamageKind::Untyped;
  }
}

int MonsterProtection(const TMonster& row, DamageKind kind) {
  switch (kind) {
    case DamageKind::Fire: return row.Protect_fire;
    case DamageKind::Electric: return row.Protect_electric;
    case DamageKind::Psi: return row.Protect_psi;
    case DamageKind::Untyped: break;
  }
  return 0;
}

int HeroKindSkill(DamageKind kind) {
  switch (kind) {
    case DamageKind::Fire: return Hero.WeaponFire;
    case DamageKind::Electric: return Hero.WeaponElectric;
    case DamageKind::Psi: return Hero.WeaponPsi;
    case DamageKind::Untyped: break;
  }
  return 0;
}

int HeroProtection(DamageKind kind) {
  switch (kind) {
    case DamageKind::Fire: return Hero.ProtectFire;
    case DamageKind::Electric: return Hero.ProtectElectric;
    case DamageKind::Psi: return Hero.ProtectPsi;
    case DamageKind::Untyped: break;
  }
  return 0;
}
