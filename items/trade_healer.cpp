/*
 * Runs the healer and the implant surgeon. Healer quotes one price for full health with disease
 * and bleeding cleared, then waits for a yes or no key. ImplantSurgeon lists the implants carried
 * in the backpack and moves a marker with '2' and '8'. On Enter it installs the marked implant
 * through its item procedure and charges the catalogue's implant cost. An installed implant leaves
 * both the backpack and the list.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/items.h"
#include "console/command_keys.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "items/backpack.h"
#include "items/item_procs.h"
#include "items/item_screens.h"
#include "items/trade.h"
#include "ui/messages.h"
#include "ui/wording.h"

namespace {

constexpr int kListColumn = 2, kListTop = 2, kPanelColumn = 52;

// A hero who trades very well is patched up for nothing, but disease and bleeding always cost.
std::int64_t HealingPrice() {
  // Each missing point of health costs (50 - Trading) / 100 + 1 coins. Integer division keeps that
  // factor at 1 for Trading from -49 to 149 and makes it 0 from 150 to 249. Example: Trading 20,
  // 30 health missing, Disease 2 and Bleeding 1 give 30 + 10 + 6 = 46.
  std::int64_t price = std::int64_t{(50 - Hero.Trading) / 100 + 1} * (Hero.MaxHealth - Hero.Health);
  if (Hero.Disease > 0) price += std::int64_t{Hero.Disease} * 5;
  if (Hero.Bleeding > 0) price += std::int64_t{Hero.Bleeding} * 6;
  return price;
}

void Say(int row, std::string_view text) {
  GotoXY(1, row);
  TextColor(kWhite);
  ConWrite(text);
}

void TreatFor(std::int64_t price) {
  // The hero must hold strictly more money than the price, so holding exactly the price is
  // refused.
  if (price < Hero.Money) {
    Hero.Money -= static_cast<std::int32_t>(price);
    Hero.Bleeding = Hero.Disease = 0;
    Hero.Health = Hero.MaxHealth;
    Say(3, "Готово, теперь ты здоровее быка"_cp);
  } else {
    Say(3, "У тебя не хватит денег. Я не лечу бесплатно, извини"_cp);
  }
  ReadKey();
}

struct Implant {
  int slot;
  int number;
};

std::vector<Implant> ImplantsCarried() {
  std::vector<Implant> implants;
  for (int slot = 1; slot <= kBackpackSlots; ++slot) {
    const int number = BackpackSlot(slot).Item;
    if (number >= kFirstImplant && number <= kLastImplant) implants.push_back({slot, number});
  }
  return implants;
}

void DrawImplants(const std::vector<Implant>& implants, std::size_t marked) {
  DrawSplitFrame(kWhite);
  for (std::size_t i = 0; i < implants.size(); ++i) {
    GotoXY(kListColumn, kListTop + static_cast<int>(i));
    TextColor(i == marked ? kCyan : FindItem(implants[i].number).Color);
    ConWrite(Concat({i == marked ? ">" : " ", std::to_string(i + 1), ") ", FindItem(implants[i].number).Name}));
    PadLine();
  }
  // With no implants carried the list is empty and the info panel is skipped.
  if (marked < implants.size()) DrawItemInfo(implants[marked].number, kPanelColumn);
  GotoXY(53, 47);
  TextColor(kWhite);
  ConWrite(Concat({"Золото: "_cp, std::to_string(Hero.Money)}));
  GotoXY(53, 48);
  ConWrite(Concat({"Здоровье: "_cp, std::to_string(Hero.Health), "\\", std::to_string(Hero.MaxHealth)}));
  GotoXY(53, 49);
  ConWrite(Concat({"Переносимый вес: "_cp, std::to_string(CarriedWeight()), "\\", std::to_string(Hero.Capacity)}));
}

bool Installed(int number) { return Hero.ImplantInstalled[number - kFirstImplant] != 0; }

// True when the implant went in and left the backpack.
bool Install(const Implant& implant) {
  const Titem item = FindItem(implant.number);
  if (Installed(implant.number)) {
    AddMessage("У вас уже установлен этот имплантант."_cp, MessageKind::Alarm);
    return false;
  }
  const int cost = ImplantCost(item);
  if (Hero.Money < cost) {
    AddMessage("Не хватает денег"_cp, MessageKind::Alarm);
    return false;
  }
  Hero.Money -= cost;
  // The fee is taken first. The use procedure gets the implant's power and its 1-based place in
  // the ImplantInstalled row. The flag is then read again, and the slot is emptied only if the
  // procedure set it.
  CallItemProc(implant.number, ItemSlot::OnUse, item.Power, implant.number - kFirstImplant + 1);
  if (!Installed(implant.number)) return false;
  BackpackSlot(implant.slot) = {};
  return true;
}

}  // namespace

void Healer() {
  ClrScr();
  if (Hero.Health >= Hero.MaxHealth && Hero.Disease <= 0 && Hero.Bleeding <= 0) {
    Say(1, "Хм, судя по твоему виду, лечение тебе не нужно."_cp);
    ReadKey();
    return;
  }
  const std::int64_t price = HealingPrice();
  Say(1, Concat({"Что ж, я вылечу тебя за "_cp, std::to_string(price), " монет. Соглашаешься? (Y/N)"_cp}));
  for (;;) {
    const std::uint8_t key = ReadCommandKey();
    if (key == kKeyEnter || key == 'y' || key == 'Y') return TreatFor(price);
    if (key == kKeyEsc || key == 'n' || key == 'N') return;
  }
}

void ImplantSurgeon() {
  // The backpack is compacted before slot numbers are collected, so each recorded slot stays right
  // while the screen is open. It is compacted again on leaving, after installs have emptied slots.
  Hero.SurgeonOpen = 1;
  CompactBackpack();
  std::vector<Implant> implants = ImplantsCarried();
  std::size_t marked = 0;
  for (;;) {
    DrawImplants(implants, marked);
    const std::uint8_t key = ReadKey();
    // count is at least 1, so the wraparound never takes a modulo by zero when no implant is
    // carried.
    const std::size_t count = std::max<std::size_t>(implants.size(), 1);
    if (key == '2') marked = (marked + 1) % count;
    else if (key == '8') marked = (marked + count - 1) % count;
    else if (key == kKeyEsc) break;
    else if (key == kKeyEnter && marked < implants.size() && Install(implants[marked])) {
      // The installed implant also leaves the list, which keeps list positions matching the
      // backpack, and the marker returns to the top.
      implants.erase(implants.begin() + static_cast<std::ptrdiff_t>(marked));
      marked = 0;
    }
  }
  Hero.SurgeonOpen = 0;
  CompactBackpack();
}
