// The save index "save/saves.dat" of the state folder: pairs of lines (code page 1251, CR LF), a hero's
// name and then his slot's folder, "slot" and a number. The first pair of a name counts.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Slot numbers run from 0 up to this one.
inline constexpr int kLastSlotNumber = 1000000;

// The index cannot be read as pairs: a name without its folder line, or a folder line that
// names no slot. what() is the player's message (code page 1251).
struct SaveIndexError : std::runtime_error {
  SaveIndexError();
};

// "slot" and a number without leading zeros, up to kLastSlotNumber: the only folders an
// index may name, so that no line of it can lead outside the save folder.
bool IsSlotFolderName(std::string_view folder);

// The slot folder of a name, the save folder + "slotN/", or empty when the index holds none. A
// missing index holds none.
std::string FindSlotOf(std::string_view name);
// The name's slot folder; without one, a free number is taken (no folder of that name on
// disk and no line of the index naming it), its folder made, and the pair entered.
std::string CreateSlotOf(std::string_view name);
// Every pair of the name leaves the index.
void DropFromIndex(std::string_view name);
// The names of the index in its order, each once.
std::vector<std::string> IndexedNames();
