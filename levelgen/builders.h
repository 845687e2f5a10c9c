// The six kinds of dungeon level, each built whole into the level map and furnished; the
// hero ends on its up staircase. The name becomes the level's title.
#pragma once

#include <string_view>

void BuildMine(std::string_view name);
void BuildCave(std::string_view name);
void BuildLabyrinth(std::string_view name);
void BuildPrison(std::string_view name);
void BuildVault(std::string_view name);
void BuildShuttle(std::string_view name);
