// The hero's attacks: a blow at a neighbouring monster, the fire command with its aim, the
// look cursor, and loading and unloading the weapon in his hands.
#pragma once

#include <cstdint>

void HeroMelee(int dx, int dy);
int HeroMeleeDamage(std::int32_t number);
void FireCommand();
bool HasAmmo();
int WeaponSkill(std::int32_t item);
void ReloadCommand();
void UnloadCommand();

