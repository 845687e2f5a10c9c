// Weapons by kind: which protection, skill and armour a kind of shot or blow meets.
#pragma once

#include <cstdint>

#include "catalogue/monsters.h"

enum class DamageKind { Untyped, Fire, Electric, Psi };

DamageKind DamageKindOf(std::int32_t weapon);
// The monster's protection against a kind; 0 for untyped.
int MonsterProtection(const TMonster& row, DamageKind kind);
// The hero's weapon skill and protection for a kind; 0 for untyped.
int HeroKindSkill(DamageKind kind);
int HeroProtection(DamageKind kind);
