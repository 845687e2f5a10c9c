// Where a shot strikes the hero, by a draw of eight: the words, the armour that soaks it,
// and whether the limb takes only half.
#pragma once

#include <string_view>

#include "world/records.h"

struct HitLocation {
  std::string_view text;  // code page 1251
  EquipSlot armour;
  bool halved;
};

const HitLocation& HitLocationOf(int draw);
