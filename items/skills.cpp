/*
 * Reads the hero's level in the skill an item calls for, and lets the wield or install use codes
 * stand only when that level meets the requirement.
 */
#include "items/skills.h"

#include "world/records.h"

int HeroSkill(ItemSkill skill) {
  switch (skill) {
    case ItemSkill::Melee:
      return Hero.WeaponPrimitive;
    case ItemSkill::Firearms:
      return Hero.WeaponFire;
    case ItemSkill::Energy:
      return Hero.WeaponElectric;
    case ItemSkill::Psi:
      return Hero.WeaponPsi;
    case ItemSkill::Medicine:
      return Hero.Surgery;
    case ItemSkill::None:
      break;
  }
  return 0;
}

// Use codes other than 1 and 11 pass through unchanged. Those two become 0 when the skill is
// short, and ItemSkill::None counts as level 0.
int CanUse(int number, int requirement) {
  constexpr int kWield = 1;
  constexpr int kInstall = 11;
  const int code = UseCode(number);
  if (code != kWield && code != kInstall) return code;
  return HeroSkill(SkillFor(number)) >= requirement ? code : 0;
}
