// Putting a creature into a map cell: the generators place freshly armed monsters, item
// effects and scripts summon them during play. A live monster is nothing but the block of
// its cell, so these write that block whole.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "world/position.h"
#include "world/records.h"

// A monster as the level generators leave it: most of its health, the weapon they chose
// (or the row's own item), and gold for those that carry it.
void PlaceMonster(std::int32_t number, int x, int y, std::int32_t ammunition, std::int32_t weapon);

// The weapon and rounds a new monster is armed with, for PlaceMonster.
struct MonsterArms {
  std::int32_t weapon = 0;
  std::int32_t ammunition = 0;
};
MonsterArms EquipMonster(std::int32_t number);

// A monster called up during play: half to all of its health, nothing remembered, no gold.
void SummonMonster(int x, int y, std::int32_t number, std::int32_t weapon, std::int32_t ammunition);
// The same by the row's exact name (code page 1251); a name with no row summons nothing.
void SummonMonsterByName(int x, int y, std::string_view name, std::int32_t weapon, std::int32_t ammunition);

// How many creatures have been put into cells so far (placed or summoned): a rule that
// keeps a list of the living knows by it when a newcomer may have joined them.
std::uint64_t CreaturesPlaced();

// The cell holds no monster at all: every word of the block is zero.
void ClearMonsterBlock(int x, int y);

// A rule that puts a monster's block into a cell in another way than above (a move) says
// so, as must anything that writes a block by hand: the sweeps of the living look only at
// the cells so named since the level was put in place.
void NoteCreatureAt(int x, int y);
// Every cell that may hold a creature, column by column as the record keeps them: a cell
// listed may since have been left or its creature died, and CreatureAt says which.
const std::vector<MapPos>& CellsThatMayHoldCreatures();
