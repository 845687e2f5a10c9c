// Terrain clusters: a walker takes steps from a cell, moving a cell left, right, down or up
// at each step by its own chance, and paints every cell it moves onto that qualifies.
#pragma once

#include "catalogue/terrain.h"

// Puddles of water, blood and earth on open dungeon floor; never over a staircase.
void Puddle(int x, int y, int steps, int chance, Terrain type);
// Earth and rock grown into walls; only walls, heaps of earth, rock and earth are painted.
void Patch(int x, int y, int steps, int chance, Terrain type);
// The walker of encounter maps: stays off the map's border and off structures; with
// allowStairs it leaves exactly one dungeon staircase down.
void StairCluster(int x, int y, int steps, Terrain type, int chance, bool allowStairs);
// Starts countStart + Random(countEnd - countStart) stair-less walkers, at (x, y) for
// maxSteps steps or, with randomStart, each at a random grassy or wet cell for 1..maxSteps.
void Sprinkle(int x, int y, int maxSteps, int countStart, int countEnd, Terrain type, bool randomStart, int chance);
