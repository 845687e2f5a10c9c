// The comforts that save keys: running along a way, travelling to a chosen cell or staircase,
// and exploring what is left unseen. They take no step of their own: each chooses the key a
// player would type next, and the command loop performs it as if it were typed, so every
// check, message, turn and trap is the typed key's. They stop when something is worth the
// player's look, and at any key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "world/position.h"

// Letters no command uses; a letter typed in the Russian layout reaches them as the Latin
// one. The run key is the console's (the window sends it for Shift with a direction).
inline constexpr char kTravelKey = 't';
inline constexpr char kExploreKey = 'o';

bool IsComfortKey(char key);
// A comfort key was typed: asks what it needs (a direction, a cell) and starts. It takes no
// game time itself.
void StartComfort(char key);
// Travel to a cell, as a click on the map asks.
void StartTravel(MapPos target);
void StopComfort();
bool ComfortRunning();

// The key to perform next, or none: then the command loop reads a typed key. A key or a
// click waiting in the window stops the comfort (and is used up by stopping it).
std::optional<char> NextComfortKey();

// What the world was before a chosen key, to judge afterwards whether to go on.
struct StepWatch {
  MapPos at;
  int depth = 0;
  int health = 0;
  int warnings = 0;
  int body = 0;
  std::string location;
  std::vector<std::int32_t> foesInView;  // where each stands and who it is
};
StepWatch WatchStep();
void JudgeStep(const StepWatch& before);
