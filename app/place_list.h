// The places the hero can travel to by name: the passages of this map (the valley's
// entrances to its settlements, a village's way down) whose cells he knows.
#pragma once

#include <optional>

#include "world/position.h"

// What the player chose from the list.
struct PlaceChoice {
  std::optional<MapPos> place;  // a passage by its name
  char key = 0;                 // else the key that closed the list: Enter for the cursor, "<", ">", Esc
};

// False when the map has no known passage: there is no list to show.
bool KnowsAPlace();
// Shows the list over the top of the map and reads the choice: a letter or a click on the
// row; the map is drawn again afterwards.
PlaceChoice ChoosePlace();
