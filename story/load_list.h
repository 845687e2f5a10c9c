// The saved heroes as a list to load from, inside the menu's frame.
#pragma once

#include <string>
#include <vector>

#include "persist/saves.h"

struct SavedGameChoice {
  int line = -1;      // an index into saves, saves.size() for a name typed by hand, -1 after Esc
  std::string typed;  // what of that name was typed at the list itself, before its line opened
};

// Shows the list (name, experience level, place, the game's date there, when the save was
// made) with a last line for typing a name by hand. A letter typed at the list begins that
// name, as a player who knows it types it at once.
SavedGameChoice ChooseSavedGame(const std::vector<SavedHeroSummary>& saves);
