// Putting the game's messages together: joining pieces of text (and, from the world floor,
// the Russian word ending after a count).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "world/count_ending.h"

// The pieces one after another (code page 1251 texts and numbers written out).
std::string Concat(std::initializer_list<std::string_view> parts);

