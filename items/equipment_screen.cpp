/*
 * Shows one line per equipment slot, moves a marking with "8" and "2", and on Enter either takes
 * the marked item off into the backpack or, in annihilation mode, destroys it; "d" drops it beside
 * the hero in normal mode. Each line reads Hero.Equipment through kLines, so the table order is
 * both screen order and row offset. Each removal ends with EmptySlot, which also zeroes the loaded
 * rounds of a weapon. The backpack is compacted before the screen opens and again after it closes.
 */
#include "items/equipment_screen.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/items.h"
#include "console/command_keys.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "items/backpack.h"
#include "world/item_names.h"
#include "items/item_procs.h"
#include "items/item_screens.h"
#include "ui/messages.h"
#include "ui/wording.h"
#include "world/backpack.h"
#include "world/records.h"

namespace {

constexpr int kFirstColumn = 3, kFirstRow = 3;
constexpr std::int32_t kMarkedColor = kLightRed;

struct TEquipLine {
  EquipSlot slot;
  std::string_view label;
  // Passed to the bracelet's procedures so they know which hand's curse store to use.
  int hand;  // the technobracelets' hand, 0 for the other slots
};

// clang-format off
// The lines in screen order.
constexpr TEquipLine kLines[] = {
    // Slot          Label                       Hand
    {kWeapon,        "Оружие: "_cp,              0},
    {kShield,        "Щит: "_cp,                 0},
    {kAmulet,        "Амулет: "_cp,              0},
    {kHead,          "На голове: "_cp,           0},
    {kArmour,        "Доспехи: "_cp,             0},
    {kBack,          "За спиной: "_cp,           0},
    {kHands,         "На руках: "_cp,            0},
    {kRightBracelet, "На правой руке: "_cp,      kRightHand},
    {kLeftBracelet,  "На левой руке: "_cp,       kLeftHand},
    {kLegs,          "На ногах: "_cp,            0},
    {kFeet,          "Обувь: "_cp,               0},
};
// clang-format on
constexpr int kLineCount = static_cast<int>(std::size(kLines));

// The weapon's line tells its rounds: loaded of the magazine, and spare in the backpack.
std::string WeaponRounds(int weapon) {
  const Titem item = FindItem(weapon);
  // Only a ranged weapon shows rounds: one with ClipSize 0 shows just the spare count, as " [12]";
  // a magazine weapon shows loaded, clip size and spare, as " (5\30) [12]".
  if (!item.Ranged) return {};
  const std::string spare = Concat({" [", std::to_string(SpareAmmo()), "]"});
  if (item.ClipSize == 0) return spare;
  return Concat({" (", std::to_string(Hero.LoadedRounds), "\\", std::to_string(item.ClipSize), ")", spare});
}

std::string LineText(const TEquipLine& l) {
  const int number = Hero.Equipment[l.slot];
  // An empty slot shows the label alone.
  std::string text = Concat({l.label, number == 0 ? std::string() : AppearanceName(number)});
  if (l.slot == kWeapon) text += WeaponRounds(number);
  return text;
}

void DrawLine(int line, bool marked) {
  GotoXY(kFirstColumn, kFirstRow + line);
  TextColor(marked ? kMarkedColor : kWhite);
  ConWrite(LineText(kLines[line]));
  PadLine();
}

void DrawLines(int marked) {
  for (int line = 0; line < kLineCount; ++line) DrawLine(line, line == marked);
}

bool RefusedAsCursed(const TEquipLine& line) {
  // Only bracelet lines can refuse: numbers from kFirstCursedBracelet upward count as cursed.
  if (line.hand == 0 || Hero.Equipment[line.slot] < kFirstCursedBracelet) return false;
  AddMessage("Браслет не поддается - вы не можете снять его"_cp, MessageKind::Plain);
  return true;
}

// What leaves the slot: a magazine weapon takes its rounds along, anything else is one piece.
int CountLeaving(EquipSlot slot) { return slot == kWeapon && HasClip(Hero.Equipment[kWeapon]) ? Hero.LoadedRounds : 1; }

void EmptySlot(EquipSlot slot) {
  Hero.Equipment[slot] = 0;
  if (slot == kWeapon) Hero.LoadedRounds = 0;
}

void TakeOff(const TEquipLine& line) {
  const int number = Hero.Equipment[line.slot];
  if (RefusedAsParalysed() || number == 0 || RefusedAsCursed(line)) return;
  // On refusal the item stays worn and nothing changes.
  if (!CanCarry(number, 1)) {
    SayCannotCarry(number, 1);
    return;
  }
  // Must come before EmptySlot: CountLeaving reads LoadedRounds, which EmptySlot zeroes.
  ReturnToBackpack(number, line.hand, CountLeaving(line.slot));
  EmptySlot(line.slot);
}

void Drop(const TEquipLine& line) {
  const int number = Hero.Equipment[line.slot];
  if (RefusedAsParalysed() || number == 0 || RefusedAsCursed(line)) return;
  // Walkable ground, so something taken off may fall where an unpacked backpack item could not.
  const std::optional<MapPos> at = PlaceToPutDown(PutDownGround::Walkable);
  if (!at) {
    AddMessage(kCannotDropHere, MessageKind::Alarm);
    return;
  }
  TMapCell& cell = LevelMap.At(at->x, at->y);
  cell.Item = number;
  // Read before EmptySlot, which would zero a weapon's rounds.
  cell.ItemCount = CountLeaving(line.slot);
  // A bracelet is told which hand it left; anything else where it fell.
  if (line.hand != 0) {
    CallItemProc(number, ItemSlot::OnRemove, 0, line.hand);
  } else {
    CallItemProc(number, ItemSlot::OnRemove, at->x, at->y);
  }
  // OnDrop always gets the cell, whatever OnRemove was given.
  CallItemProc(number, ItemSlot::OnDrop, at->x, at->y);
  EmptySlot(line.slot);
}

// The annihilation nanocode destroys what the hero wears, cursed or not: a cursed
// bracelet's curse is lifted as it goes.
bool Annihilated(const TEquipLine& line) {
  const int number = Hero.Equipment[line.slot];
  // An empty slot returns false, keeping the screen open for another pick.
  if (number == 0) return false;
  // No curse check here; hand is 0 for non-bracelet lines.
  CallItemProc(number, ItemSlot::OnRemove, 0, line.hand);
  EmptySlot(line.slot);
  AddMessage("Предмет исчез в снопе искр..."_cp, MessageKind::Plain);
  return true;
}

}  // namespace

std::vector<std::string> EquipmentLines() {
  std::vector<std::string> lines;
  for (const TEquipLine& line : kLines) lines.push_back(LineText(line));
  return lines;
}

void EquipmentScreen(EquipmentMode mode) {
  const bool normal = mode == EquipmentMode::Normal;
  CompactBackpack();
  DrawSplitFrame(kLightGrey);
  int marked = 0;
  for (bool leaving = false; !leaving;) {
    DrawLines(marked);
    switch (static_cast<char>(ReadCommandKey())) {
      // Wraps around: from the first line, "8" goes to the last, (0 + 11 - 1) % 11 = 10.
      case '8': marked = (marked + kLineCount - 1) % kLineCount; break;
      case '2': marked = (marked + 1) % kLineCount; break;
      case static_cast<char>(kKeyEnter):
        if (normal) TakeOff(kLines[marked]);
        else leaving = Annihilated(kLines[marked]);
        break;
      case 'd':
        if (normal) Drop(kLines[marked]);
        break;
      // In annihilation mode, Esc leaves only if ConfirmLeavingAfterNanocode agrees; in normal
      // mode it leaves at once.
      case static_cast<char>(kKeyEsc): leaving = normal || ConfirmLeavingAfterNanocode(); break;
      default: break;
    }
  }
  CompactBackpack();
}
