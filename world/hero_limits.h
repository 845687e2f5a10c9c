// The values the game itself ever gives the hero's numbers. Every rule may add and multiply
// them freely inside these bounds; a hero record outside them never came from the game.
#pragma once

#include <cstdint>
#include <string_view>

#include "world/records.h"

// The most a script may make of a skill, a resistance or the stealth, either way: far past
// a lifetime of levels. Worn things and implants may add as much again.
inline constexpr std::int32_t kSkillBound = 100'000;
// Health, its maximum and the reserve.
inline constexpr std::int32_t kHealthBound = 10'000'000;
// The ailment counters and the other counts of turns.
inline constexpr std::int32_t kCounterBound = 1'000'000;
inline constexpr std::int32_t kMoneyBound = 1'000'000'000;
// Pieces in one backpack, trader or surgeon slot.
inline constexpr std::int32_t kPieceBound = 1'000'000;
// Satiety and energy at their best.
inline constexpr std::int32_t kFullBody = 65535;

// value kept within -limit..limit.
std::int32_t WithinLimit(std::int64_t value, std::int32_t limit);
// A skill a script raised or lowered: up to the bound and no further, though never pulled
// back from past it (where worn things may have put it).
std::int32_t SkillAfter(std::int32_t skill, std::int64_t change);
// Money won or lost, kept within its limit.
void GainMoney(std::int64_t amount);

// The first of the record's numbers the game could not have given it, named for the
// programmer; empty when all are within their bounds.
std::string_view FieldOutOfRange(const THero& hero);
