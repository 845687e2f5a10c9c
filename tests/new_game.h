// A new game of the test hero "Тест" from a seed, played in-process until it ends (its keys
// run out, or the game does).
#pragma once

#include <cstdint>
#include <string>

#include "app/runner.h"
#include "console/backend.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "world/records.h"

// The same through the game's own command line, headless, with a key script; returns the
// exit code.
inline int RunNewGame(const std::string& keys, std::uint64_t seed) {
  return RunGame(
      ParseRunnerOptions({"--headless", "--seed", std::to_string(seed), "--new-game", "Тест", "--keys", keys}));
}

inline int PlayOn(console::Backend& backend, const StartOptions& start) {
  ClearGameRecords();
  AttachConsole(&backend, {});
  FormCreate();
  const int code = PlayToEnd(start);
  AttachConsole(nullptr, {});
  return code;
}

// recordTo: the file the game's recording goes to when it ends (empty: none).
inline int PlayNewGameOn(console::Backend& backend, std::uint64_t seed, const std::string& recordTo = "") {
  StartOptions start;
  start.Seed = seed;
  start.Path = StartOptions::Path::NewGame;
  start.HeroName = "Тест"_cp;
  start.RecordTo = recordTo;
  return PlayOn(backend, start);
}

// The program as started without a name: the terminal scene and the main menu first.
inline int PlayFromMenuOn(console::Backend& backend, std::uint64_t seed) {
  StartOptions start;
  start.Seed = seed;
  return PlayOn(backend, start);
}
