// Furnishing steps several dungeon builders take alike.
#pragma once

#include "catalogue/terrain.h"

struct MonsterCounts {
  int lo, hi, minCount, maxCount;
};
// The creatures of the mine; the cave, labyrinth, prison and shuttle muster more.
MonsterCounts MineMonsters();
MonsterCounts CaveMonsters();

// ItemDrawCount pieces of arms: a melee weapon one draw in four, a ranged one in four, else
// something to wear.
void ScatterArms(bool inSegments);
// A supply of the no-junk table: 0-1 medicine, 2 food, 3-7 a nano item, 8-9 arrows
// (0 stands for arrows, whose stack the caller sizes).
int SupplyWithoutJunk(int draw);
// 3 * ItemDrawCount supplies; the mine and cave also leave junk.
void ScatterSupplies(bool withJunk);
void PlaceRareFind(bool inSegments);
// A stack of arrows grows with the depth.
int ArrowStack();

// Gems buried in earth and rock walls: a first batch of up to first, then up to second more.
void BuryGems(int first, int second);
// Earth and rock grown from walls beside the given floor, by the mine's or the cave's odds.
void RoughenWalls(Terrain border, bool cave);
