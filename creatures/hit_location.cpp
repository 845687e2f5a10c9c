/*
 * Turns a random draw into one of eight fixed hit locations: the head and an arm get one slot
 * each, the body three and a leg three. The last leg slot is soaked by the feet armour rather than
 * the legs.
 */
#include "creatures/hit_location.h"

#include <array>

#include "console/cp1251.h"

namespace {

// clang-format off
constexpr std::array<HitLocation, 8> kHitLocations = {{
    // text              armour    halved
    {"в голову"_cp,     kHead,    false},  // 0
    {"по корпусу"_cp,   kArmour,  false},  // 1
    {"по корпусу"_cp,   kArmour,  false},  // 2
    {"в руку"_cp,       kHands,   true},   // 3
    {"по корпусу"_cp,   kArmour,  false},  // 4
    {"в ногу"_cp,       kLegs,    true},   // 5
    {"в ногу"_cp,       kLegs,    true},   // 6
    {"в ногу"_cp,       kFeet,    true},   // 7
}};
// clang-format on

}  // namespace

// Only the low three bits of the draw count, so any int lands in 0..7. A draw of 13 gives 5, a leg
// hit that is halved.
const HitLocation& HitLocationOf(int draw) { return kHitLocations[static_cast<std::size_t>(draw & 7)]; }
