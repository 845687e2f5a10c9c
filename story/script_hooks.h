// What a conversation reaches on the floors above the story: the backpack's filling and the
// trader's, healer's and surgeon's screens live with the items. The items floor fills this
// table when the game starts (ConnectScriptsToItems); until then those statements do nothing.
#pragma once

#include <cstdint>

enum class TradeScreen { Sell, BuyWeapons, BuyArmor, BuyOther, Healer, Surgeon };

struct ScriptHooks {
  bool (*addItem)(int number, int count) = nullptr;
  std::int64_t (*carriedWeight)() = nullptr;
  void (*openScreen)(TradeScreen screen) = nullptr;
};

extern ScriptHooks ScriptServices;
