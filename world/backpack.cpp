/*
 * Walks the hero's backpack slots in order: to find the first slot holding an item, and to add up
 * the rounds in every slot that holds the wielded weapon's ammunition.
 */
#include "world/backpack.h"

#include "catalogue/items.h"

TBackpackSlot* BackpackSlotHolding(int item) {
  for (TBackpackSlot& slot : Hero.Backpack)
    if (slot.Item == item) return &slot;
  return nullptr;
}

int SpareAmmo() {
  const int ammo = AmmoFor(Hero.Equipment[kWeapon]);
  if (ammo == 0) return 0;
  int rounds = 0;
  for (const TBackpackSlot& slot : Hero.Backpack)
    if (slot.Item == ammo) rounds += slot.Count;
  return rounds;
}
