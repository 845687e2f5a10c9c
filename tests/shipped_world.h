// The game folder's shipped files, copied into a test's own folder so that the test plays the
// places as the game ships them and may change them freely.
#pragma once

#include <initializer_list>
#include <string_view>

// The named levels ("main" is data/levels/main.lev.dat).
void CopyShippedLevels(std::initializer_list<std::string_view> names);
// Every level, readable text and speaker's script.
void CopyShippedWorld();
// A fed and rested hero with 50 health and the usual view, on 1 February 2286 at the hour,
// in the location's level as its files keep it (copy the level first).
void StandInShippedPlace(std::string_view location, int hour);
