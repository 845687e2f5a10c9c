// A new game of the test hero "Тест" from a seed, played in-process on a console of the
// test's own until it ends (its keys run out, or the game does).
#pragma once

#include <cstdint>

#include "app/runner.h"
#include "console/backend.h"
#include "console/console.h"
#include "console/cp1251.h"
#include "world/records.h"

inline int PlayNewGameOn(console::Backend& backend, std::uint64_t seed) {
  ClearGameRecords();
  AttachConsole(&backend, {});
  FormCreate();
  StartOptions start;
  start.Seed = seed;
  start.Path = StartOptions::Path::NewGame;
  start.HeroName = "Тест"_cp;
  const int code = PlayToEnd(start);
  AttachConsole(nullptr, {});
  return code;
}
