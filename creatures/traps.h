// Traps hidden in dungeon cells: noticing them, walking into them, disarming them, and
// what each kind does to the hero.
#pragma once

#include <cstdint>

// Kinds of trap; a kind with kOneShotTrap added is gone once it has gone off.
enum TrapKind : std::int32_t {
  kTrapPain = 1,
  kTrapPoison,
  kTrapFlash,
  kTrapThunder,
  kTrapBlow,
  kTrapTeleport,
  kTrapDoor,
};
inline constexpr std::int32_t kOneShotTrap = 65536;

// What a trap did that the caller must finish: a trapdoor drops the hero a level down.
enum class TrapOutcome { None, Fell };

TrapOutcome CheckTrapUnderfoot(int x, int y);
void SpotTrapsAround(int x, int y);
TrapOutcome DisarmTrap(int x, int y);
TrapOutcome TriggerTrap(int x, int y, std::int32_t kind, int strength, bool reveal);
// The "N" command: the one noticed trap beside the hero, or the one the player points at.
TrapOutcome DisarmCommand();
