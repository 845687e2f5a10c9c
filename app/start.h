// Start-up: from the Start button to the end of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persist/recording.h"

// The day every hero wakes in the valley.
inline constexpr int kStartYear = 2286, kStartMonth = 2, kStartDay = 1;

struct StartOptions {
  // The command-line parameters, in order; only "/keepsaves" and "/dark" mean anything.
  std::vector<std::string> Parameters;
  std::optional<std::uint64_t> Seed;  // else the clock
  // Skips the terminal scene and the menu: a new hero of this name, or the saved game of
  // this name.
  enum class Path { Menu, NewGame, LoadGame } Path = Path::Menu;
  std::string HeroName;  // code page 1251
  // The session is recorded when either is given: the recording travels with every save
  // in the hero's slot, and goes to RecordTo (if any) when the session ends; a hero played
  // after going back to the menu is recorded in his slot only.
  std::string RecordTo;
  bool RecordInSlot = false;
  // Replaying a recorded session: its start and checks (its keys come from the console),
  // and the keys of the sessions before it.
  const RecordedSession* Replaying = nullptr;
  std::uint64_t ReplayedBefore = 0;
};

// The whole game, from seeding the generator to cleaning up the level files. From the menu,
// a death leads back to the menu for another hero; a hero named on the command line ends
// the program with his death. Closing the window ends it quietly; a fatal error ends it by
// console::FatalEnd.
void StartGame(const StartOptions& options);

// Steps of start-up, exposed for tests.
void ReadCommandLine(const std::vector<std::string>& parameters);
// From the menu the player builds the hero and reads how he woke; a name from the command
// line skips both and leaves the points unspent.
enum class NewHeroScreens { Shown, Skipped };
void MakeNewHero(NewHeroScreens screens);
