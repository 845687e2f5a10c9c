/*
 * Checks the hero record against the bounds the game itself keeps, and clamps values that rules
 * change. FieldOutOfRange walks a table that pairs a printable name with a pointer to each checked
 * int32 field and its allowed range. It then checks the drone's launch cell and the slot counts of
 * the backpack and the three trader stocks. It reports the first failure found, in that order.
 * WithinLimit, SkillAfter and GainMoney do their sums in 64 bits and narrow only after clamping,
 * so no int32 sum can overflow.
 */
#include "world/hero_limits.h"

#include <algorithm>
#include <span>

#include "world/map.h"

namespace {

// One table row: the name FieldOutOfRange reports, a pointer to the THero member, and the
// inclusive range that member may hold.
struct TFieldRange {
  std::string_view name;
  // A pointer to member, read as hero.*field, which lets one loop check every listed field.
  std::int32_t THero::*field;
  std::int32_t low, high;
};

// A script may push a skill to kSkillBound, and worn things may add as much again, so a record may
// hold up to twice that.
constexpr std::int32_t kWornSkillBound = 2 * kSkillBound;
// Bounds the calendar fields: year and birth year either way, and day, hour, minute and second
// from their lows up.
constexpr std::int32_t kYearBound = 1'000'000;
// Ages in years: a hero dies of old age a few decades past his age of death.
constexpr std::int32_t kAgeBound = 1000;
// Age may run up to 100 years past the largest age of death, so the age limit is 1100 while the
// age of death is held to 1000.
constexpr std::int32_t kOldestAge = kAgeBound + 100;
// The hero's level may run from 0 up to this bound.
constexpr std::int32_t kLevelBound = 1'000'000;
// Far deeper than any dungeon goes.
constexpr std::int32_t kDepthBound = 10'000;
// The hero lays his noise and scent on his cell; no noise reaches past the map.
constexpr std::int32_t kNoiseBound = kMapWidth;
// Scent runs from 0 to the same top as satiety and energy.
constexpr std::int32_t kScentBound = kFullBody;

// clang-format off
// Name               Field                        Low              High
constexpr TFieldRange kFieldRanges[] = {
    {"health",           &THero::Health,           -kHealthBound,   kHealthBound},
    {"reserve",          &THero::Reserve,          -kHealthBound,   kHealthBound},
    {"reserve maximum",  &THero::ReserveMax,       -kHealthBound,   kHealthBound},
    {"maximum health",   &THero::MaxHealth,        -kHealthBound,   kHealthBound},
    {"scouting health",  &THero::ScoutHealth,      -kHealthBound,   kHealthBound},
    {"money",            &THero::Money,            -kMoneyBound,    kMoneyBound},
    {"level",            &THero::Level,            0,               kLevelBound},
    {"year",             &THero::Year,             -kYearBound,     kYearBound},
    {"month",            &THero::Month,            1,               12},
    {"day",              &THero::Day,              1,               kYearBound},
    {"hour",             &THero::Hour,             0,               kYearBound},
    {"minute",           &THero::Minute,           0,               kYearBound},
    {"second",           &THero::Second,           0,               kYearBound},
    {"birth year",       &THero::BirthYear,        -kYearBound,     kYearBound},
    {"age",              &THero::Age,              0,               kOldestAge},
    {"age of death",     &THero::DeathAge,         0,               kAgeBound},
    {"capacity",         &THero::Capacity,         -kHealthBound,   kHealthBound},
    {"scent value",      &THero::ScentValue,       0,               kScentBound},
    {"noise value",      &THero::NoiseValue,       0,               kNoiseBound},
    {"depth",            &THero::Depth,            0,               kDepthBound},
    {"deepest depth",    &THero::DeepestDepth,     0,               kDepthBound},
    {"view radius",      &THero::ViewRadius,       0,               kMaxViewRadius},
    {"loaded rounds",    &THero::LoadedRounds,     0,               kPieceBound},
    {"stealth",          &THero::Stealth,          -kWornSkillBound, kWornSkillBound},
    {"strength",         &THero::Strength,         -kWornSkillBound, kWornSkillBound},
    {"surgery",          &THero::Surgery,          -kWornSkillBound, kWornSkillBound},
    {"intellect",        &THero::Intellect,        -kWornSkillBound, kWornSkillBound},
    {"luck",             &THero::Luck,             -kWornSkillBound, kWornSkillBound},
    {"trading",          &THero::Trading,          -kWornSkillBound, kWornSkillBound},
    {"dexterity",        &THero::Dexterity,        -kWornSkillBound, kWornSkillBound},
    {"accuracy",         &THero::Accuracy,         -kWornSkillBound, kWornSkillBound},
    {"endurance",        &THero::Endurance,        -kWornSkillBound, kWornSkillBound},
    {"focus",            &THero::Focus,            -kWornSkillBound, kWornSkillBound},
    {"base protection",  &THero::ProtectBase,      -kWornSkillBound, kWornSkillBound},
    {"fire protection",  &THero::ProtectFire,      -kWornSkillBound, kWornSkillBound},
    {"electric protection", &THero::ProtectElectric, -kWornSkillBound, kWornSkillBound},
    {"psi protection",   &THero::ProtectPsi,       -kWornSkillBound, kWornSkillBound},
    {"primitive weapons", &THero::WeaponPrimitive, -kWornSkillBound, kWornSkillBound},
    {"firearms",         &THero::WeaponFire,       -kWornSkillBound, kWornSkillBound},
    {"electric weapons", &THero::WeaponElectric,   -kWornSkillBound, kWornSkillBound},
    {"psi weapons",      &THero::WeaponPsi,        -kWornSkillBound, kWornSkillBound},
    {"blindness resistance", &THero::ResistBlindness, -kWornSkillBound, kWornSkillBound},
    {"paralysis resistance", &THero::ResistParalysis, -kWornSkillBound, kWornSkillBound},
    {"fear resistance",  &THero::ResistFear,       -kWornSkillBound, kWornSkillBound},
    {"poison resistance", &THero::ResistPoison,    -kWornSkillBound, kWornSkillBound},
    {"deafness resistance", &THero::ResistDeafness, -kSkillBound,   kSkillBound},
    {"concussion resistance", &THero::ResistConcussion, -kWornSkillBound, kWornSkillBound},
    {"hallucination resistance", &THero::ResistHallucination, -kWornSkillBound, kWornSkillBound},
    {"satiety",          &THero::Satiety,          -kCounterBound,  kFullBody},
    {"energy",           &THero::Energy,           -kCounterBound,  kFullBody},
    {"disease",          &THero::Disease,          -kCounterBound,  kCounterBound},
    {"bleeding",         &THero::Bleeding,         -kCounterBound,  kCounterBound},
    {"blindness",        &THero::Blindness,        -kCounterBound,  kCounterBound},
    {"paralysis",        &THero::Paralysis,        -kCounterBound,  kCounterBound},
    {"fear",             &THero::Fear,             -kCounterBound,  kCounterBound},
    {"poison",           &THero::Poison,           -kCounterBound,  kCounterBound},
    {"deafness",         &THero::Deafness,         -kCounterBound,  kCounterBound},
    {"concussion",       &THero::Concussion,       -kCounterBound,  kCounterBound},
    {"invisibility",     &THero::Invisibility,     -kCounterBound,  kCounterBound},
    {"recall countdown", &THero::PortalCountdown,  -kCounterBound,  kCounterBound},
};
// clang-format on

bool SlotsInRange(std::span<const TBackpackSlot> slots) {
  // An empty span passes, and each slot's count must lie in 0..kPieceBound.
  return std::all_of(slots.begin(), slots.end(),
                     [](const TBackpackSlot& slot) { return slot.Count >= 0 && slot.Count <= kPieceBound; });
}

}  // namespace

std::int32_t WithinLimit(std::int64_t value, std::int32_t limit) {
  // The sum is clamped while still 64 bits wide. A value of 3,000,000,000 with a limit of
  // 1,000,000,000 gives 1,000,000,000, and a value of -5 gives -5.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -std::int64_t{limit}, limit));
}

std::int32_t SkillAfter(std::int32_t skill, std::int64_t change) {
  // The range is widened to take in the current skill, so a skill already past the bound is kept
  // there and not pulled back.
  const std::int64_t low = std::min(skill, -kSkillBound), high = std::max(skill, kSkillBound);
  // From 99,990, adding 50 gives 100,000. From 150,000, adding 10 stays at 150,000, while
  // subtracting 60,000 gives 90,000. The int32 skill is promoted to 64 bits, so the sum cannot
  // overflow.
  return static_cast<std::int32_t>(std::clamp(skill + change, low, high));
}

// Money of 999,999,990 plus 100 stops at 1,000,000,000 and does not wrap.
void GainMoney(std::int64_t amount) { Hero.Money = WithinLimit(std::int64_t{Hero.Money} + amount, kMoneyBound); }

std::string_view FieldOutOfRange(const THero& hero) {
  // Rows are tried in table order, so when several fields are out of range the earliest row's name
  // is the one returned.
  for (const TFieldRange& range : kFieldRanges) {
    const std::int32_t value = hero.*(range.field);
    // The names are string literals, so the returned view stays valid after the call.
    if (value < range.low || value > range.high) return range.name;
  }
  // A drone destroyed brings the hero back where he launched it.
  if (hero.ScoutMode && !OnMap(hero.ScoutX, hero.ScoutY)) return "drone's launch cell";
  if (!SlotsInRange(hero.Backpack)) return "backpack";
  // Each of the three trader stocks is checked in turn, and any failure reports one shared name.
  if (!SlotsInRange(hero.WeaponTrader) || !SlotsInRange(hero.ArmourTrader) || !SlotsInRange(hero.GoodsTrader))
    return "trader stock";
  // An empty view means every field, the launch cell and every slot passed.
  return {};
}
