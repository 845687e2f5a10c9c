// What weapons do: shots that fly along a line, blasts, and every loss of health of a
// monster with its health bar or its death.
#pragma once

#include <cstdint>

// One shot from (fromX, fromY) towards (toX, toY) and on past it until something stops it.
void FireProjectile(int fromX, int fromY, int toX, int toY, std::int32_t weapon, int strengthTerm, int skillTerm,
                    bool byHero, bool explosive, std::int32_t trailColor);
// The colour a weapon's shot leaves along its way.
std::int32_t TrailColor(std::int32_t weapon);
// Rockets explode where they hit.
bool IsExplosive(std::int32_t weapon);
// The round of one shot of the hero: from the magazine, or from the backpack for weapons
// that take their rounds straight from it.
void TakeRound();

// An explosion at the centre, in rings out to the radius; the reference cell is the one
// whose creature (or the hero standing there) takes the share of the blast.
void Blast(int cx, int cy, int radius, int rx, int ry, int power);

void DamageMonster(int x, int y, int damage);
void BloodSplash(int x, int y);
// The struck monster's health on console row 54.
void HealthBar(int x, int y);
