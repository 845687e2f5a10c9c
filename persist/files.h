// File chores of the game's data folder: deleting by masks.
#pragma once

#include <string>
#include <string_view>

inline constexpr const char* kLevelsDir = "data/levels/";

// A mask as the game writes them: '*' any run of characters, '?' any one character.
bool MaskMatches(std::string_view name, std::string_view mask);
// Deletes the files of a folder whose names match the mask; a missing folder holds none.
// Throws std::runtime_error naming a file that cannot be deleted.
void DeleteFiles(const std::string& folder, std::string_view mask);
