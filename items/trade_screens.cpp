/*
 * Provides the buy screen, the trader's menu and the hooks that let conversation scripts open
 * these screens. BuyScreen copies a stock list into WorkingList, marks and buys entries by key or
 * click, and writes the copy back when Esc closes it. Buy asks how many to buy, checks money,
 * carrying limits and weight, and takes payment. It then moves the goods into the backpack,
 * running each item's pick-up procedure. TraderMenu dispatches to selling, the three buy screens
 * and the healer, and ConnectScriptsToItems hands the scripts the same entry points.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "catalogue/items.h"
#include "console/console.h"
#include "console/mouse.h"
#include "console/cp1251.h"
#include "items/backpack.h"
#include "items/inventory_screen.h"
#include "items/item_procs.h"
#include "items/item_screens.h"
#include "items/trade.h"
#include "story/script_hooks.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/wording.h"
#include "world/count_ending.h"
#include "world/item_names.h"

namespace {

constexpr int kStockTop = 3, kStockColumn = 3, kStockBar = 50, kHintRow = 51;
constexpr int kPanelColumn = 52;

// The list being bought from while its screen is open.
std::array<TBackpackSlot, kTraderSlots> WorkingList;

bool Magazine(int number) { return HasClip(number); }

std::string StockLine(int entry, bool marked) {
  const TBackpackSlot& stock = WorkingList[static_cast<std::size_t>(entry - 1)];
  // Two digits are used, so entries print as 01, 02 and so on up to 99.
  const char number[] = {static_cast<char>('0' + entry / 10), static_cast<char>('0' + entry % 10), '\0'};
  std::string name = stock.Item == 0 ? std::string("--") : ItemName(stock.Item);
  // A magazine weapon shows its rounds against its clip size, as 12\30; other stacks show a count
  // only when it is above 1.
  if (Magazine(stock.Item)) name += Concat({" (", std::to_string(stock.Count), "\\", std::to_string(FindItem(stock.Item).ClipSize), ")"});
  else if (stock.Count > 1) name += Concat({" (", std::to_string(stock.Count), ")"});
  return marked ? Concat({">", number, ")[", name, "]"}) : Concat({" ", number, ") ", name});
}

void DrawStockLine(int entry, bool marked) {
  const TBackpackSlot& stock = WorkingList[static_cast<std::size_t>(entry - 1)];
  GotoXY(kStockColumn, kStockTop + entry - 1);
  TextColor(marked ? kCyan : (stock.Item == 0 ? kWhite : FindItem(stock.Item).Color));
  std::string line = StockLine(entry, marked);
  // Padding to the bar's width overwrites any longer line drawn there before, such as the
  // bracketed marked form.
  line.resize(std::max<std::size_t>(line.size(), kStockBar - 1 - kStockColumn), ' ');
  ConWrite(line);
}

void BlankRow(int row) {
  GotoXY(1, row);
  ConWrite(std::string(kConsoleColumns, ' '));
  GotoXY(1, row);
}

void DrawBuyScreen() {
  ClrScr();
  DrawScreenFrame(kWhite, 58 - kStockBar);
  TextColor(kWhite);
  for (int row = 2; row < kStockBar; ++row) ConPutChar(kStockBar, row, '|');
  ConPutChar(kStockBar, 1, '+');
  ConPutChar(kStockBar, kStockBar, '+');
  for (int entry = 1; entry <= kTraderSlots; ++entry) DrawStockLine(entry, false);
  SaveRightHalf();
}

void ShowMarkedEntry(int entry) {
  const TBackpackSlot& stock = WorkingList[static_cast<std::size_t>(entry - 1)];
  DrawStockLine(entry, true);
  if (stock.Item != 0) DrawItemInfo(stock.Item, kPanelColumn);
  BlankRow(kHintRow);
  TextColor(kWhite);
  if (stock.Item != 0) {
    const std::int32_t price = BuyPrice(stock.Item);
    ConWrite(Concat({"Пожалуй, я продам тебе это всего за "_cp, std::to_string(price), " монет"_cp, CountEnding(price)}));
  }
  WriteTotals();
}

// How many to buy: nothing when the player thinks better of it or mistypes.
std::optional<int> AskCount(int available) {
  BlankRow(kHintRow);
  TextColor(kWhite);
  ConWrite(" Количество: "_cp);
  std::string typed;
  for (;;) {
    const std::uint8_t key = ReadKey();
    if (LastKeyNamed) continue;  // an arrow is not the digit it moves like
    if (key == kKeyEsc) return std::nullopt;
    if (key == kKeyEnter) break;
    if (key == kKeyBackspace && !typed.empty()) {
      typed.pop_back();
      GotoXY(WhereX() - 1, kHintRow);
      ConWrite(" ");
      GotoXY(WhereX() - 1, kHintRow);
    } else if (key != kKeyBackspace && typed.size() < 10) {
      typed += static_cast<char>(key);
      ConWrite(std::string(1, static_cast<char>(key)));
    }
  }
  // Enter on nothing buys one. Typing is capped at 10 characters, so stoll sees at most ten
  // digits. A non-digit, zero, or more than the stock cancels with a message.
  if (typed.empty()) return 1;
  if (!std::all_of(typed.begin(), typed.end(), [](char ch) { return ch >= '0' && ch <= '9'; }) || std::stoll(typed) <= 0) {
    AddMessage("Некорректный ввод!"_cp, MessageKind::Alarm);
    return std::nullopt;
  }
  if (std::stoll(typed) > available) {
    AddMessage("У меня нет столько!"_cp, MessageKind::Alarm);
    return std::nullopt;
  }
  return static_cast<int>(std::stoll(typed));
}

// Money is paid before the rounds are poured: what finds no room goes back to the shelf.
void Buy(TBackpackSlot& stock) {
  const int number = stock.Item;
  // A single piece or a magazine is bought without asking. A magazine is priced once and carries
  // every round, so k only counts pieces of other stacks.
  const bool whole = stock.Count < 2 || Magazine(number);
  const std::optional<int> count = whole ? std::optional<int>(stock.Count) : AskCount(stock.Count);
  if (!count) return;
  const int k = std::max(*count, 1);
  // The 64-bit product keeps a large count times the price from overflowing before it is compared
  // with the money.
  const std::int64_t price = Magazine(number) ? BuyPrice(number) : std::int64_t{BuyPrice(number)} * k;
  if (price > Hero.Money) return AddMessage("У меня нет столько денег"_cp, MessageKind::Alarm);
  if (!CanCarry(number, k)) {
    // FitsWeight picks the wording: too many pieces to carry, or too heavy.
    return AddMessage(FitsWeight(number, k) ? "Я не смогу унести столько"_cp : "Слишком тяжело"_cp, MessageKind::Alarm);
  }
  Hero.Money -= static_cast<std::int32_t>(price);
  if (FindItem(number).Kind == ikAmmo) {
    int rounds = k;
    MergeAmmo(number, rounds);
    // Example: with 50 in stock the player buys 30 and 5 find no room, so the stock becomes 50 -
    // 30 + 5 = 25.
    stock.Count = stock.Count - k + rounds;
    CallItemProc(number, ItemSlot::OnPickUp, 0, 0);
  } else if (Magazine(number)) {
    AddToBackpack(number, stock.Count);
    stock.Count = 0;
    CallItemProc(number, ItemSlot::OnPickUp, 0, 0);
  } else {
    AddMessage("Продано!"_cp, MessageKind::Plain);
    // Other items enter one piece at a time, each with its own pick-up call.
    for (int piece = 0; piece < k; ++piece) {
      ReturnToBackpack(number, 0);
      --stock.Count;
      CallItemProc(number, ItemSlot::OnPickUp, 0, 0);
    }
  }
  // An emptied entry is reset, so it shows as -- and Enter on it does nothing.
  if (stock.Count <= 0) stock = {};
}

// The trader's menu, in the order Enter carries out.
constexpr std::string_view kMenuLines[] = {
    "У меня есть кое - какое барахло на продажу"_cp,
    "Посмотрим, какое оружие у тебя есть"_cp,
    "Что ты можешь предположить из доспехов?"_cp,
    "Посмотрим, что у тебя есть..."_cp,
    "Я болен, вылечи меня"_cp,
    "Нет, ничего, просто проходил мимо"_cp,
};

void DrawTraderMenu(int selected) {
  ClrScr();
  TextColor(kWhite);
  GotoXY(1, 1);
  ConWrite(" Что тебе нужно, путник?"_cp);
  for (int line = 0; line < 6; ++line) {
    GotoXY(3, 3 + line);
    TextColor(line == selected ? kLightRed : kWhite);
    ConWrite(kMenuLines[line]);
  }
}

void OpenScreenForScript(TradeScreen screen) {
  switch (screen) {
    case TradeScreen::Sell: return SellScreen();
    case TradeScreen::BuyWeapons: return BuyScreen(kWeaponStock);
    case TradeScreen::BuyArmor: return BuyScreen(kArmourStock);
    case TradeScreen::BuyOther: return BuyScreen(kGoodsStock);
    case TradeScreen::Healer: return Healer();
    case TradeScreen::Surgeon: return ImplantSurgeon();
  }
}

bool AddForScript(int number, int count) { return AddToBackpack(number, count); }

}  // namespace

void BuyScreen(int list) {
  TBackpackSlot* stock = StockList(list);
  // Purchases change only the copy, and the Hero list receives it back after Esc.
  std::copy(stock, stock + kTraderSlots, WorkingList.begin());
  DrawBuyScreen();
  int marked = 1;
  for (;;) {
    ShowMarkedEntry(marked);
    // The trader's words stand in the message frame, as on the map; once a key is asked for
    // they have been read, so the next refusal does not hold the screen for another.
    DrawMessageLines();
    std::uint8_t key = ReadInput();
    // A click marks the entry on its row; a click on the marked one buys it, as Enter does.
    if (const int entry = ClickedRow(key) - kStockTop + 1; entry >= 1 && entry <= kTraderSlots) {
      if (entry != marked) {
        DrawStockLine(marked, false);
        marked = entry;
        continue;
      }
      key = kKeyEnter;
    }
    DrawStockLine(marked, false);
    ClearRightHalf();
    // Entries are 1-based: '2' wraps the last entry to 1, and '8' wraps 1 to the last through
    // (marked + N - 2) % N + 1.
    if (key == '2') marked = marked % kTraderSlots + 1;
    else if (key == '8') marked = (marked + kTraderSlots - 2) % kTraderSlots + 1;
    else if (key == kKeyEnter && WorkingList[static_cast<std::size_t>(marked - 1)].Item != 0)
      Buy(WorkingList[static_cast<std::size_t>(marked - 1)]);
    else if (key == kKeyEsc) break;
  }
  std::copy(WorkingList.begin(), WorkingList.end(), stock);
}

void SellScreen() { InventoryScreen(InventoryMode::Sale); }

void TraderMenu() {
  int selected = 0;
  for (;;) {
    DrawTraderMenu(selected);
    std::uint8_t key = ReadInput();
    if (const int line = ClickedRow(key) - 3; line >= 0 && line < 6) {  // a click chooses the line
      selected = line;
      key = kKeyEnter;
    }
    if (key == '2') selected = (selected + 1) % 6;
    else if (key == '8') selected = (selected + 5) % 6;
    else if (key == kKeyEsc) break;
    else if (key == kKeyEnter) {
      if (selected == 0) SellScreen();
      else if (selected <= 3) BuyScreen(kWeaponStock + selected - 1);
      else if (selected == 4) Healer();
      else break;
    }
  }
  ClrScr();
}

void ConnectScriptsToItems() {
  // Scripts reach backpack adding, the carried weight and every trade screen only through these
  // hooks, so this must run before a script uses them.
  ScriptServices.addItem = AddForScript;
  ScriptServices.carriedWeight = CarriedWeight;
  ScriptServices.openScreen = OpenScreenForScript;
}
