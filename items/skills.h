// Whether the hero is skilled enough for a weapon or an implant.
#pragma once

#include "catalogue/items.h"

// The hero's value of the skill; 0 for items that need none.
int HeroSkill(ItemSkill skill);
// The item's use code, but 0 for a weapon or an implant the hero's skill falls short of.
int CanUse(int number, int requirement);
