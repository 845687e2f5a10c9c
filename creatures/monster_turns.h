// The monsters' turn: after every action that takes time each live monster acts once by
// the behaviour model its catalogue row names, strikes or shoots the hero, hunts him by
// sight, memory, noise and scent, or flees.
#pragma once

#include <cstdint>

// One sweep, row by row: every live monster acts once.
void MonsterTurns();
// While one lives (MonsterTurns keeps one), what many monsters work out alike (the noise of
// a voice from the hero's cell, the way to one target) is worked out once and used again as
// long as no layer of the map has changed since.
class MonsterSweep {
 public:
  MonsterSweep();
  ~MonsterSweep();
  MonsterSweep(const MonsterSweep&) = delete;
  MonsterSweep& operator=(const MonsterSweep&) = delete;
};
// The sweep under way, counted from the start of the game; 0 outside a sweep.
std::uint64_t CurrentSweep();
// A monster moved on its turn is marked as having acted in the cell it came to; the sweep
// takes the marks off again when it ends.
void NoteActedAt(int x, int y);
// The cells in view drawn again, so that the monsters' moves show before the next key.
void RedrawSeenCells();
// The cells in view that hold a live monster, peaceful ones included.
int MonstersInView();

bool SeesHero(int x, int y);
bool BadlyWounded(int x, int y);
// The scent's or noise's source at the monster's cell when it is strong enough for the
// monster's nose or ears; 0 otherwise, -1 for the hero.
int SmellSource(int x, int y);
int NoiseSource(int x, int y);

// The monster at (x, y) strikes the hero if he stands next to it.
void MonsterStrikesHero(std::int32_t number, int x, int y);
int MonsterMeleePower(std::int32_t number);
// Every hostile monster next to the hero strikes once (after his step, blow or shot).
void NeighboursStrikeHero();
void MonsterFires(int x, int y);

void RememberHero(int x, int y);
void ChaseTarget(int x, int y);
void FleeFromHero(int x, int y);
void RandomStep(int x, int y);

// The path search's distances from the last target, by cell; 0 where the flood did not reach.
int PathDistance(int x, int y);
// How far from a target the path search still leads a monster: it forgets a target farther.
inline constexpr int kSearchDepth = 11;
