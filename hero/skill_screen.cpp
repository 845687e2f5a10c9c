/*
 * Shows the sixteen skills with a cursor and spends one free point on the selected skill per
 * Enter. Keys 8 and 2 move the cursor. After the first draw, only the lines that change and the
 * status row are redrawn.
 */
#include "hero/skill_screen.h"

#include <string>

#include "console/command_keys.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "hero/skill_table.h"
#include "ui/screen.h"
#include "ui/wording.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// Fifty is as far as training takes a skill.
constexpr int kSkillLimit = 50;
constexpr int kStatusRow = 49;
// The screen's frame ends on row 51, above the status rows.
constexpr int kFrameShortening = 7;

// A pair of current and maximum that follows its maximum when it was full.
void RaiseMaximum(std::int32_t& current, std::int32_t& maximum, int by) {
  // Example: health 20 of 20 raised by 2 becomes 22 of 22; 15 of 20 becomes 15 of 22.
  const bool full = current == maximum;
  maximum += by;
  if (full) current = maximum;
}

void RaiseExtras(int skill) {
  switch (skill) {
    case kStrengthSkill: Hero.Capacity += Random(9) + 6; break;
    case kEnduranceSkill: RaiseMaximum(Hero.Health, Hero.MaxHealth, Random(3) + 1); break;
    case kIntellectSkill: RaiseMaximum(Hero.Reserve, Hero.ReserveMax, Random(3) + 1); break;
    default: break;
  }
}

void DrawSkillLine(int skill, bool selected) {
  // Skill n is drawn on row n + 1, so the list takes rows 2 to 17.
  GotoXY(2, skill + 1);
  TextColor(selected ? kLightRed : kWhite);
  ConWrite(Concat({selected ? ">" : " ", kSkillRows[skill - 1].label, " (", std::to_string(SkillValue(skill)), ")"}));
}

void DrawStatusLine() {
  const int savedX = WhereX(), savedY = WhereY();
  GotoXY(3, kStatusRow);
  TextColor(Hero.SkillPoints == 0 ? kLightRed : kWhite);
  ConWrite(Concat({"[ Очки опыта: "_cp, std::to_string(Hero.SkillPoints),
                   Hero.SkillPoints == 0 ? " ]" : " ] (Нажмите Enter, чтобы повысить выбранный скилл)"_cp}));
  while (WhereX() <= kConsoleColumns) ConWrite(" ");
  TextColor(kWhite);
  GotoXY(savedX, savedY);
}

void DrawSkillScreen(int selected) {
  ClrScr();
  DrawScreenFrame(kWhite, kFrameShortening);
  for (int skill = 1; skill <= kSkillCount; ++skill) DrawSkillLine(skill, skill == selected);
  DrawStatusLine();
}

}  // namespace

bool RaiseSkill(int skill) {
  std::int32_t& value = SkillValue(skill);
  if (Hero.SkillPoints <= 0 || value >= kSkillLimit) return false;
  value += 1;
  Hero.SkillPoints -= 1;
  RaiseExtras(skill);
  return true;
}

void SkillScreen() {
  int selected = 1;
  DrawSkillScreen(selected);
  for (;;) {
    const std::uint8_t key = ReadCommandKey();
    if (key == kKeyEsc) return;
    const int previous = selected;
    if (key == '2' && selected < kSkillCount) ++selected;
    if (key == '8' && selected > 1) --selected;
    // The status row is redrawn only after a successful raise; RaiseSkill checks the points again.
    if (key == kKeyEnter && Hero.SkillPoints > 0 && RaiseSkill(selected)) DrawStatusLine();
    if (previous != selected) DrawSkillLine(previous, false);
    // Drawn even when the cursor stays, so a raised value shows at once.
    DrawSkillLine(selected, true);
  }
}
