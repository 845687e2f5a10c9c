// What wounds do to creatures.
#pragma once

#include <string_view>

#include "catalogue/monsters.h"

// Every loss of health of a monster goes through here, whatever dealt it. For now the
// health in its cell drops and nothing more: dying (the message, the corpse, what it
// drops, the hero's experience) comes with combat.
void DamageMonster(int x, int y, int damage);

// The form of a word that agrees with the creature's gender.
constexpr std::string_view ByGender(TSex sex, std::string_view male, std::string_view female, std::string_view other) {
  return sex == TSex::Male ? male : sex == TSex::Female ? female : other;
}
