/*
 * Adds experience, raises the level when it passes the threshold and sets the next threshold.
 * Every 32-bit record stays in range through Clamped.
 */
#include "hero/experience.h"

#include <algorithm>
#include <limits>

#include "console/cp1251.h"
#include "hero/skill_table.h"
#include "ui/messages.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// The record holds 32 bits: a script's generous reward stops at the largest value.
std::int32_t Clamped(std::int64_t value) {
  constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(value, kLow, kHigh));
}

}  // namespace

void AddExperience(std::int64_t points) {
  Hero.Expa = Clamped(std::int64_t{Hero.Expa} + points);
  CheckLevelUp();
}

void CheckLevelUp() {
  // The experience must be strictly past the threshold: equal experience does not level, and one
  // call gains one level at most.
  if (Hero.ExpaNeeded < Hero.Expa) LevelUp();
}

// Intellect 10 gives (2 + 10) * (2 + 1) = 36 points; intellect 0 gives 10.
int SkillPointsPerLevel(int intellect) { return (intellect / 5 + 10) * (intellect / 5 + 1); }

std::int32_t NextThreshold() {
  const std::int64_t expa = Hero.Expa;
  const std::int64_t base = expa > 15000 ? expa - 10000 : expa / 2;
  const std::int64_t level = Hero.Level;
  // The draws in this order, so that a seed replays the same thresholds.
  const int hundreds = Random(1000);
  const int tens = Random(100);
  const int units = Random(10);
  // Example: level 1 with no experience gives 0 + 1 * 1010 plus the draws.
  return Clamped(base + level * (10 * level + 1000) + hundreds + tens + units);
}

void LevelUp() {
  Hero.Level += 1;
  Hero.SkillPoints = Clamped(std::int64_t{Hero.SkillPoints} + SkillPointsPerLevel(SkillValue(kIntellectSkill)));
  Hero.ExpaNeeded = NextThreshold();
  // The move to level 1 is silent.
  if (Hero.Level > 1) AddMessage("Вы достигли следующего уровня!"_cp, MessageKind::Good, true);
}
