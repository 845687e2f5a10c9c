// A new dungeon level below the one the hero leaves: its kind from the table of special
// levels (a mine unless a row says otherwise), built, stored as its level file and shown.
#pragma once

#include <string_view>

// The kinds a builder exists for.
inline constexpr std::string_view kDungeonKinds[] = {"mine", "cave", "labyrinth", "prison", "vault", "shuttle"};
bool IsDungeonKind(std::string_view kind);
// The most levels a dungeon of the game has: a cave found in the mountains goes 3..14
// levels down, the village's complex 12.
inline constexpr int kDeepestDungeon = 14;

// Raises the depth and builds a level of the kind in memory, with the hero on its up staircase.
void BuildDungeonLevel(std::string_view kind, std::string_view name);

// The whole descent into a level never built in this expedition. Throws LevelFileError
// when the level cannot be stored or a prepared level named by the table is missing.
void GenerateDungeonLevel(std::string_view name, bool redraw);
