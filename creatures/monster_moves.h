// How a monster moves once its behaviour has chosen a direction: one step with its walls,
// doors, windows and neighbours, the carrying of its block to the new cell, and the
// gradients of scent and noise it follows or flees.
#pragma once

#include <cstdint>

struct Step {
  int dx = 0, dy = 0;
  friend constexpr bool operator==(Step, Step) = default;
};

// The monster at (x, y) tries one step; it may open a door, jump a broken window, pick up
// what lies where it lands.
void StepMonster(int x, int y, int dx, int dy);
// Carries the monster's block from (x, y) by the step, unconditionally.
void MoveMonster(int& x, int& y, int dx, int dy);
bool MayOpenDoor(int doorX, int doorY, int monsterX, int monsterY);
// The same for a monster with those catalogue attributes.
bool DoorOpensFor(int doorX, int doorY, std::int32_t attrz);
// Whether a gradient move may enter (x, y); a closed door there is opened (and maybe broken).
bool PassableFor(int x, int y, int strength, bool canOpenDoors);

Step FollowScent(int x, int y, int strength, bool canOpenDoors);
Step AvoidScent(int x, int y, int strength, bool canOpenDoors);
Step AvoidNoise(int x, int y, int strength, bool canOpenDoors);
// Walks the point up the noise to the loudest place of the hero's noise.
void TraceNoise(int& x, int& y, int strength, bool canOpenDoors);
bool IsNoisePeak(int x, int y);

// The most moves a noise trace makes: it never enters a point twice, so it cannot make
// more than there are cells.
inline constexpr int kTraceNoiseBound = 100 * 50;
