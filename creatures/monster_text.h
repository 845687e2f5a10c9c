// The words of fights: a verb form by the grammatical gender of the creature's name, and
// an amount of damage with its ending.
#pragma once

#include <string>
#include <string_view>

#include "catalogue/monsters.h"

constexpr std::string_view BySex(TSex sex, std::string_view male, std::string_view female, std::string_view other) {
  return sex == TSex::Female ? female : sex == TSex::Other ? other : male;
}

// "12 единиц", "1 единицу", "3 единицы".
std::string DamageUnits(int damage);
// The monster's name followed by the verb form of its gender.
std::string NameAnd(const TMonster& row, std::string_view male, std::string_view female, std::string_view other);
// The same as the hero can tell it of the creature at (x, y): one he does not see (out of
// his sight, or while he sleeps) is "Кто-то", with the masculine verb.
std::string WhoAnd(const TMonster& row, int x, int y, std::string_view male, std::string_view female,
                   std::string_view other);
