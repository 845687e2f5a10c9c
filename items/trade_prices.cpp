/*
 * Sets trader prices, restocks the three stock lists and handles selling from the inventory
 * screen. BuyPrice and SellPrice work from the catalogue price and the hero's Trading value.
 * ShowSaleHint and SellFromSlot refuse the same things: identified cursed items, misc items priced
 * at most 1, and key items. RestockTraders rebuilds all three lists in the Hero record from the
 * hero's level.
 */
#include <algorithm>

#include "catalogue/items.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "items/backpack.h"
#include "items/item_procs.h"
#include "items/trade.h"
#include "ui/messages.h"
#include "ui/wording.h"
#include "world/count_ending.h"
#include "world/hero_limits.h"
#include "world/item_names.h"
#include "world/random.h"

namespace {

bool IsTradedAmmo(int number) {
  // Rounds are sold at their base price, whatever the trader thinks of the hero.
  constexpr int kAmmo[] = {606, 607, 608, 609, 611, 612, 613, 614};
  return std::find(std::begin(kAmmo), std::end(kAmmo), number) != std::end(kAmmo);
}

bool CursedKnown(int number) {
  // Items in these two ranges are refused only once identified; until then they sell at the normal
  // price.
  const bool cursed = (number >= 630 && number <= 637) || (number >= 657 && number <= 664);
  return cursed && IsIdentified(number);
}

bool Worthless(int number) {
  const Titem item = FindItem(number);
  return CursedKnown(number) || (item.Kind == ikMisc && item.Price <= 1);
}

int WeaponChoice(int level) {
  const int r = Random(10);
  if (level > 5 && r > 7) return Random(3) + 26;
  if (level > 3 && r > 5) return Random(5) + 19;
  // With r from 0 to 9, above level 5: r 8-9 give 26-28, r 6-7 give 19-23, r 4-5 give 16-18 and r
  // 0-3 give 1-13. At levels 4-5, r 6-9 give 19-23. At level 3 or below, r 6-9 give 16-18 and the
  // rest give 1-13.
  if ((r > 3 && level > 3) || (level <= 3 && r > 5)) return Random(3) + 16;
  return Random(13) + 1;
}

int ConsumableChoice() { return Random(2) == 0 ? Random(9) + 401 : Random(6) + 411; }

// This count must equal the number of PutAmmo calls RestockTraders makes at the same level, so
// that weapons and ammo together fill the list exactly.
int AmmoEntries(int level) {
  if (level < 5) return 3;
  if (level < 8) return 4;
  if (level < 9) return 5;
  if (level < 10) return 6;
  if (level < 11) return 7;
  return 8;
}

void FillArmourAndGoods(int entry) {
  Hero.ArmourTrader[entry] = {Random(23) + 46, 1, 0, {}};
  Hero.GoodsTrader[entry] = {ConsumableChoice(), 1, 0, {}};
}

void SortByNumber(TBackpackSlot* list) {
  std::stable_sort(list, list + kTraderSlots, [](const TBackpackSlot& a, const TBackpackSlot& b) { return a.Item < b.Item; });
}

void PutAmmo(int& entry, int number, int count) { Hero.WeaponTrader[entry++] = {number, count, 0, {}}; }

}  // namespace

std::int32_t BuyPrice(int number) {
  const int price = FindItem(number).Price;
  if (IsTradedAmmo(number)) return price;
  const int trading = Hero.Trading;
  const int q = price / 5;
  // Example: price 100 with Trading 10. q = 20 exceeds 10, so c = 110, plus 1 makes 111, and
  // adding 100 / 10 gives 121. With Trading 0 the whole price is added instead, giving 221.
  int c = q > trading ? price + q - trading : price;
  c += 1;
  return trading > 0 ? c + price / trading : c + price;
}

std::int32_t SellPrice(int number) {
  if (number == 0) return 0;
  const int price = FindItem(number).Price;
  const int trading = Hero.Trading;
  // Example: price 100 with Trading 10 gives 100 + 1 - 20 - 8 = 73. Unidentified bracelets,
  // nanocodes and nanorobots fetch half, and the result is never below 1.
  int e = price + trading / 9 - 20 - price / (trading + 2);
  const bool disguised = IsBracelet(number) || IsNanocode(number) || IsNanorobot(number);
  if (disguised && !IsIdentified(number)) e /= 2;
  return std::max(e, 1);
}

void RestockTraders() {
  const int level = Hero.Level;
  const int ammo = AmmoEntries(level);
  for (int entry = 0; entry < kTraderSlots - ammo; ++entry) {
    const int weapon = WeaponChoice(level);
    // Ranged weapons are sold empty.
    Hero.WeaponTrader[entry] = {weapon, weapon <= 13 ? 1 : 0, 0, {}};
    FillArmourAndGoods(entry);
  }
  // Only the weapon part is sorted here; the ammo entries follow it, and the whole weapon list is
  // sorted again at the end.
  std::stable_sort(Hero.WeaponTrader, Hero.WeaponTrader + kTraderSlots - ammo,
                   [](const TBackpackSlot& a, const TBackpackSlot& b) { return a.Item < b.Item; });
  int entry = kTraderSlots - ammo;
  const auto rounds = [level] { return (Random(level + 10) + 1) % 150; };
  PutAmmo(entry, 606, Random(100) + 1);
  PutAmmo(entry, 607, Random(100) + 1);
  PutAmmo(entry, 608, rounds());
  if (level > 4) PutAmmo(entry, 609, rounds());
  if (level > 7) PutAmmo(entry, 611, rounds());
  if (level > 8) PutAmmo(entry, 612, (Random(level) + 1) % 150);
  if (level > 9) PutAmmo(entry, 613, rounds());
  if (level > 10) PutAmmo(entry, 614, rounds());
  // Armour and goods are filled for the slots that hold ammo in the weapon list too; the goods
  // list stays in draw order.
  for (int rest = kTraderSlots - ammo; rest < kTraderSlots; ++rest) FillArmourAndGoods(rest);
  SortByNumber(Hero.WeaponTrader);
  SortByNumber(Hero.ArmourTrader);
}

TBackpackSlot* StockList(int list) {
  if (list == kWeaponStock) return Hero.WeaponTrader;
  if (list == kArmourStock) return Hero.ArmourTrader;
  return Hero.GoodsTrader;
}

void ShowSaleHint(const TBackpackSlot& slot) {
  std::string hint;
  if (slot.Item == 0) hint.clear();
  else if (Worthless(slot.Item)) hint = "[ Эту дрянь я у тебя и задаром не возьму ]"_cp;
  else if (FindItem(slot.Item).Kind == ikKeyItem) hint = "[ Вряд ли я смогу найти полезное применение этому ]"_cp;
  else {
    const std::int32_t price = SellPrice(slot.Item);
    hint = Concat({"[ Пожалуй, я дам тебе "_cp, std::to_string(price), " монет"_cp, CountEnding(price), " за это ]"_cp});
  }
  GotoXY(1, 51);
  ConWrite(std::string(kConsoleColumns, ' '));
  TextColor(kWhite);
  // cp1251 uses one byte per character, so size() is the on-screen width. The row is blanked first
  // so that a shorter hint leaves nothing of the last one.
  GotoXY(std::max(1, (kConsoleColumns - static_cast<int>(hint.size())) / 2 + 1), 51);
  ConWrite(hint);
}

void SellFromSlot(TBackpackSlot& slot) {
  if (slot.Item == 0) return;
  const int number = slot.Item;
  if (Worthless(number) || FindItem(number).Kind == ikKeyItem) {
    AddMessage("Меня это не интересует"_cp, MessageKind::Alarm);
    return;
  }
  // A magazine weapon is sold whole with what it holds, while any other stack loses one piece. The
  // drop procedure runs after removal, and the money paid is that for one item.
  if (HasClip(number)) slot = {};
  else TakeOnePiece(slot);
  CallItemProc(number, ItemSlot::OnDrop, 0, 0);
  GainMoney(SellPrice(number));
}
