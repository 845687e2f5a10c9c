// The inventory screen: the backpack as a list with a panel about the marked item, where
// the hero uses, wields, wears, drops and throws what he carries. Traders buy from the same
// list, and the identification nanocode picks from it.
#pragma once

enum class InventoryMode {
  Normal,
  Sale,      // a trader buys: nothing is dropped here
  Identify,  // the identification nanocode picks an item: nothing leaves the backpack
};

enum class InventoryAction { Close, Throw };

// What the player asked for on leaving. A throw is the command loop's to carry out, with
// the map in view: slot is the backpack slot 1..100 to throw from.
struct InventoryRequest {
  InventoryAction action = InventoryAction::Close;
  int slot = 0;
};

// The slots in view, kept from one opening to the next.
struct InventoryWindow {
  int first = 1;
  int last = 48;
};
extern InventoryWindow InventoryScroll;

InventoryRequest InventoryScreen(InventoryMode mode = InventoryMode::Normal);
