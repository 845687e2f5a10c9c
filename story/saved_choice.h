// Where the main menu meets the saved games: whether a hero's name has a saved game, and
// emptying it when a new hero takes the name.
#pragma once

#include <string_view>

// True when the save index knows a saved game of this hero.
bool SavedGameExists(std::string_view name);
// The saved game of the hero in the record goes: a new hero has taken his name.
void ClearPlayerSaves();
