// Questions and edits of the level map by terrain type. Rules never compare glyphs and
// colours themselves; they ask here. Positions off the map answer no and change nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "catalogue/terrain.h"
#include "world/records.h"

// Asked of thousands of cells every turn, so they are inline.
inline bool OnMap(int x, int y) { return x >= 1 && x <= kMapWidth && y >= 1 && y <= kMapHeight; }
inline bool CreatureAt(int x, int y) {
  if (!OnMap(x, y)) return false;
  const TLiveMonster& monster = LevelMap.At(x, y).Monster;
  return monster.Number >= 1 && monster.Health >= 1;
}

bool TileIs(int x, int y, Terrain type);
bool GroundIs(int x, int y, Terrain type);
bool ObjectIs(int x, int y, Terrain type);
void SetTile(int x, int y, Terrain type);
void SetObject(int x, int y, Terrain type);
// Sets the layer that shows: the object when the cell has one, else the ground.
void SetVisible(int x, int y, Terrain type);
// Rules that write a cell's layers themselves say so here, as the setters above do: the
// count of such changes tells whether a wall may have moved since a noise was traced.
void NoteLookChange();
std::uint64_t LookChanges();
// Whatever puts a whole level record in place (a load, a new level, a cleared record) says
// so: it counts as a change of every look, and rules that list the cells they have written
// start again from the whole map.
void NoteLevelReplaced();
std::uint64_t LevelsReplaced();

bool BlocksMoveAt(int x, int y);
bool BlocksSightAt(int x, int y);
bool IsStainable(int x, int y);
bool IsStained(int x, int y);
void SetStain(int x, int y, bool on);
bool IsRemembered(int x, int y);
bool ObjectRemembered(int x, int y);
// The object layer only: an absent object is not pushable.
bool IsPushable(int x, int y);
// What the player remembers of a cell out of sight: a remembered object, else a
// remembered ground, else plain floor.
char RememberedGlyph(int x, int y);
char FloorGlyph();
bool IsOpenFloor(int x, int y);
bool GroundIsDoor(int x, int y);
bool IsHeap(int x, int y);
bool IsRoofed(int x, int y);
int CountAround(int x, int y, Terrain type);
// The look display's name of a cell (code page 1251), empty when it has none.
std::string_view DescribeCell(int x, int y);
