// Why the system refused a file, told to the player in the game's own words.
#pragma once

#include <string>

// The reason for a system error number, in Russian (code page 1251); 0 stands for a thing
// that is not a regular file where a file should be.
std::string PlayerReason(int code);
