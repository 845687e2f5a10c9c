// What the fixed tables of places say on this level: the villagers' phrases and the
// messages of marked floor cells.
#pragma once

#include <string_view>

struct TMapCell;

// What a villager says this time; empty for a creature without phrases.
std::string_view VillagePhrase(int creature);
// The text of a cell's floor message; a once-only message is wiped from the cell.
std::string_view FloorMessage(TMapCell& cell);
