// What carries through the level: noise that bounces off walls, scent that fades, the
// hero's sight rays and the sun's shadows; and the hero's listening and sniffing.
#pragma once

#include <string>

struct CellPoint {
  int x, y;
};

void ClearNoise();
// Every noise spreads from the hero's current position, whatever the caller's cell.
void MakeNoise(int x, int y, int source, int strength);
void HeroAttackNoise(int x, int y);
void SpreadNoise(int strength, int source);
void FadeScent();
void PassiveHearing();
void ListenCommand();
void SniffCommand();
// How the hero names a creature he senses. The bestiary names them; until it exists,
// they are known by number.
std::string MonsterName(int number);

// The cell at a radius in a direction (degrees, a multiple of 5), by the 5-degree tables.
CellPoint PointOnCircle(int cx, int cy, int radius, int angle);
// Draws and marks what the hero sees along one line from (x0, y0) towards (x1, y1).
void SightRay(int x0, int y0, int x1, int y1);
// The sun's shadows for an hour; sets the level's lit flag.
void ComputeShadows(int hour);
