// What the hero sees: rays from his eyes that mark the cells they reach, and the sun's
// shadows. Nothing here draws; the screen draws from the marks.
#pragma once

#include <vector>

#include "world/position.h"
#include "world/records.h"

// The cell at a radius in a direction (degrees, a multiple of 5), by the 5-degree tables.
MapPos PointOnCircle(int cx, int cy, int radius, int angle);
// Marks what is seen along one line from (x0, y0) towards (x1, y1).
void SightRay(int x0, int y0, int x1, int y1);
// The 73 rays of a look around from a cell.
void ComputeSight(MapPos from, int radius);
// A cell seen now: its glyph is taken into memory and marked as seen this pass.
void MarkSeen(int x, int y);
// No cell is seen any more: a new look around begins.
void ForgetSeen();
// The cells seen in this pass, column by column. The list is the caller's to read before
// anything is seen again.
const std::vector<MapPos>& CellsSeenNow();
// The sun's shadows for an hour; sets the level's lit flag.
void ComputeShadows(int hour);
