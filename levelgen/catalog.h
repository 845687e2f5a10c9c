// The seed catalogue: levels built for a run of seeds without a window, one line each (and
// the map itself on request), for golden renders, reachability figures and timing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "world/position.h"

struct CatalogOptions {
  std::uint64_t First = 0, Last = 0;
  int Depth = 1;
  std::string Kind;  // empty: every kind in turn
  bool Render = false;
};

// What a built level holds, as the catalogue line tells it.
struct LevelCensus {
  int Monsters = 0, Items = 0, Gems = 0, Traps = 0;
  MapPos Up, Down;
  bool HasDown = false;
  bool DownReachable = false;
};

// A level of the kind at the depth, as a hero of level 1 without luck would find it one
// level above the last (so a way down exists), from the seed.
void BuildCatalogLevel(std::uint64_t seed, std::string_view kind, int depth);
LevelCensus TakeCensus();
std::string CensusLine(std::uint64_t seed, std::string_view kind, int depth, const LevelCensus& census);
// The level as 50 rows of 100 glyphs (UTF-8, each row ending in a line feed): the creature,
// else the item, else a trap "^", else the object, else the ground.
std::string RenderLevelRows();

// Prints the catalogue and, for each kind, a closing "#" line with the levels without a
// reachable way down and the levels built per second. Returns the exit code.
int RunLevelCatalog(const CatalogOptions& options, std::FILE* out);
