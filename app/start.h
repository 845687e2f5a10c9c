// Start-up: from the Start button to the end of the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct StartOptions {
  // The command-line parameters, in order; only "/keepsaves" and "/dark" mean anything.
  std::vector<std::string> Parameters;
  std::optional<std::uint64_t> Seed;  // else the clock
  // Skips the terminal scene and the menu: a new hero of this name, or the saved game of
  // this name.
  enum class Path { Menu, NewGame, LoadGame } Path = Path::Menu;
  std::string HeroName;  // code page 1251
};

// The whole game, from seeding the generator to cleaning up the level files.
// Closing the window ends it quietly; a fatal error ends it by console::FatalEnd.
void StartGame(const StartOptions& options);

// Steps of start-up, exposed for tests.
void ReadCommandLine(const std::vector<std::string>& parameters);
// From the menu the player builds the hero and reads how he woke; a name from the command
// line skips both and leaves the points unspent.
enum class NewHeroScreens { Shown, Skipped };
void MakeNewHero(NewHeroScreens screens);
