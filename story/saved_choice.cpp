#include "story/saved_choice.h"

// No game is kept between runs yet: no name has a saved game, and none needs emptying.
bool SavedGameExists(std::string_view) { return false; }

void ClearPlayerSaves() {}
