#include "items/objects.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "catalogue/items.h"
#include "catalogue/monsters.h"
#include "catalogue/terrain.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "items/backpack.h"
#include "items/item_procs.h"
#include "items/trade.h"
#include "story/dialogue.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/wording.h"
#include "world/hero_limits.h"
#include "world/map.h"
#include "world/item_names.h"
#include "world/places.h"
#include "world/random.h"
#include "world/records.h"

namespace {

struct LeverToggle {
  Terrain from, to;
  std::string_view message;
};

// The first row whose terrain the target holds decides.
constexpr std::array<LeverToggle, 8> kLeverToggles = {{
    {Terrain::Wall, Terrain::Floor, "Проход открыт"_cp},
    {Terrain::Floor, Terrain::Wall, "Проход закрыт"_cp},
    {Terrain::Water, Terrain::Floor_water, "Мостик поднят"_cp},
    {Terrain::Floor_water, Terrain::Water, "Мостик опущен"_cp},
    {Terrain::Blood, Terrain::Floor_blood, "Мостик поднят"_cp},
    {Terrain::Floor_blood, Terrain::Blood, "Мостик опущен"_cp},
    {Terrain::Door, Terrain::Door_open, "Дверь открыта"_cp},
    {Terrain::Door_open, Terrain::Door, "Дверь закрыта"_cp},
}};

// Toggles the target cell; the message said, or empty when it holds nothing a lever moves.
std::string_view ToggleTarget(int x, int y) {
  for (const LeverToggle& toggle : kLeverToggles)
    if (TileIs(x, y, toggle.from)) {
      SetTile(x, y, toggle.to);
      return toggle.message;
    }
  return {};
}

// The player sees the far cell change when he knows it; the view then comes back to him.
void ShowFromAfar(int x, int y, std::string_view message) {
  if (LevelMap.At(x, y).Remembered == 0) {
    AddMessage(message, MessageKind::Plain);
    return;
  }
  ShowRemoteView({x, y});
  AddMessage(message, MessageKind::Plain);
  ReadKey();
  RedrawAll();
}

// A coin kind placed without an amount draws it when it is found.
int CoinAmount(int number, int count) {
  if (count != 0) return count;
  switch (number) {
    case 601: return Random(10) + 1;
    case 602: return Random(90) + 10;
    case 603: return Random(900) + 100;
    case 604: return Random(9000) + 1000;
    default: return Random(55534) + 10000;
  }
}

// "монет", "монета", "монеты": the nominative after an amount.
std::string_view CoinsEnding(int amount) {
  if (amount % 100 >= 10 && amount % 100 <= 19) return "";
  if (amount % 10 == 1) return "а"_cp;
  if (amount % 10 >= 2 && amount % 10 <= 4) return "ы"_cp;
  return "";
}

void Picked(std::string_view what) {
  AddMessage(std::string("Подобрано: "_cp) + std::string(what), MessageKind::Notice);
}

// Whether the pieces fit the pack; the hero is told why when they do not.
bool Fits(int number, int count) {
  if (CanCarry(number, count)) return true;
  SayCannotCarry(number, count);
  return false;
}

// Takes what the cell holds when it fits; true when the cell is to be cleared.
bool TakeIntoPack(int number, int count) {
  if (HasClip(number)) {
    if (!Fits(number, 1)) return false;
    AddToBackpack(number, count);
    Picked(ItemName(number) + " (" + std::to_string(count) + "\\" + std::to_string(FindItem(number).ClipSize) + ")");
    return true;
  }
  if (ItemKind(number) == ikAmmo) {
    if (!Fits(number, count)) return false;
    Picked(ItemName(number) + " (" + std::to_string(count) + ")");
    MergeAmmo(number, count);
    return true;
  }
  if (!Fits(number, count)) return false;
  // Several pieces of an ordinary item take a slot each, as the room check counted them:
  // nothing is left behind and nothing is doubled.
  for (int piece = 0; piece < std::max(count, 1); ++piece) AddToBackpack(number, 1);
  Picked(AppearanceName(number));
  return true;
}

void SayVillagerPhrase(std::string_view phrase) {
  ClrScr();
  TextColor(kWhite);
  ConWrite(phrase);
  ReadKey();
}

}  // namespace

void PickUp() {
  TMapCell& cell = LevelMap.At(Hero.X, Hero.Y);
  const int number = cell.Item;
  if (number >= kFirstCoins && number <= kLastCoins) {
    const int amount = CoinAmount(number, cell.ItemCount);
    GainMoney(amount);
    AddMessage(std::string("Подобрано: "_cp) + std::to_string(amount) + std::string(" монет"_cp) +
                   std::string(CoinsEnding(amount)),
               MessageKind::Notice);
    cell.Item = cell.ItemCount = 0;
  } else if (TakeIntoPack(number, cell.ItemCount)) {
    CallItemProc(number, ItemSlot::OnPickUp, Hero.X, Hero.Y);
    cell.Item = cell.ItemCount = 0;
  }
  RefreshView(Hero.DisplayColor, ViewOptions::Still());
}

void PullLever() {
  const std::int32_t target = LevelMap.At(Hero.X, Hero.Y).Link2;
  const int x = target / 256, y = target % 256;
  // A lever wired to nowhere (or off the map) only clicks.
  if (target >= 256 && y > 0 && OnMap(x, y)) {
    const std::string_view message = ToggleTarget(x, y);
    if (!message.empty()) ShowFromAfar(x, y, message);
  }
  SetObject(Hero.X, Hero.Y, ObjectIs(Hero.X, Hero.Y, Terrain::Richag) ? Terrain::Richag_2 : Terrain::Richag);
  // A pull is quicker than a step: the monsters get no turn for it.
  RefreshView(Hero.DisplayColor, ViewOptions::Still());
}

void Talk(int dx, int dy) {
  const int creature = LevelMap.At(Hero.X + dx, Hero.Y + dy).Monster.Number;
  const std::string_view phrase = VillagePhrase(creature);
  const bool scripted = creature == kScriptedPerson || creature == kScriptedTerminal;
  // One with nothing to say is told on the message line: an empty screen waiting for a key
  // looks like the game has hung.
  if (creature != kTrader && !scripted && phrase.empty()) {
    const std::string_view name = GetMonster(creature).Name;
    if (!name.empty()) AddMessage(Concat({name, " не обращает на вас внимания"_cp}), MessageKind::Plain);
    RefreshView(Hero.DisplayColor);
    return;
  }
  if (creature == kTrader) TraderMenu();
  else if (scripted) RunDialogue(Hero.X + dx, Hero.Y + dy);
  else SayVillagerPhrase(phrase);
  ClrScr();
  RedrawAll();
  RefreshView(Hero.DisplayColor);
}
