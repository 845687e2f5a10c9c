/*
 * Shows the screen where a new hero spends his starting points on skills. CreationScreen puts the
 * points in the hero's free pool, draws the whole screen once, then loops on command keys: 8 and 2
 * move the selection with wrap-around, and 6 and 4 move one point between the free pool and the
 * selected skill. After each key it redraws only the lines a key can change. Esc or S ends the
 * loop, and any unspent points stay in Hero.SkillPoints.
 */
#include "story/creation_screen.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>

#include "console/command_keys.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "hero/skill_table.h"
#include "ui/messages.h"
#include "ui/screen.h"
#include "ui/wording.h"
#include "world/records.h"

namespace {

// Console positions as GotoXY takes them: skill n is listed on row 2+n from column 3, dots run to
// column 45 and the value is padded through 48, the divider is column 50, and the description
// panel spans columns 52..98 on rows 3..35.
constexpr int kListColumn = 3, kFirstListRow = 3;
constexpr int kDotsEnd = 45, kValueEnd = 48;
constexpr int kDividerColumn = 50;
constexpr int kPanelColumn = 52, kPanelLastColumn = 98, kPanelFirstRow = 3, kPanelLastRow = 35;
// Each point of strength carries this much more; each point of endurance gives this much health.
constexpr int kCapacityPerStrength = 50;
constexpr int kHealthPerEndurance = 5;

// Entry 0 is the screen's own hint; entry n describes skill n.
// clang-format off
constexpr std::string_view kDescriptions[] = {
    "Выберите характеристики, которые хотите улучшить. Нажмите Esc, чтобы пропустить процесс и распределить очки позже."_cp,
    "Физическая характеристика вашего героя. Влияет на силу удара и максимальный вес носимых вещей в рюкзаке."_cp,
    "Способность героя выдерживать удары противников, немного влияет и на урон от огнестрельного оружия."_cp,
    "Уменьшает урон от огнестрельного оружия."_cp,
    "Уменьшает урон от электрического и плазменного оружия."_cp,
    "Уменьшает урон от пси - оружия."_cp,
    "Способность героя переносить жесткие походные условия. Влияет на максимальное кол-во очков здоровья, усталость и голод."_cp,
    "Влияет на количество очков опыта при достижении нового уровня."_cp,
    "Имеют ли хоть какое-то значение боевые характеристики персонажа, если он промахивается через раз? Меткий персонаж не допустит такого."_cp,
    "Везение поможет персонажу неожиданно найти рядом нужную аптечку в нужный момент, пушку помощнее и палку потяжелее."_cp,
    "Уровень знаний персонажа в области анатомии влияет на прибавку к здоровью и остановку сильных кровотечений во время использования аптечек"_cp,
    "Уровень владения персонажа холодным оружием."_cp,
    "Уровень владения персонажа огнестрельным оружием."_cp,
    "Уровень владения персонажа электро- и плазменным оружием."_cp,
    "Уровень владения персонажа пси - оружием"_cp,
    "Способность торговаться незаменима в современном мире. Торговцы охотнее делают скидки при покупке и добавляют золота сверху при продаже."_cp,
    "Способность слышать и чувствовать все, что происходит вокруг. От уха внимательного персонажа не ускользнет ни один шорох, от носа - ни один подозрительный запах."_cp,
};
// clang-format on
static_assert(std::size(kDescriptions) == kSkillCount + 1);

// Blanks are written until the cursor passes the column, so a value that got shorter (10 down to
// 9) leaves none of its old digits behind.
void PadTo(int column) {
  while (WhereX() <= column) ConWrite(" ");
}

// Skills are numbered from 1, so row n of kSkillRows is index n-1; a label already past column 45
// gets no dots.
void DrawListLine(int skill, bool selected) {
  GotoXY(kListColumn, kFirstListRow + skill - 1);
  TextColor(selected ? kLightRed : kWhite);
  ConWrite(kSkillRows[skill - 1].label);
  while (WhereX() <= kDotsEnd) ConWrite(".");
  ConWrite(Concat({" ", std::to_string(SkillValue(skill))}));
  PadTo(kValueEnd);
}

void DrawBodyFigures() {
  TextColor(kWhite);
  GotoXY(kListColumn, 53);
  ConWrite(Concat({"Здоровье: "_cp, std::to_string(Hero.MaxHealth)}));
  PadTo(kValueEnd);
  GotoXY(kListColumn, 54);
  ConWrite(Concat({"Макс. вес: "_cp, std::to_string(Hero.Capacity)}));
  PadTo(kValueEnd);
}

void DrawFreePoints() {
  GotoXY(kPanelColumn, 54);
  TextColor(kLightRed);
  ConWrite(Concat({"Очки опыта: "_cp, std::to_string(Hero.SkillPoints)}));
  PadTo(kPanelLastColumn);
}

// The description, a word that would pass the panel's edge starting a new line.
void DrawDescription(int entry) {
  // The panel is blanked first so that a shorter description leaves no words of the previous one.
  const std::string blank(kPanelLastColumn - kPanelColumn + 1, ' ');
  for (int row = kPanelFirstRow; row <= kPanelLastRow; ++row) {
    GotoXY(kPanelColumn, row);
    ConWrite(blank);
  }
  TextColor(kWhite);
  GotoXY(kPanelColumn, kPanelFirstRow);
  std::string_view text = kDescriptions[entry];
  while (!text.empty()) {
    // With no space left, find gives npos and min turns it into the text's length; for "a bc" the
    // first pass takes "a" and drops "a ", and the second takes "bc" and drops two characters.
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    // A word moves down only when it does not start the line, so a word wider than the panel's 47
    // columns is written once from the left edge instead of moving down row after row.
    if (WhereX() > kPanelColumn && WhereX() + static_cast<int>(word.size()) - 1 > kPanelLastColumn)
      GotoXY(kPanelColumn, WhereY() + 1);
    // Text that would go below row 35 is cut off.
    if (WhereY() > kPanelLastRow) return;
    ConWrite(word);
    if (WhereX() <= kPanelLastColumn) ConWrite(" ");
  }
}

void DrawDivider() {
  for (int row = 1; row <= 57; ++row) ConPutCharColor(kDividerColumn, row, row == 1 || row == 57 ? '+' : '|', kWhite);
}

void DrawCreationScreen() {
  ClrScr();
  DrawScreenFrame(kWhite, 1);
  DrawDivider();
  GotoXY(18, 58);
  TextColor(kLightGrey);
  ConWrite(" S - начало игры. Распределить очки можно в любой момент игры. "_cp);
  KeyHint("8/2 или стрелки - навык, 6/4 или стрелки вправо/влево - добавить/убрать очко, Esc - очки на потом"_cp);
  // Skill 1 is drawn as selected, which matches the starting selection in CreationScreen.
  for (int skill = 1; skill <= kSkillCount; ++skill) DrawListLine(skill, skill == 1);
  DrawBodyFigures();
  DrawDescription(0);
  DrawFreePoints();
}

// A point in or out of a skill, with what strength and endurance carry along.
void ChangeSkill(int skill, int by) {
  // SkillValue is assigned through, so it yields the skill's storage; the skill's points plus the
  // free points stay the same, and one point into strength adds 50 to Capacity.
  SkillValue(skill) += by;
  Hero.SkillPoints -= by;
  if (skill == kStrengthSkill) Hero.Capacity += by * kCapacityPerStrength;
  if (skill == kEnduranceSkill) Hero.MaxHealth += by * kHealthPerEndurance;
}

// 0 becomes kSkillCount and kSkillCount+1 becomes 1.
int Wrapped(int skill) { return skill < 1 ? kSkillCount : skill > kSkillCount ? 1 : skill; }

}  // namespace

void CreationScreen(int points) {
  Hero.SkillPoints = points;
  DrawCreationScreen();
  int selected = 1;
  for (;;) {
    const std::uint8_t key = ReadCommandKey();
    if (key == kKeyEsc || key == 's' || key == 'S') return;
    const int previous = selected;
    if (key == '8') selected = Wrapped(selected - 1);
    if (key == '2') selected = Wrapped(selected + 1);
    if (key == '6' && Hero.SkillPoints > 0) ChangeSkill(selected, +1);
    // Key 4 is refused only at zero, so it can also take back a point the skill held before this
    // screen opened.
    if (key == '4' && SkillValue(selected) > 0) ChangeSkill(selected, -1);
    // The old line and the description are redrawn only when the selection moved; the selected
    // line and the figures are redrawn after every key, including keys that change nothing.
    if (previous != selected) {
      DrawListLine(previous, false);
      DrawDescription(selected);
    }
    DrawListLine(selected, true);
    DrawBodyFigures();
    DrawFreePoints();
  }
}
