// The story a new hero wakes into, told in six passages, each waiting for a key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The passages' lines for a hero of this name (code page 1251).
std::vector<std::vector<std::string>> IntroPassages(std::string_view name);
// Tells the story to the hero in the record.
void IntroStory();
