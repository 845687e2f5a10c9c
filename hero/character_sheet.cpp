/*
 * Draws the hero's sheet and also turns its lists into plain text lines. The header takes rows 2
 * to 10, and the skills follow from row 12 through a ListRows cursor. The conditions are written
 * directly in column 3 under the skill rows. The implants continue through the same cursor after
 * one empty row. The skill and condition tables hold pointers to THero fields, read through
 * Hero.*field, so the screen and the text lines list the same things in the same order.
 */
#include "hero/character_sheet.h"

#include <iterator>
#include <string>
#include <vector>

#include "catalogue/items.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "ui/screen.h"
#include "ui/wording.h"
#include "world/calendar.h"
#include "world/records.h"

namespace {

constexpr int kLeftColumn = 3;
constexpr int kRightColumn = 52;
// With 24 skills the list fills rows 12 to 35, so the conditions begin on row 36.
constexpr int kFirstStatRow = 12;
// The implants are items 69..104: flag n stands for item 68 + n.
constexpr int kFirstImplant = 68;

// A skill label paired with the THero field it reads, so one table serves both the screen and the
// text lines.
struct TStatLine {
  std::string_view label;
  std::int32_t THero::*field;
};

// clang-format off
// Label                               Hero field
constexpr TStatLine kStatLines[] = {
    {"Сила"_cp,                        &THero::Strength},
    {"Интеллект"_cp,                   &THero::Intellect},
    {"Удача"_cp,                       &THero::Luck},
    {"Торговля"_cp,                    &THero::Trading},
    {"Ловкость"_cp,                    &THero::Dexterity},
    {"Меткость"_cp,                    &THero::Accuracy},
    {"Выносливость"_cp,                &THero::Endurance},
    {"Медицина"_cp,                    &THero::Surgery},
    {"Незаместность"_cp,               &THero::Stealth},
    {"Внимание"_cp,                    &THero::Focus},
    {"Базовая защита"_cp,              &THero::ProtectBase},
    {"Защита от огня"_cp,              &THero::ProtectFire},
    {"Защита от электричества"_cp,     &THero::ProtectElectric},
    {"Пси - защита"_cp,                &THero::ProtectPsi},
    {"Оружие - примитив"_cp,           &THero::WeaponPrimitive},
    {"Огнестрельное оружие"_cp,        &THero::WeaponFire},
    {"Электрическое оружие"_cp,        &THero::WeaponElectric},
    {"Пси - оружие"_cp,                &THero::WeaponPsi},
    {"Сопротивление слепоте"_cp,       &THero::ResistBlindness},
    {"Сопротивление параличу"_cp,      &THero::ResistParalysis},
    {"Сопротивление страху"_cp,        &THero::ResistFear},
    {"Сопротивление яду"_cp,           &THero::ResistPoison},
    {"Сопротивление глюкам"_cp,        &THero::ResistHallucination},
    {"Сопротивление контузии"_cp,      &THero::ResistConcussion},
};
// clang-format on

enum class Test { Below, Above };

// A condition row holds when its field is below or above the limit, both strictly. Text and colour
// are what the sheet shows then.
struct TConditionLine {
  std::int32_t THero::*field;
  Test test;
  int limit;
  std::string_view text;
  std::int32_t color;
};

// Rows of one field are grades, worst first: only the first that holds is shown.
// clang-format off
// Field               Test         Limit  Text                               Colour
constexpr TConditionLine kConditionLines[] = {
    {&THero::Energy,     Test::Below, 100,   "Валится с ног!"_cp,               kRed},
    {&THero::Energy,     Test::Below, 1000,  "Очень устал!"_cp,                 kYellow},
    {&THero::Energy,     Test::Below, 10000, "Устал!"_cp,                       kLightGrey},
    {&THero::Satiety,    Test::Below, 100,   "Умирает от голода!"_cp,           kRed},
    {&THero::Satiety,    Test::Below, 1000,  "Очень голоден!"_cp,               kYellow},
    {&THero::Satiety,    Test::Below, 10000, "Голоден!"_cp,                     kLightGrey},
    {&THero::Disease,    Test::Above, 10,    "Смертельно болен!"_cp,            kRed},
    {&THero::Disease,    Test::Above, 5,     "Сильно болен!"_cp,                kYellow},
    {&THero::Disease,    Test::Above, 0,     "Болен!"_cp,                       kLightGrey},
    {&THero::Bleeding,   Test::Above, 10,    "Истекает кровью!"_cp,             kRed},
    {&THero::Bleeding,   Test::Above, 5,     "Сильное кровотечение!"_cp,        kYellow},
    {&THero::Bleeding,   Test::Above, 0,     "Кровотечение!"_cp,                kLightGrey},
    {&THero::Fear,       Test::Above, 0,     "Испуган"_cp,                      kLightRed},
    {&THero::Blindness,  Test::Above, 0,     "Ослеп!"_cp,                       kLightRed},
    {&THero::Deafness,   Test::Above, 0,     "Оглох!"_cp,                       kLightRed},
    {&THero::Paralysis,  Test::Above, 0,     "Парализован!"_cp,                 kLightRed},
    {&THero::Poison,     Test::Above, 0,     "Отравлен!"_cp,                    kLightRed},
    {&THero::Concussion, Test::Above, 0,     "Контужен!"_cp,                    kLightRed},
};
// clang-format on

std::string Number(std::int64_t value) { return std::to_string(value); }

// Leaves the colour set; callers that need white afterwards set it again.
void WriteAt(int column, int row, std::int32_t color, std::string_view text) {
  GotoXY(column, row);
  TextColor(color);
  ConWrite(text);
}

// Where the lists go: down column 3 and, past row 48, on down column 52 from its top.
class ListRows {
 public:
  explicit ListRows(int row) : row_(row) {}
  void MoveTo(int row) { row_ = row; }
  // Puts the cursor on the next line's place.
  void Next() {
    // Once the list passes into the right column right_ stays set, so later lines never go back to
    // the left.
    if (row_ < 3 || row_ > 48) {
      right_ = true;
      row_ = row_ > 2 ? row_ - 48 : 3;
    }
    GotoXY(right_ ? kRightColumn : kLeftColumn, row_);
    ++row_;
  }

 private:
  int row_;
  bool right_ = false;
};

void DrawHeader(std::int64_t carriedWeight) {
  WriteAt(kLeftColumn, 2, kWhite, Concat({Hero.Name.View(), " ", Number(Hero.Age), YearsWord(Hero.Age)}));
  // Only day and month are compared, so the date turns green on every birthday.
  const bool birthday = Hero.Day == Hero.BirthDay && Hero.Month == Hero.BirthMonth;
  WriteAt(kLeftColumn, 3, birthday ? kGreen : kWhite,
          Concat({"Дата рождения: "_cp, Number(Hero.BirthDay), " ", MonthName(Hero.BirthMonth), Number(Hero.BirthYear),
                  " г."_cp}));
  // A health of 0 shows nothing after the label. Any other value, negative ones included, shows
  // current and maximum joined by a backslash.
  const std::string health = Hero.Health == 0 ? std::string() : Concat({Number(Hero.Health), "\\", Number(Hero.MaxHealth)});
  WriteAt(kLeftColumn, 4, kWhite, Concat({"Здоровье: "_cp, health}));
  WriteAt(kLeftColumn, 5, kWhite, Concat({"Золото: "_cp, Number(Hero.Money)}));
  WriteAt(kLeftColumn, 6, kWhite, Concat({"Вес: "_cp, Number(carriedWeight), "\\", Number(Hero.Capacity)}));
  WriteAt(kLeftColumn, 7, kWhite, Concat({"Уровень: "_cp, Number(Hero.Level)}));
  // Row 8 is left empty between level and experience.
  WriteAt(kLeftColumn, 9, kWhite, Concat({"Опыт: "_cp, Number(Hero.Expa)}));
  WriteAt(kLeftColumn, 10, kWhite, Concat({"Нужно для следующего уровня: "_cp, Number(Hero.ExpaNeeded)}));
}

void DrawStats(ListRows& rows) {
  for (const TStatLine& line : kStatLines) {
    rows.Next();
    const std::int32_t value = Hero.*line.field;
    TextColor(kWhite);
    ConWrite(Concat({line.label, ": "}));
    // A skill at 0 stands out in light red.
    TextColor(value == 0 ? kLightRed : kWhite);
    ConWrite(Number(value));
  }
}

bool Holds(const TConditionLine& line) {
  const std::int32_t value = Hero.*line.field;
  // The tests are strict: an Energy of exactly 100 fails the first row and is shown as the 1000
  // grade.
  return line.test == Test::Below ? value < line.limit : value > line.limit;
}

// The worst grade of each field that holds, in the table's order.
std::vector<const TConditionLine*> ConditionsHeld() {
  std::vector<const TConditionLine*> held;
  // shown remembers the field that already gave a line. Because a field's rows sit together, every
  // later row of that field is skipped. Example: Disease 7 fails the above-10 row, holds for above
  // 5 and gives the yellow line, and the above-0 row is skipped.
  const std::int32_t THero::*shown = nullptr;
  for (const TConditionLine& line : kConditionLines) {
    if (line.field == shown || !Holds(line)) continue;
    shown = line.field;
    held.push_back(&line);
  }
  return held;
}

// Returns the row after the last condition written.
int DrawConditions(int row) {
  // Conditions sit one per row in column 3, not through ListRows.
  for (const TConditionLine* line : ConditionsHeld()) WriteAt(kLeftColumn, row++, line->color, line->text);
  return row;
}

std::vector<std::string> ImplantLines() {
  std::vector<std::string> lines;
  // Flag n sits at index n - 1, so flag 1 names item 69.
  for (int flag = 1; flag <= static_cast<int>(std::size(Hero.ImplantInstalled)); ++flag)
    if (Hero.ImplantInstalled[flag - 1]) lines.push_back(Concat({"Установлен "_cp, FindItem(kFirstImplant + flag).Name}));
  return lines;
}

void DrawImplants(ListRows& rows) {
  for (const std::string& line : ImplantLines()) {
    rows.Next();
    TextColor(kYellow);
    ConWrite(line);
  }
}

}  // namespace

// Picks the word by the ending CountEnding gives for the age. Any ending other than the two tested
// yields " лет. ".
std::string_view YearsWord(int age) {
  const std::string_view ending = CountEnding(age);
  if (ending == "у"_cp) return " год. "_cp;
  if (ending == "ы"_cp) return " года. "_cp;
  return " лет. "_cp;
}

std::vector<std::string> SheetSkillLines() {
  std::vector<std::string> lines;
  // Same labels and order as on the screen, each line "label: value" with no colours.
  for (const TStatLine& line : kStatLines) lines.push_back(Concat({line.label, ": ", Number(Hero.*line.field)}));
  return lines;
}

std::vector<std::string> SheetConditionLines() {
  std::vector<std::string> lines;
  // The same worst-first grades as on the screen, as text only.
  for (const TConditionLine* line : ConditionsHeld()) lines.emplace_back(line->text);
  return lines;
}

std::vector<std::string> SheetImplantLines() { return ImplantLines(); }

void CharacterSheet(std::int64_t carriedWeight) {
  // The cursor is saved before the screen is cleared and put back after the key.
  const int savedX = WhereX(), savedY = WhereY();
  ClrScr();
  DrawScreenFrame(kLightGrey, 0);
  DrawHeader(carriedWeight);
  ListRows rows(kFirstStatRow);
  DrawStats(rows);
  // Conditions start right under the skills, at 12 + 24 = row 36. The row is counted from the
  // table's size, not from where ListRows stands.
  const int afterConditions = DrawConditions(kFirstStatRow + static_cast<int>(std::size(kStatLines)));
  // One empty row between what ails the hero and what has been built into him.
  rows.MoveTo(afterConditions + 1);
  DrawImplants(rows);
  TextColor(kWhite);
  // Any key closes the sheet; its value is ignored.
  ReadKey();
  ClrScr();
  GotoXY(savedX, savedY);
}
