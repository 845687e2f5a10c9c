// The disguise of technobracelets, nanocodes and nanorobots: each new game hands every
// such item an appearance of its own, kept in the hero record, and an item reads by its
// appearance until the hero learns what it does.
#pragma once

#include <cstdint>
#include <string>

// Draws the appearances of a new game; called once for a new hero.
void ShuffleAppearances();
// False only for a disguised item whose kind the hero has not learnt yet.
bool IsIdentified(int number);
// The hero has learnt what the item does; nothing for undisguised numbers.
void MarkIdentified(int number);

// The short name of lists and messages.
std::string ItemName(int number);
// The name the inventory, the information screen and pick-up show.
std::string AppearanceName(int number);
// What the hero reads when he stands on count pieces of the item.
std::string LookName(int number, int count);
// The colour the item on a map cell is drawn in: a disguise keeps its colour for good.
std::int32_t ItemMapColor(int x, int y);
