/*
 * Writes new monsters into map cells and keeps track of which cells may hold one. PlaceMonster is
 * the generators' path, and it is usually fed a weapon and rounds chosen by EquipMonster.
 * SummonMonster and SummonMonsterByName go through Summon, which rewrites the whole block. Every
 * write bumps the placed counter and notes the cell in creatureCells, and
 * CellsThatMayHoldCreatures reads those noted cells.
 */
#include "world/live_monsters.h"

#include "catalogue/items.h"
#include "catalogue/monsters.h"
#include "world/map.h"
#include "world/random.h"
#include "world/written_cells.h"

namespace {

// Counts every placement and summons that landed on the map, and is returned by CreaturesPlaced.
std::uint64_t placed = 0;

// Every cell given a monster's block since the level was put in place; a level put in place
// is searched whole the first time.
WrittenCells creatureCells;

// The cast through unsigned char keeps glyph codes above 127 from turning negative.
std::int32_t GlyphWord(const TMonster& row) { return static_cast<unsigned char>(row.Character); }

// Random is given the span's size, max - min + 1, and the result is shifted up by min.
std::int32_t DrawFrom(std::int32_t min, std::int32_t max) { return Random(max - min + 1) + min; }

// A ranged weapon comes with some of its magazine, anything else is one piece.
std::int32_t RoundsFor(std::int32_t weapon) {
  const Titem item = FindItem(weapon);
  return item.Ranged ? Random(item.ClipSize + 1) : 1;
}

// Cells off the map are ignored, without counting or noting them.
void Summon(int x, int y, const TMonster& row, std::int32_t weapon, std::int32_t ammunition) {
  if (!OnMap(x, y)) return;
  ++placed;
  NoteCreatureAt(x, y);
  TLiveMonster& block = LevelMap.At(x, y).Monster;
  block = TLiveMonster{};
  block.Number = row.Montype;
  // A row health of 30 gives 15 plus Random(15).
  block.Health = Random(row.Health / 2) + row.Health / 2;
  block.Glyph = GlyphWord(row);
  block.Weapon = weapon;
  block.Ammo = ammunition;
}

}  // namespace

void PlaceMonster(std::int32_t number, int x, int y, std::int32_t ammunition, std::int32_t weapon) {
  if (!OnMap(x, y)) return;
  ++placed;
  NoteCreatureAt(x, y);
  const TMonster row = GetMonster(number);
  TLiveMonster& block = LevelMap.At(x, y).Monster;
  // A row health of 30 gives 20 plus Random(10), so placed monsters start nearer full health than
  // summoned ones.
  block.Health = Random(row.Health / 3) + (row.Health / 3) * 2;
  block.Number = number;
  block.Glyph = GlyphWord(row);
  if (weapon != 0) {
    block.Weapon = weapon;
    block.Ammo = ammunition;
  } else {
    block.Weapon = row.Item;
    block.Ammo = Random(row.Count) + 1;
  }
  block.Target = 0;
  block.Acted = 0;
  // Gold grows with the monster's number: townsfolk are the richest of all.
  if (HasAttr(row.Attrz, kAttrCarriesGold)) block.Gold = Random(number * 3) + 1;
  block.Reserved[0] = block.Reserved[1] = 0;
}

std::uint64_t CreaturesPlaced() { return placed; }

MonsterArms EquipMonster(std::int32_t number) {
  const TMonster row = GetMonster(number);
  MonsterArms arms;
  // With no weapon ranges the monster gets its row's item with the row's full count, or no rounds
  // when it has no item.
  if (row.w1Min == 0 && row.w2Min == 0) {
    arms.weapon = row.Item;
    arms.ammunition = row.Item != 0 ? row.Count : 0;
    return arms;
  }
  // The second range is taken whenever the first starts at zero; otherwise the die decides between
  // the two ranges.
  const bool second = (Random(10) + 1) % 2 == 1 || row.w1Min == 0;
  arms.weapon = second ? DrawFrom(row.w2Min, row.w2Max) : DrawFrom(row.w1Min, row.w1Max);
  if (arms.weapon != 0) arms.ammunition = RoundsFor(arms.weapon);
  return arms;
}

void SummonMonster(int x, int y, std::int32_t number, std::int32_t weapon, std::int32_t ammunition) {
  Summon(x, y, GetMonster(number), weapon, ammunition);
}

void SummonMonsterByName(int x, int y, std::string_view name, std::int32_t weapon, std::int32_t ammunition) {
  const TMonster row = GetMonsterByName(name);
  // A Montype of zero is how the lookup signals an unknown name.
  if (row.Montype == 0) return;
  Summon(x, y, row, weapon, ammunition);
}


void ClearMonsterBlock(int x, int y) {
  // The block is reset whole, so every field becomes zero.
  if (OnMap(x, y)) LevelMap.At(x, y).Monster = TLiveMonster{};
}

void NoteCreatureAt(int x, int y) {
  if (OnMap(x, y)) creatureCells.Note(x, y);
}

const std::vector<MapPos>& CellsThatMayHoldCreatures() {
  // The list is static and refilled on each call, so the reference returned is overwritten by the
  // next call.
  static std::vector<MapPos> cells;
  cells.clear();
  // Sweep is given a test that a cell's monster number is nonzero.
  creatureCells.Sweep([](const TMapCell& cell) { return cell.Monster.Number != 0; });
  creatureCells.VisitInOrder([](int x, int y) { cells.push_back({x, y}); });
  return cells;
}
