#include "items/inventory_screen.h"

#include <optional>
#include <string>

#include "catalogue/items.h"
#include "console/command_keys.h"
#include "console/console.h"
#include "console/mouse.h"
#include "console/cp1251.h"
#include "items/backpack.h"
#include "world/item_names.h"
#include "items/item_procs.h"
#include "items/item_screens.h"
#include "items/skills.h"
#include "items/trade.h"
#include "ui/messages.h"
#include "ui/wording.h"
#include "world/records.h"

InventoryWindow InventoryScroll;

namespace {

constexpr int kWindowSize = 48;
// One line more than the window: the list fills rows 2..50.
constexpr int kListLines = 49;
constexpr int kListColumn = 2, kListTop = 2;
constexpr int kPanelColumn = 52;
constexpr std::int32_t kMarkedColor = kCyan;

constexpr int kWield = 1, kPutOnHand = 2, kFirstWear = 3, kLastWear = 9;
// The equipment slot of each wear code 3..9.
constexpr EquipSlot kWornSlots[] = {kArmour, kFeet, kBack, kHead, kLegs, kHands, kAmulet};

// What a key leaves the screen to do next.
enum class After { Stay, Leave, LeaveAtOnce, Throw };

struct Screen {
  int marked = 1;
  InventoryMode mode = InventoryMode::Normal;
};

// A trader looking over the list names his price under it instead of the panel.
bool SaleHints = false;

bool Disguisable(int number) { return IsBracelet(number) || IsNanocode(number) || IsNanorobot(number); }

// Disguised items read by their appearance alone; the others with their rounds or pieces.
std::string SlotText(const TBackpackSlot& slot) {
  if (slot.Item == 0) return "--";
  return Disguisable(slot.Item) ? AppearanceName(slot.Item) : LookName(slot.Item, slot.Count);
}

constexpr int kReasonRow = 53;

void BlankReasonLine() {
  GotoXY(1, kReasonRow);
  ConWrite(std::string(kConsoleColumns - 1, ' '));
}

// Why a weapon stays out of the hero's hands, under the frame beside the refusal: the skill,
// the level it asks and the hero's own.
void ShowShortfall(int number) {
  BlankReasonLine();
  GotoXY(2, kReasonRow);
  TextColor(kLightRed);
  ConWrite(Concat({"Нужен навык \""_cp, SkillText(number), "\" не ниже "_cp, std::to_string(ItemRequirement(number)),
                   ", а у вас "_cp, std::to_string(HeroSkill(SkillFor(number)))}));
}

int RowOf(int slot) { return slot - InventoryScroll.first + kListTop; }

void DrawLine(int slot) {
  const TBackpackSlot& content = BackpackSlot(slot);
  GotoXY(kListColumn, RowOf(slot));
  TextColor(content.Item == 0 ? kWhite : FindItem(content.Item).Color);
  ConWrite(Concat({" ", std::to_string(slot), "): ", SlotText(content)}));
  PadLine();
}

void DrawList() {
  const int last = std::min(InventoryScroll.first + kListLines - 1, kBackpackSlots);
  for (int slot = InventoryScroll.first; slot <= last; ++slot) DrawLine(slot);
}

// hint: the marking has just moved here, so a disguised item points to "h" for its particulars.
void Mark(int slot, bool hint = true) {
  const TBackpackSlot& content = BackpackSlot(slot);
  // A refusal's reason was said of the item marked before.
  if (hint) BlankReasonLine();
  GotoXY(kListColumn, RowOf(slot));
  TextColor(kMarkedColor);
  ConWrite(Concat({">", std::to_string(slot), "):[", SlotText(content), "]"}));
  PadLine();
  ClearRightHalf();
  if (SaleHints) return ShowSaleHint(content);
  if (content.Item == 0) return;
  // A disguise would give itself away on the panel: its particulars wait for "h".
  if (!Disguisable(content.Item))
    DrawItemInfo(content.Item, kPanelColumn);
  else if (hint)
    AddMessage("h - информация о предмете"_cp, MessageKind::Plain);
}

// The screen's own keys under its frame: Enter, not the map's "e", uses a thing here.
void DrawKeyLegend(InventoryMode mode) {
  GotoXY(2, 52);
  TextColor(kLightGrey);
  switch (mode) {
    case InventoryMode::Normal:
      return ConWrite("Enter - применить, надеть, взять в руки  h - о предмете  d - выбросить  D - метнуть  Esc - выход"_cp);
    case InventoryMode::Sale: return ConWrite("Enter - продать  h - о предмете  Esc - выход"_cp);
    case InventoryMode::Identify: return ConWrite("Enter - опознать  h - о предмете  Esc - выход"_cp);
  }
}

void DrawScreen(const Screen& screen) {
  DrawSplitFrame(kWhite);
  DrawKeyLegend(screen.mode);
  SaveRightHalf();
  DrawList();
  Mark(screen.marked);
}

void ScrollTo(int first, int last) {
  InventoryScroll = {first, last};
  DrawList();
}

void MoveDown(Screen& screen) {
  DrawLine(screen.marked);
  if (++screen.marked > kBackpackSlots) {
    screen.marked = 1;
    ScrollTo(1, kWindowSize);
  } else if (screen.marked > InventoryScroll.last) {
    ScrollTo(screen.marked - kWindowSize + 1, screen.marked);
  }
  Mark(screen.marked);
}

void MoveUp(Screen& screen) {
  DrawLine(screen.marked);
  if (--screen.marked < 1) {
    screen.marked = kBackpackSlots;
    ScrollTo(kBackpackSlots - kListLines + 1, kBackpackSlots);
  } else if (screen.marked < InventoryScroll.first) {
    ScrollTo(screen.marked, screen.marked + kWindowSize - 1);
  }
  Mark(screen.marked);
}

void InformationScreen(const Screen& screen) {
  const int number = BackpackSlot(screen.marked).Item;
  if (number == 0) return;
  ClrScr();
  DrawItemInfo(number, 3);
  ReadKey();
  DrawScreen(screen);
}

void Drop(TBackpackSlot& slot) {
  if (RefusedAsParalysed()) return;
  if (slot.Item == 0) {
    AddMessage(kNothingToDrop, MessageKind::Notice);
    return;
  }
  const std::optional<MapPos> at = PlaceToPutDown();
  if (!at) {
    AddMessage(kCannotDropHere, MessageKind::Alarm);
    return;
  }
  TMapCell& cell = LevelMap.At(at->x, at->y);
  cell.Item = slot.Item;
  cell.ItemCount = slot.Count;
  const int pieces = HasClip(slot.Item) ? 1 : slot.Count;
  for (int piece = 0; piece < pieces; ++piece) CallItemProc(slot.Item, ItemSlot::OnDrop, at->x, at->y);
  if (slot.Item == kInfraredGlasses) Hero.InfraredGlasses = 0;
  slot = TBackpackSlot{};
}

// The weapon in hand and the marked slot change places, each with its rounds. An empty
// slot counts as bare hands, so wielding it puts the weapon away.
void Wield(TBackpackSlot& slot) {
  if (CanUse(slot.Item, ItemRequirement(slot.Item)) == 0) {
    AddMessage("          Не могу это использовать"_cp, MessageKind::Alarm);
    ShowShortfall(slot.Item);
    return;
  }
  const int taken = slot.Item, old = Hero.Equipment[kWeapon];
  const int oldCount = old == 0 ? 0 : HasClip(old) ? Hero.LoadedRounds : 1;
  Hero.Equipment[kWeapon] = taken;
  Hero.LoadedRounds = slot.Count;
  slot = TBackpackSlot{old, oldCount, 0, {}};
  CallItemProc(taken, ItemSlot::OnWear, 0, 0);
  CallItemProc(old, ItemSlot::OnRemove, 0, 0);
}

void Wear(TBackpackSlot& slot, EquipSlot worn) {
  const int taken = slot.Item, old = Hero.Equipment[worn];
  CallItemProc(old, ItemSlot::OnRemove, 0, 0);
  Hero.Equipment[worn] = taken;
  CallItemProc(taken, ItemSlot::OnWear, 0, 0);
  slot = TBackpackSlot{old, old == 0 ? 0 : 1, 0, {}};
}

bool Cursed(int bracelet) { return bracelet >= kFirstCursedBracelet; }
EquipSlot HandSlot(int hand) { return hand == kRightHand ? kRightBracelet : kLeftBracelet; }

// A free hand, else the hand whose bracelet can come off (the right one first); 0 when
// both are cursed.
int HandForBracelet() {
  const int right = Hero.Equipment[kRightBracelet], left = Hero.Equipment[kLeftBracelet];
  if (right == 0) return kRightHand;
  if (left == 0) return kLeftHand;
  if (!Cursed(right)) return kRightHand;
  if (!Cursed(left)) return kLeftHand;
  return 0;
}

After PutOnBracelet(TBackpackSlot& slot) {
  const int hand = HandForBracelet();
  if (hand == 0) {
    AddMessage("Не могу снять ни один браслет!"_cp, MessageKind::Plain);
    return After::Stay;
  }
  // The slot empties first, so the bracelet taken off always finds room.
  const int taken = slot.Item;
  slot = TBackpackSlot{};
  int& worn = Hero.Equipment[HandSlot(hand)];
  if (worn != 0) ReturnToBackpack(worn, hand);
  worn = taken;
  AddMessage(Concat({"Вы надели технобраслет "_cp, FindItem(taken).Name}), MessageKind::Plain);
  CallItemProc(taken, ItemSlot::OnWear, 0, hand);
  // Blindness resistance changes how the hero sees: back to the map at once.
  return taken == kBlindnessBracelet ? After::Leave : After::Stay;
}

After UseByAction(TBackpackSlot& slot) {
  const int code = UseCode(slot.Item);
  if (code == kWield)
    Wield(slot);
  else if (code == kPutOnHand)
    return PutOnBracelet(slot);
  else if (code >= kFirstWear && code <= kLastWear)
    Wear(slot, kWornSlots[code - kFirstWear]);
  return After::Stay;
}

After UseByProcedure(TBackpackSlot& slot, int slotNumber) {
  const int number = slot.Item;
  const Titem item = FindItem(number);
  if (IsNanocode(number)) {
    AddMessage(Concat({"Задействован нанокод"_cp, item.Name}), MessageKind::Plain);
    TakeOnePiece(slot);
    CallItemProc(number, ItemSlot::OnUse, slotNumber, 0);
    return (item.ClosesInventory & 1) ? After::LeaveAtOnce : After::Stay;
  }
  if (IsNanorobot(number)) {
    AddMessage(Concat({"Приняты нанороботы"_cp, item.Name}), MessageKind::Plain);
    CallItemProc(number, ItemSlot::OnUse, slotNumber, 0);
    TakeOnePiece(slot);
  } else if (IsImplant(number)) {
    if (HeroSkill(ItemSkill::Medicine) < item.Requirement)
      AddMessage("Ваших навыков в хирургии недостаточно для установки имплантанта"_cp, MessageKind::Plain);
    else
      CallItemProc(number, ItemSlot::OnUse, item.Power, number - kFirstImplant + 1);
  } else if (item.Kind == ikFood || item.Kind == ikMedicine) {
    CallItemProc(number, ItemSlot::OnUse, 0, 0);
    TakeOnePiece(slot);
  } else if (number == kNanoScout) {
    // The capsule is spent at once, and the player takes the clone straight to the map.
    TakeOnePiece(slot);
    CallItemProc(number, ItemSlot::OnUse, slotNumber, 0);
    return After::Leave;
  }
  return After::Stay;
}

After Use(int slotNumber) {
  const BannerLogged logged;
  if (RefusedAsParalysed()) return After::Stay;
  TBackpackSlot& slot = BackpackSlot(slotNumber);
  MarkIdentified(slot.Item);
  if (FindItem(slot.Item).OnUse == ItemProc::None) return UseByAction(slot);
  return UseByProcedure(slot, slotNumber);
}

// The identification nanocode names a disguised bracelet or nanocode and is done; anything
// else keeps the screen open for another pick.
After IdentifyPicked(int slotNumber) {
  const int number = BackpackSlot(slotNumber).Item;
  if (number == 0) return After::Stay;
  if ((IsBracelet(number) || IsNanocode(number)) && !IsIdentified(number)) {
    MarkIdentified(number);
    const Titem item = FindItem(number);
    const std::string_view family = IsBracelet(number) ? " технобраслет"_cp : "Нанокод"_cp;
    AddMessage(Concat({family, item.Name, " (", item.Description, ")"}), MessageKind::Plain);
    return After::Leave;
  }
  AddMessage("Этот предмет не нуждается в идентификации"_cp, MessageKind::Plain);
  return After::Stay;
}

After Throw(const Screen& screen) {
  if (BackpackSlot(screen.marked).Item != 0) return After::Throw;
  AddMessage(kNothingToDrop, MessageKind::Notice);
  return After::Stay;
}

// The marked slot may have changed: the list and the panel show it anew, and the message
// the action left stays in view.
After Redrawn(const Screen& screen, After after) {
  DrawList();
  Mark(screen.marked, false);
  return after;
}

After Handle(Screen& screen, char key) {
  const bool normal = screen.mode == InventoryMode::Normal;
  const bool identifying = screen.mode == InventoryMode::Identify;
  switch (key) {
    case '2':
      MoveDown(screen);
      break;
    case '8':
      MoveUp(screen);
      break;
    case 'h':
      InformationScreen(screen);
      break;
    case 'd':
      if (normal) {
        Drop(BackpackSlot(screen.marked));
        return Redrawn(screen, After::Stay);
      }
      break;
    case 'D':
      if (!identifying) return Throw(screen);
      break;
    case static_cast<char>(kKeyEnter):
      if (normal) return Redrawn(screen, Use(screen.marked));
      if (identifying) return IdentifyPicked(screen.marked);
      if (screen.mode == InventoryMode::Sale) {
        SellFromSlot(BackpackSlot(screen.marked));
        return Redrawn(screen, After::Stay);
      }
      break;
    case 'i':
      if (!identifying) return After::Leave;
      break;
    case static_cast<char>(kKeyEsc):
      if (!identifying || ConfirmLeavingAfterNanocode()) return After::Leave;
      break;
    default:
      break;
  }
  return After::Stay;
}

// A click marks the slot on its row, and a click on the marked slot does what Enter does; the
// wheel moves the marking as "8" and "2" do.
After HandleMouse(Screen& screen, std::uint8_t input) {
  if (const int turn = WheelTurn(input)) return Handle(screen, turn < 0 ? '8' : '2');
  const int row = ClickedRow(input);
  const int slot = row - kListTop + InventoryScroll.first;
  if (row == 0 || slot < InventoryScroll.first || slot > InventoryScroll.last || slot > kBackpackSlots)
    return After::Stay;
  if (slot == screen.marked) return Handle(screen, static_cast<char>(kKeyEnter));
  DrawLine(screen.marked);
  screen.marked = slot;
  Mark(screen.marked);
  return After::Stay;
}

}  // namespace

InventoryRequest InventoryScreen(InventoryMode mode) {
  CompactBackpack();
  Screen screen{1, mode};
  SaleHints = mode == InventoryMode::Sale;
  // The window kept from last time must show the marked first slot.
  if (InventoryScroll.first != 1) InventoryScroll = {1, kWindowSize};
  DrawScreen(screen);
  for (;;) {
    WriteTotals();
    const std::uint8_t input = CommandKey(ReadInput());
    const After after = input == kMouseKey ? HandleMouse(screen, input) : Handle(screen, static_cast<char>(input));
    if (after == After::Stay) continue;
    if (after == After::Throw) return {InventoryAction::Throw, screen.marked};
    if (after == After::Leave) CompactBackpack();
    return {};
  }
}
