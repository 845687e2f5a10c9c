// The game program's command line: the two game switches plus the runner options that
// drive the game without a display and write out what the screen shows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/start.h"
#include "levelgen/catalog.h"

// Where the game is shown: a window, the terminal it was started from, or (Auto) the
// window where there is a display and the terminal where there is none.
enum class Front { Auto, Window, Terminal };

struct RunnerOptions {
  bool Headless = false;
  Front Shown = Front::Auto;
  bool Pauses = true;  // false: the animations' pauses are skipped
  bool Help = false;
  std::string Keys;  // code page 1251 key presses, already parsed
  std::string ScreenDump, ColorDump, Png;
  std::string Font;
  std::string DataDir, StateDir;  // --data-dir, --state-dir
  std::string Program;            // argv[0], which tells where the game lies; empty in-process
  double Scale = 0;  // the window's size as a factor of the original; 0: fit the display
  StartOptions Start;
  bool Scores = false;  // --scores: print the hall of fame, play no game
  std::string Replay;  // --replay: the recording to play back instead of a game
  std::optional<CatalogOptions> Catalog;  // --level-catalog: build levels, play no game
};

// Parses argv (without the program name). Throws std::invalid_argument with a message for
// the player on an unknown option or a bad value.
RunnerOptions ParseRunnerOptions(const std::vector<std::string>& args);
std::string RunnerUsage();

// Runs the game to its end and writes the dumps; returns the exit code: 1 after a fatal
// error, else 0. The game plays in the folders the program and its options choose (the
// folders already set when run in-process without --data-dir and --state-dir), and the
// folders set before are back afterwards.
int RunGame(const RunnerOptions& options);
// The game on the console already attached, from Start to one of its own endings: 1 after
// the fatal box, else 0. Any other exception goes on up to the caller.
int PlayToEnd(const StartOptions& start, bool fatalToStderr = false);
