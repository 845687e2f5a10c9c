// What usable items do: the operations their procedures share (healing, feeding, status
// attacks, free cells) and the procedures of food, medicine, technobracelets, nanocodes,
// nanorobots and implants. Every procedure takes the caller's two arguments and the row's
// constant; which is which is told beside each family.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "world/position.h"

// The hero's state the procedures ask about.
bool HeroHurt();
bool HeroSated();

// Shared operations; each tells the player what he feels.
void NothingFelt();
void Heal(int n);
void StopBleeding(int n);
void Feed(int n);
void Eat(int n);
void Energize(int n);
void StatusAttack(std::int32_t& counter, int resistance, std::string_view hitText, std::string_view resistText);
// A cell the hero has seen, walkable, with no creature and not his own; none when there is none.
std::optional<MapPos> RandomFreeCell();
// A walkable neighbour of the hero with no item; none at the edge of the map or when all are taken.
std::optional<MapPos> FreeNeighbour();
// The hero moves to one of the walkable cells without a creature in the square
// left..right x top..bottom; false (and he is told) when there is none.
bool TeleportWithin(int left, int top, int right, int bottom);

// Food and medicine: (0, 0); Eat's constant is how much it feeds.
void DrinkWater(int a, int b, int argument);
void EatFood(int a, int b, int argument);
void EatMould(int a, int b, int argument);
void ApplyBandage(int a, int b, int argument);
void EatChocolateBar(int a, int b, int argument);
void DrinkCola(int a, int b, int argument);
void DrinkEnergyDrink(int a, int b, int argument);
void UseFieldKit(int a, int b, int argument);
void UseMedKit(int a, int b, int argument);
void UseDoctorBag(int a, int b, int argument);

// Technobracelets: (0, hand), hand 1 right, 2 left, 0 none; the constant is a HeroStat.
void RaiseStat(int a, int hand, int stat);
void LowerStat(int a, int hand, int stat);
void CurseStat(int a, int hand, int stat);
void LiftCurse(int a, int hand, int stat);
void InfravisionOn(int a, int b, int argument);
void InfravisionOff(int a, int b, int argument);

// Nanocodes: (backpack slot, 0), the slot already emptied of the nanocode.
void TeleportHero(int a, int b, int argument);
void FetchItem(int a, int b, int argument);
void CreateStairs(int a, int b, int argument);
void ConjureItem(int a, int b, int argument);
void RevealMap(int a, int b, int argument);
void AnnihilateWorn(int a, int b, int argument);
void IdentifyCarried(int a, int b, int argument);
void ShortTeleport(int a, int b, int argument);
void FindDoors(int a, int b, int argument);
void FindStairs(int a, int b, int argument);
void OpenTownPortal(int slot, int b, int argument);
void ParalyseHero(int a, int b, int argument);
void ConcussHero(int a, int b, int argument);
void BlindHero(int a, int b, int argument);
void DeafenHero(int a, int b, int argument);
void FrightenHero(int a, int b, int argument);

// Nanorobots and the nano-scout: (backpack slot, 0).
void NanoHeal(int a, int b, int argument);
void TurnInvisible(int a, int b, int argument);
void LaunchScout(int a, int b, int argument);

// Implants: (amount, place in the list 1..36).
void InstallImplant(int amount, int place, int argument);
