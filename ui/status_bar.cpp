// Rows 51..58 under the map: the place and the hero's health, what he holds and the
// time, the hint line, his condition, and the two message lines in their frame.
#include <string>

#include "catalogue/items.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "world/backpack.h"
#include "world/calendar.h"
#include "world/item_names.h"
#include "world/map.h"
#include "world/records.h"

namespace {

void BlanksUpTo(int column) {
  while (WhereX() <= column) ConWrite(" ");
}

// Coordinates are 1-based columns and rows, and a cell holding 0 counts as blank as well as a
// space.
bool Blank(int column, int row) {
  const char c = ScreenChars[column - 1][row - 1];
  return c == ' ' || c == 0;
}

// True when every column from 1 through `last` of the row is blank; with `last` below 1 it is true
// at once.
bool BlankUpTo(int last, int row) {
  for (int column = 1; column <= last; ++column)
    if (!Blank(column, row)) return false;
  return true;
}

// A 100-column rule: '+' in columns 1 and 100 with 98 dashes between.
void Frame(int row) {
  GotoXY(1, row);
  ConWrite("+" + std::string(98, '-') + "+");
}

// Below `red` is red, else below `yellow` is yellow, else white; with 100 and 1000, a value of 50
// is red, 500 yellow and 5000 white.
std::int32_t LevelColour(int value, int red, int yellow) { return value < red ? kRed : value < yellow ? kYellow : kWhite; }

// A condition shown in red while the hero's counter, reached through the member pointer, is above
// zero.
struct Condition {
  int column;
  std::string_view word;
  const std::int32_t THero::*counter;
};

// The cursor is saved and put back, so the condition line can be redrawn in the middle of a turn
// without moving it.
void WriteConditionLine() {
  const int savedX = WhereX(), savedY = WhereY();
  GotoXY(1, 54);
  if (Hero.ScoutMode) {
    TextColor(kLightGrey);
    ConWrite("Нажмите \"O\", чтобы немедленно убить дрона и переключиться на персонажа."_cp);
    BlanksUpTo(99);
    GotoXY(savedX, savedY);
    return;
  }
  ConWrite(std::string(100, ' '));
  auto word = [](int column, std::string_view text, std::int32_t color) {
    GotoXY(column, 54);
    TextColor(color);
    ConWrite(text);
  };
  // These two fall as they worsen: shown only under 10000, red under 100 and yellow under 1000.
  if (Hero.Energy < 10000) word(2, "Усталость"_cp, LevelColour(Hero.Energy, 100, 1000));
  if (Hero.Satiety < 10000) word(13, "Голод"_cp, LevelColour(Hero.Satiety, 100, 1000));
  // These two grow as they worsen: above 10 is red, above 5 yellow, so a bleeding of 7 shows
  // yellow.
  auto growing = [](int v) { return v > 10 ? kRed : v > 5 ? kYellow : kWhite; };
  if (Hero.Bleeding > 0) word(20, "Кровотечение"_cp, growing(Hero.Bleeding));
  if (Hero.Disease > 0) word(34, "Болезнь"_cp, growing(Hero.Disease));
  // Each word has a fixed column, so a word keeps its place whether or not the others are shown.
  static const Condition kRedConditions[] = {
      {43, "Испуг"_cp, &THero::Fear},         {50, "Слепота"_cp, &THero::Blindness},
      {59, "Глухота"_cp, &THero::Deafness},   {68, "Паралич"_cp, &THero::Paralysis},
      {77, "Отравление"_cp, &THero::Poison},  {89, "Контузия"_cp, &THero::Concussion},
  };
  for (const Condition& c : kRedConditions)
    if (Hero.*c.counter > 0) word(c.column, c.word, kRed);
  GotoXY(savedX, savedY);
}

// With a current message, the entry before the last non-empty one is shown, otherwise the last one
// itself; for example, with entries 1 to 3 filled and a current message, entry 2 is shown.
void PreviousMessage() {
  int n = kMessageLogLength;
  while (n >= 1 && Hero.MessageLog[n - 1].length == 0) --n;
  if (n >= 1) {
    if (Hero.CurrentMessage.length == 0) ConWrite(Hero.MessageLog[n - 1].View());
    else if (n > 1) ConWrite(Hero.MessageLog[n - 2].View());
  }
  BlanksUpTo(99);
  ConWrite("|");
}

void HealthAndDepth() {
  GotoXY(67, 51);
  TextColor(kDarkGreen);
  ConWrite("Здоровье:"_cp);
  const int h = Hero.Health, max = Hero.MaxHealth;
  // With a maximum of 90: 95 is cyan, 30 dark green, 10 yellow (it is above 9), and 9 red.
  TextColor(h > max ? kCyan : h >= max / 3 ? kDarkGreen : h > max / 10 ? kYellow : kRed);
  std::string value = std::to_string(h);
  // Right-aligned in four columns, so 7 shows as "   7".
  ConWrite(std::string(value.size() < 4 ? 4 - value.size() : 0, ' ') + value);
  if (Hero.SkillPoints > 0) {
    TextColor(kLightRed);
    ConWrite("  +  ");
  }
  if (Hero.Depth > 0) {
    TextColor(kLightGrey);
    ConWrite(std::string("Уровень: "_cp) + std::to_string(Hero.Depth));
  }
  BlanksUpTo(99);
}

// Row 52: what the hero holds; a gun shows its rounds loaded and those to spare.
void HandsLine() {
  GotoXY(1, 52);
  const int weapon = Hero.Equipment[kWeapon];
  const Titem item = FindItem(weapon);
  std::string text("В руках: "_cp);
  if (weapon != 0) text += item.Name;
  const bool gun = weapon != 0 && item.Ranged != 0;
  // The loaded rounds and the clip size are joined by a backslash, as in " (3\8)".
  if (gun && item.ClipSize > 0)
    text += " (" + std::to_string(Hero.LoadedRounds) + "\\" + std::to_string(item.ClipSize) + ")";
  if (gun) text += " [" + std::to_string(SpareAmmo()) + "]";
  TextColor(gun ? kLightGrey : kWhite);
  ConWrite(text);
  BlanksUpTo(99);
}

}  // namespace

// Normal conditions leave column 1 blank, so they can be rewritten here. The drone hint starts in
// column 1, so it stays until the row is cleared.
void RefreshConditionLine() {
  if (!Hero.BannerMode && Blank(1, 54)) WriteConditionLine();
}

void DrawMessageLines() {
  const int savedX = WhereX(), savedY = WhereY();
  TextColor(kLightGrey);
  // The frame is drawn only when row 58 does not already start with '+'.
  if (ScreenChars[0][57] != '+') {
    Frame(55);
    Frame(58);
  }
  GotoXY(1, 56);
  ConWrite("| ");
  PreviousMessage();
  // A current message stays on row 57 but is marked as seen. Without one, row 57 is blanked inside
  // the frame.
  if (Hero.CurrentMessage.length != 0) {
    Hero.CurrentMessage.length = 0;
  } else {
    GotoXY(1, 57);
    ConWrite("|" + std::string(98, ' ') + "|");
  }
  GotoXY(savedX, savedY);
}

void DrawStatusBar() {
  KeyHint("? или F1 - помощь по клавишам"_cp);
  const int savedX = WhereX(), savedY = WhereY();
  GotoXY(1, 51);
  TextColor(kWhite);
  ConWrite(LevelMap.Title.View());
  while (WhereX() < 67) ConWrite(" ");
  TextColor(kLightGrey);
  // A hint may begin with blanks (an item's look text does): any text left on the row goes.
  if (!BlankUpTo(99, 53)) {
    GotoXY(1, 53);
    ConWrite(std::string(99, ' '));
  }
  RefreshConditionLine();
  DrawMessageLines();
  // HandsLine pads row 52 to column 99, so the date and time are written after it, or they would
  // be erased.
  HandsLine();
  GotoXY(70, 52);
  const std::string time = TimeText();
  // TimeText gives "HH:MM.SS"; dropping the last three characters leaves "HH:MM", so "14:05.09"
  // shows as "14:05".
  ConWrite(DateText() + " " + time.substr(0, time.size() - 3));
  HealthAndDepth();
  GotoXY(savedX, savedY);
}

void ItemLookText() {
  const TMapCell& cell = LevelMap.At(Hero.X, Hero.Y);
  if (cell.Item != 0) AddMessage(LookName(cell.Item, cell.ItemCount), MessageKind::Hint);
}
