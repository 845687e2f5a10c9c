// The one door through which an item's own procedure runs: wearing a bracelet, eating,
// taking nanorobots. Every rule that puts on, takes off, drops or uses an item comes here,
// so the effects can grow in one place without touching the screens.
#pragma once

#include <span>

#include "catalogue/items.h"

// Which of an item's procedures is meant.
enum class ItemSlot { OnPickUp, OnDrop, OnWear, OnRemove, OnUse };

// Runs the item's procedure of that slot with its two arguments (cell coordinates, a hand,
// a backpack slot...) and the row's own constant. An item without one does nothing.
void CallItemProc(int number, ItemSlot slot, int a, int b);

// One procedure: the caller's two arguments and the row's constant.
using ItemEffect = void (*)(int a, int b, int argument);

// Which effect runs a procedure: a row of a floor's table of its own effects.
struct ItemEffectRow {
  ItemProc proc;
  ItemEffect effect;
};

// Effects that reach monsters live on a higher floor and hand themselves in at start-up;
// until then their procedures do nothing.
void RegisterItemEffects(std::span<const ItemEffectRow> rows);
