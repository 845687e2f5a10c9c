#include "world/backpack.h"

TBackpackSlot* BackpackSlotHolding(int item) {
  for (TBackpackSlot& slot : Hero.Backpack)
    if (slot.Item == item) return &slot;
  return nullptr;
}
