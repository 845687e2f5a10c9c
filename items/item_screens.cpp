/*
 * Draws what the inventory and equipment screens share: the frame split by a bar, the right-hand
 * panel describing one item, the totals at its foot, and the yes/no question after a nanocode. The
 * empty right half is saved once by SaveRightHalf and put back by ClearRightHalf, so saving must
 * come after DrawSplitFrame and before any panel text. DrawItemInfo writes fixed panel rows and
 * hands the description to WriteWrapped, which breaks lines before kPanelRightEdge. ImplantCost is
 * also shown in the panel while the surgeon's screen is open.
 */
#include "items/item_screens.h"

#include <algorithm>
#include <string>

#include "catalogue/items.h"
#include "console/command_keys.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "console/picture.h"
#include "world/item_names.h"
#include "items/backpack.h"
#include "items/skills.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/wording.h"
#include "world/records.h"

namespace {

// The bar runs down to this row, and the panel ends one row above it.
constexpr int kFrameBottom = 51;
// The right half behind the bar, inside the frame.
constexpr int kHalfLeft = kSplitColumn + 1, kHalfRight = 99, kHalfTop = 2, kHalfBottom = kFrameBottom - 1;

// The panel's rows: name, then power, skill or price, weight, and the description below.
constexpr int kNameRow = 3, kPowerRow = 5, kSkillRow = 6, kWeightRow = 7, kDescriptionRow = 9;

// The color stays set afterwards, so a following ConWrite keeps it unless TextColor changes it.
void WriteAt(int column, int row, std::string_view text, std::int32_t color = kWhite) {
  GotoXY(column, row);
  TextColor(color);
  ConWrite(text);
}

// The cells of the right half and the pixels under them.
template <class Fn>
void ForRightHalf(Fn region) {
  using console::kCellHeight, console::kCellWidth;
  // The pixel rectangle comes first, then the same area in cells. Cells are 1-based, hence the -1
  // on the left and top. For example, kHalfLeft 51 starts at pixel 50 * kCellWidth, and the right
  // and bottom pixel edges reach one pixel further.
  region((kHalfLeft - 1) * kCellWidth, (kHalfTop - 1) * kCellHeight, kHalfRight * kCellWidth + 1,
         kHalfBottom * kCellHeight + 1, kHalfLeft, kHalfTop, kHalfRight, kHalfBottom);
}

// Items without a requirement leave the skill row empty. While the surgeon's screen is open the
// row shows the implant price instead of the skill. Otherwise it shows the skill and required
// level, red when HeroSkill falls short.
void SkillOrPrice(const Titem& item, int column) {
  if (item.Requirement <= 0) return;
  if (Hero.SurgeonOpen) {
    WriteAt(column, kSkillRow, Concat({"Установка будет стоить "_cp, std::to_string(ImplantCost(item)), " монет"_cp}));
    return;
  }
  const int own = HeroSkill(SkillFor(item.Number));
  const bool skilled = own >= item.Requirement;
  WriteAt(column, kSkillRow, "Навык: "_cp);
  TextColor(skilled ? kWhite : kLightRed);
  ConWrite(Concat({SkillText(item.Number), " (", std::to_string(item.Requirement), ")"}));
  // A shortfall is told with the hero's own level beside the one asked for.
  if (!skilled) ConWrite(Concat({", у вас "_cp, std::to_string(own)}));
}

}  // namespace

// Each point of Trading takes 5 off the price before it is multiplied by five times the
// requirement. For example, Price 100, Trading 4 and Requirement 2 give (100 - 20) * 2 * 5 = 800.
// A result of zero or below is raised to 1.
int ImplantCost(const Titem& item) { return std::max((item.Price - Hero.Trading * 5) * item.Requirement * 5, 1); }

void DrawSplitFrame(std::int32_t color) {
  ClrScr();
  DrawScreenFrame(color, 58 - kFrameBottom);
  // The bar fills rows 2..50, leaving rows 1 and 51 for the '+' joints with the frame.
  for (int row = 2; row < kFrameBottom; ++row) PutCell(kSplitColumn, row, color, '|');
  PutCell(kSplitColumn, 1, color, '+');
  PutCell(kSplitColumn, kFrameBottom, color, '+');
}

// Left of the bar the padding stops just before it: from column 45 it writes five blanks, ending
// with the cursor on column 50. From the bar onwards it pads to the console's last column.
void PadLine() {
  const int end = WhereX() < kSplitColumn ? kSplitColumn : kConsoleColumns;
  while (WhereX() < end) ConWrite(" ");
}

void SaveRightHalf() { ForRightHalf(SaveScreenRegion); }
// Wiping works by restoring the snapshot, so it shows whatever stood in the half when
// SaveRightHalf ran.
void ClearRightHalf() { ForRightHalf(RestoreScreenRegion); }

// Goes word by word, writing each word together with the blanks before it, so runs of spaces
// inside a line survive. For example, with the cursor at 95, a blank plus a four-letter word would
// end at 99, past 97, so the word starts the next row at the column and the blank is dropped.
int WriteWrapped(std::string_view text, int column, int row) {
  GotoXY(column, row);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t wordStart = text.find_first_not_of(' ', pos);
    // Only blanks remain, so trailing spaces are never written.
    if (wordStart == std::string_view::npos) break;
    const std::size_t wordEnd = std::min(text.find(' ', wordStart), text.size());
    std::string_view blanks = text.substr(pos, wordStart - pos);
    const std::string_view word = text.substr(wordStart, wordEnd - wordStart);
    const int lastColumn = WhereX() + static_cast<int>(blanks.size() + word.size()) - 1;
    // A word longer than the panel is written unbroken when the cursor already stands at the start
    // column, so it never moves down row after row.
    if (lastColumn > kPanelRightEdge && WhereX() > column) {
      GotoXY(column, ++row);
      blanks = {};
    }
    ConWrite(blanks);
    ConWrite(word);
    pos = wordEnd;
  }
  return row;
}

void DrawItemInfo(int number, int column) {
  const Titem item = FindItem(number);
  WriteAt(column, kNameRow, AppearanceName(number));
  const std::string_view itemClass = ItemClassName(number);
  // Only the classes named "Weapon" and "Armor" fill the power row; any other class leaves it
  // blank.
  if (itemClass == "Weapon") WriteAt(column, kPowerRow, Concat({"Урон: "_cp, std::to_string(item.Power)}));
  if (itemClass == "Armor") WriteAt(column, kPowerRow, Concat({"Защита: "_cp, std::to_string(item.Power)}));
  SkillOrPrice(item, column);
  WriteAt(column, kWeightRow, Concat({"Вес: "_cp, std::to_string(item.Weight)}));
  TextColor(kWhite);
  // An unknown thing still gets a word: what it does is learnt by trying it.
  WriteWrapped(IsIdentified(number) ? item.Description
                                    : "Что это за вещь и как она действует, станет ясно, только если ее испытать."_cp,
               column, kDescriptionRow);
}

bool RefusedAsParalysed() {
  if (Hero.Paralysis <= 0) return false;
  AddMessage("Вы парализованы!"_cp, MessageKind::Plain);
  return true;
}

// Loops until one of four keys comes and ignores every other key. Only lower-case y and n are
// matched, with Enter meaning yes and Esc meaning no.
bool ConfirmLeavingAfterNanocode() {
  AddMessage("Нанокод был использован. Вы действительно хотите выйти?(Y/N)"_cp, MessageKind::Plain);
  for (;;) {
    const std::uint8_t key = ReadCommandKey();
    if (key == 'y' || key == kKeyEnter) return true;
    if (key == 'n' || key == kKeyEsc) return false;
  }
}

// The three lines stand on rows 47..49 from column 53, right of the bar. Each is padded to the
// frame, so a number shorter than the last one drawn leaves no stale digits.
void WriteTotals() {
  constexpr int kTotalsColumn = 53, kTotalsRow = 47;
  const std::string lines[] = {
      Concat({"Золото: "_cp, std::to_string(Hero.Money)}),
      Concat({"Здоровье: "_cp, std::to_string(Hero.Health), "\\", std::to_string(Hero.MaxHealth)}),
      Concat({"Переносимый вес: "_cp, std::to_string(CarriedWeight()), "\\", std::to_string(Hero.Capacity)}),
  };
  TextColor(kWhite);
  for (int i = 0; i < 3; ++i) {
    GotoXY(kTotalsColumn, kTotalsRow + i);
    ConWrite(lines[i]);
    PadLine();
  }
}
