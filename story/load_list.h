// The saved heroes as a list to load from, inside the menu's frame.
#pragma once

#include <vector>

#include "persist/saves.h"

// Shows the list (name, experience level, place, the game's date there, when the save was
// made) with a last line for typing a name by hand. Returns the chosen line: an index into
// saves, saves.size() for the typed name, or -1 after Esc.
int ChooseSavedGame(const std::vector<SavedHeroSummary>& saves);
