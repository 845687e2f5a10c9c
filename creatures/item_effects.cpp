/*
 * Carries out the item effects that act on monsters, and registers each with the items' dispatch
 * through the kCreatureEffects table. Every effect has the row's three-int signature and ignores
 * its arguments. The quake effects choose a rectangle clipped to the inner map and pass each cell
 * to QuakeCell, which may break the tile and hurt its occupant. The wave and the extermination
 * kill with one more damage than the victim's health. The summons draw a catalogue number and
 * place it at a random free cell.
 */
#include "creatures/item_effects.h"

#include <algorithm>
#include <optional>

#include "catalogue/monsters.h"
#include "console/cp1251.h"
#include "creatures/damage.h"
#include "items/item_effects.h"
#include "items/item_procs.h"
#include "ui/messages.h"
#include "world/live_monsters.h"
#include "world/map.h"
#include "world/random.h"
#include "world/records.h"

namespace {

// Uniques and townsfolk stand above these numbers.
constexpr std::int32_t kLastQuakeVictim = 59999;
// Exterminate spares every number from here on, while a quake still hurts numbers up to
// kLastQuakeVictim, so numbers between the two survive only extermination.
constexpr std::int32_t kFirstUnique = 50000;
// Quakes shake the map inside its outer ring only.
constexpr int kInnerLeft = 2, kInnerTop = 2, kInnerRight = kMapWidth - 1, kInnerBottom = kMapHeight - 1;
// Earthquake shakes up to 21 by 21 cells centred on the hero, clipped to the inner ring. A hero at
// x 5 shakes columns 2 to 15.
constexpr int kQuakeReach = 10;

bool Breakable(int x, int y) {
  return TileIs(x, y, Terrain::Wall) || TileIs(x, y, Terrain::Door) || TileIs(x, y, Terrain::Door_open) ||
         TileIs(x, y, Terrain::Window) || TileIs(x, y, Terrain::Window_crashed);
}

// A window is always crashed first. Then the remainder of c+1 by 3 picks the fate: 0 turns the
// cell to wall ground, 2 to floor, and 1 leaves it. For example, c of 2 gives 0.
void BreakCell(int x, int y) {
  const int c = Random(10);
  if (TileIs(x, y, Terrain::Window)) SetTile(x, y, Terrain::Window_crashed);
  const int fate = (c + 1) % 3;
  if (fate == 0) SetTile(x, y, Terrain::WallGround);
  if (fate == 2) SetTile(x, y, Terrain::Floor);
}

template <typename Visit>
void ForEachCreature(Visit visit) {
  // Both bounds are inclusive, and the block is passed by reference so that a visitor such as
  // HealMonsters can change it.
  for (int x = 1; x <= kMapWidth; ++x)
    for (int y = 1; y <= kMapHeight; ++y)
      if (CreatureAt(x, y)) visit(x, y, LevelMap.At(x, y).Monster);
}

// Every creature that qualifies dies outright, whatever its health.
template <typename Qualifies>
void KillAll(Qualifies qualifies) {
  ForEachCreature([&](int x, int y, const TLiveMonster& block) {
    // The damage is one more than the health the monster has now, so none is left after the blow.
    if (qualifies(block.Number)) DamageMonster(x, y, block.Health + 1);
  });
}

// The bounds are inclusive. With seenOnly, only cells the hero remembers are shaken.
void QuakeSquare(int left, int top, int right, int bottom, bool seenOnly) {
  for (int x = left; x <= right; ++x)
    for (int y = top; y <= bottom; ++y)
      if (!seenOnly || LevelMap.At(x, y).Remembered != 0) QuakeCell(x, y);
}

// A number counts only when its catalogue row carries that same number in Montype, and 0 never
// counts.
bool InCatalogue(std::int32_t number) { return GetMonster(number).Montype == number && number != 0; }

// Summons at a free cell the hero has seen; false when there is no such cell or no such monster.
bool SummonAtFreeCell(std::int32_t number, bool phantom) {
  if (!InCatalogue(number)) return false;
  const std::optional<MapPos> at = RandomFreeCell();
  if (!at) return false;
  SummonMonster(at->x, at->y, number, 0, 0);
  // The flag goes on the block that SummonMonster has just placed at the chosen cell.
  if (phantom) LevelMap.At(at->x, at->y).Monster.Flags |= kPhantomFlag;
  return true;
}

void DeathWave(int, int, int) {
  AddMessage("Воздух вокруг накаляется"_cp, MessageKind::Plain);
  AddMessage("Слышны далекие стоны и завывания..."_cp, MessageKind::Plain);
  // Monsters without the living attribute are left untouched.
  KillAll([](std::int32_t number) { return MonsterHasAttr(number, kAttrLiving); });
}

void Exterminate(int, int, int) {
  KillAll([](std::int32_t number) { return number < kFirstUnique; });
}

void Shatter(int, int, int) {
  AddMessage("Вы чувствуете дрожание земли под ногами..."_cp, MessageKind::Plain);
  // This covers the whole inner map, but only the remembered part of it.
  QuakeSquare(kInnerLeft, kInnerTop, kInnerRight, kInnerBottom, true);
}

void Earthquake(int, int, int) {
  AddMessage("Слышен нарастающий гул..."_cp, MessageKind::Plain);
  QuakeSquare(std::max(kInnerLeft, Hero.X - kQuakeReach), std::max(kInnerTop, Hero.Y - kQuakeReach),
              std::min(kInnerRight, Hero.X + kQuakeReach), std::min(kInnerBottom, Hero.Y + kQuakeReach), false);
}

void GlobalEarthquake(int, int, int) {
  AddMessage("Слышен нарастающий гул..."_cp, MessageKind::Plain);
  QuakeSquare(kInnerLeft, kInnerTop, kInnerRight, kInnerBottom, false);
}

void Hallucinate(int, int, int) {
  // Every 4 points of resistance remove one vision. With a draw of 1 and resistance 12, the count
  // is 1 - 3 + 5 = 3.
  const int visions = Random(2) - Hero.ResistHallucination / 4 + 5;
  if (visions <= 0) return AddMessage("Вы сохраняете полную ясность ума!"_cp, MessageKind::Plain);
  AddMessage("Полупрозрачные картины перед глазами все больше похожи на реальность..."_cp, MessageKind::Plain);
  // The range of numbers grows with level and depth: level 7 at depth 3 gives Random(13) + 1. A
  // number outside the catalogue, or no free cell, just loses that vision.
  for (int i = 0; i < visions; ++i) SummonAtFreeCell(Random((Hero.Level - 1) / 3 + Hero.Depth + 8) + 1, true);
}

void HealMonsters(int, int, int) {
  AddMessage("Монстры вокруг просто пышут здоровьем..."_cp, MessageKind::Plain);
  ForEachCreature([](int x, int y, TLiveMonster& block) {
    const std::int32_t full = GetMonster(block.Number).Health;
    // Only monsters on remembered cells whose catalogue health is positive are restored to full.
    if (LevelMap.At(x, y).Remembered != 0 && full > 0) block.Health = full;
  });
}

void SummonLevelMonster(int, int, int) {
  AddMessage("Вы чувствуете чье-то присутствие рядом..."_cp, MessageKind::Plain);
  // Here depth shifts the range instead of widening it: level 4 at depth 5 gives Random(9) + 5.
  SummonAtFreeCell(Random((Hero.Level - 1) / 3 + 8) + Hero.Depth, false);
}

void SummonRandomMonster(int, int, int) {
  AddMessage("Вы чувствуете чье-то присутствие рядом..."_cp, MessageKind::Plain);
  // This draw ignores the hero's level and depth.
  SummonAtFreeCell(Random(41) + 1, false);
}

// clang-format off
constexpr ItemEffectRow kCreatureEffects[] = {
    // Procedure                     Effect
    {ItemProc::DeathWave,            DeathWave},
    {ItemProc::Exterminate,          Exterminate},
    {ItemProc::Shatter,              Shatter},
    {ItemProc::Earthquake,           Earthquake},
    {ItemProc::GlobalEarthquake,     GlobalEarthquake},
    {ItemProc::Hallucinate,          Hallucinate},
    {ItemProc::HealMonsters,         HealMonsters},
    {ItemProc::SummonLevelMonster,   SummonLevelMonster},
    {ItemProc::SummonRandomMonster,  SummonRandomMonster},
};
// clang-format on

}  // namespace

void QuakeCell(int x, int y) {
  // Cells off the map, unbreakable tiles and the hero's own cell are left before anything changes.
  if (!OnMap(x, y) || !Breakable(x, y) || (x == Hero.X && y == Hero.Y)) return;
  BreakCell(x, y);
  // Only what stands in the shaken wall, door or window is hurt: a quake is no death wave.
  if (!CreatureAt(x, y)) return;
  // The number is read after the tile breaks but before the damage, so it stays usable for the
  // blood roll even if the monster dies.
  const std::int32_t number = LevelMap.At(x, y).Monster.Number;
  if (number > kLastQuakeVictim) return;
  // A monster of strength 4 takes 200 damage.
  DamageMonster(x, y, GetMonster(number).Strength * 50);
  // A splash needs the same remainder-by-3 roll that gives wall ground in BreakCell, plus the
  // splatter attribute.
  if ((Random(10) + 1) % 3 == 0 && MonsterHasAttr(number, kAttrSplattersBlood)) BloodSplash(x, y);
}

void RegisterCreatureItemEffects() { RegisterItemEffects(kCreatureEffects); }
