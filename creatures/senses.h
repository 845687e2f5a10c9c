// What carries through the level: noise that bounces off walls and scent that fades; and
// the hero's listening and sniffing.
#pragma once

#include <string>

#include "world/position.h"

void ClearNoise();
// Every noise spreads from the hero's current position, whatever the caller's cell.
void MakeNoise(int x, int y, int source, int strength);
void HeroAttackNoise(int x, int y);
// A noise of a strength from a cell: rays in twelve directions that bounce off walls. No
// ray runs longer than the map is wide: a louder noise carries as far as that.
void SpreadNoise(MapPos from, int strength, int source);
// A rule that leaves a scent in a cell says so.
void NoteScentAt(int x, int y);
void FadeScent();
// After every turn the hero's own scent and noise stay in the cell he stands in.
void LeaveHeroTraces();
void PassiveHearing();
void ListenCommand();
void SniffCommand();
// After the status bar: a creature's scent strong enough on the hero's cell is named once.
void ScentCheck();
// How the hero names a creature he senses: its name in the bestiary.
std::string MonsterName(int number);
