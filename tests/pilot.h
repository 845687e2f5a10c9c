// A player played by the test: whole games in-process through the headless console, where
// before each key the game waits for, the pilot asks its current stage what to press. A stage
// looks at the records (Hero, LevelMap) as they are, so a walk finds its way around whatever
// the level holds this time instead of replaying keys that only fit one draw.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The keys to press now (a key script, as --keys takes it); "" when the stage is done.
using Stage = std::function<std::string()>;

class Pilot {
 public:
  Pilot& Then(std::string name, Stage stage);
  // Plays a new headless game of the hero "Тест" with the seed in the current folder until the
  // stages are done or keyLimit keys were pressed, and returns the name of the stage it ended
  // in ("" when every stage was done).
  std::string Fly(std::uint64_t seed, int keyLimit = 20000);
  // The same, recording the game into the file.
  std::string FlyRecorded(std::uint64_t seed, const std::string& recordTo, int keyLimit = 20000);
  // The same from the start of the program: the stages meet the terminal scene and the menu.
  std::string FlyFromMenu(std::uint64_t seed, int keyLimit = 20000);
  // Keys pressed in the last flight.
  int KeysPressed() const { return pressed_; }

 private:
  std::vector<std::pair<std::string, Stage>> stages_;
  int pressed_ = 0;
};

// One step (a numpad digit) along the shortest way to (x, y) on the current level, around
// walls, water, known traps and townsfolk (a foe in the way is struck); "" when the hero
// stands there. Throws std::runtime_error when no way leads there.
std::string StepTowards(int x, int y);
// One step along the shortest way to the nearest cell that `arrived` accepts; "" when the
// hero stands on one. Throws std::runtime_error naming `what` when none can be reached.
std::string StepToNearest(const std::function<bool(int, int)>& arrived, const std::string& what);
// In an encounter: a step towards its nearest exit, or "<" on it.
std::string LeaveEncounter();
// Steps until the hero stands at (x, y).
Stage WalkTo(int x, int y);
// Steps until the hero stands beside (x, y), for what is used by bumping into it.
Stage WalkNextTo(int x, int y);
// Steps through the valley to (x, y); when an ambush takes the hero into an encounter on
// the way, he makes for its edge and leaves, and goes on.
Stage TravelTo(int x, int y);
// Presses once the direction key from the hero towards the cell beside him, to bump into
// what stands there: a townsman to talk to, a door, a foe.
Stage Bump(int x, int y);
// Presses the keys once.
Stage Press(std::string keys);
// Changes the records once, between two keys.
Stage Do(std::function<void()> change);
// Presses the keys until done() holds, at most `times` times (then the stage gives up).
Stage PressUntil(std::string keys, std::function<bool()> done, int times = 50);
