// Looking into the hero's backpack.
#pragma once

#include "world/records.h"

// The first slot (1..100 in order) holding the item, or nullptr.
TBackpackSlot* BackpackSlotHolding(int item);
inline bool Carries(int item) { return BackpackSlotHolding(item) != nullptr; }
// Rounds in the backpack that fit the wielded weapon; 0 when it takes none.
int SpareAmmo();
