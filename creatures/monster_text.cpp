/*
 * Builds the wording of fight messages: a damage amount with its noun ending, and a creature's
 * name followed by the verb form for its gender, or an anonymous subject when the hero cannot see
 * it.
 */
#include "creatures/monster_text.h"

#include "console/cp1251.h"
#include "ui/screen.h"
#include "world/count_ending.h"

std::string DamageUnits(int damage) {
  // The number, then the noun, then whatever ending CountEnding gives for that number.
  return std::to_string(damage) + std::string(" единиц"_cp) + std::string(CountEnding(damage));
}

std::string NameAnd(const TMonster& row, std::string_view male, std::string_view female, std::string_view other) {
  return std::string(row.Name) + std::string(BySex(row.Sex, male, female, other));
}

std::string WhoAnd(const TMonster& row, int x, int y, std::string_view male, std::string_view female,
                   std::string_view other) {
  // An unseen creature always takes the masculine verb, whatever its own gender.
  if (!HeroSeesCreature(x, y)) return std::string("Кто-то"_cp) + std::string(male);
  return NameAnd(row, male, female, other);
}
