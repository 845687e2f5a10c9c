/*
 * Passes the menu's save questions on to SaveExists and ClearSlot.
 */
#include "story/saved_choice.h"

#include "persist/saves.h"

bool SavedGameExists(std::string_view name) { return SaveExists(name); }

void ClearPlayerSaves() { ClearSlot(); }
