// The sixteen skills the player spends points on, in the order the creation screen and the
// skill screen both list them.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

#include "console/cp1251.h"
#include "world/records.h"

struct TSkillRow {
  std::string_view label;
  std::int32_t THero::*field;
};

// clang-format off
// Label                               Hero field
inline constexpr TSkillRow kSkillRows[] = {
    {"Сила"_cp,                        &THero::Strength},
    {"Базовая защита"_cp,              &THero::ProtectBase},
    {"Защита от огня"_cp,              &THero::ProtectFire},
    {"Защита от электричества"_cp,     &THero::ProtectElectric},
    {"Пси - защита"_cp,                &THero::ProtectPsi},
    {"Выносливость"_cp,                &THero::Endurance},
    {"Интеллект"_cp,                   &THero::Intellect},
    {"Меткость"_cp,                    &THero::Accuracy},
    {"Удача"_cp,                       &THero::Luck},
    {"Медицина"_cp,                    &THero::Surgery},
    {"Оружие - примитив"_cp,           &THero::WeaponPrimitive},
    {"Огнестрельное оружие"_cp,        &THero::WeaponFire},
    {"Электрическое оружие"_cp,        &THero::WeaponElectric},
    {"Пси - оружие"_cp,                &THero::WeaponPsi},
    {"Торговля"_cp,                    &THero::Trading},
    {"Внимание"_cp,                    &THero::Focus},
};
// clang-format on
inline constexpr int kSkillCount = static_cast<int>(std::size(kSkillRows));

// Skill numbers (1-based, as the screens count their lines) whose raise does more.
inline constexpr int kStrengthSkill = 1;
inline constexpr int kEnduranceSkill = 6;
inline constexpr int kIntellectSkill = 7;

// The hero's value of skill 1..16.
std::int32_t& SkillValue(int skill);
