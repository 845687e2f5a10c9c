// The main menu: a new hero or a saved one, the help, the credits, or the way out.
#pragma once

#include <span>
#include <string_view>

// Plays the terminal scene, then the menu. Returns true when the player chose a saved game
// to load, false for a new hero; the hero's name is in the record either way. Leaving by
// Esc or "Выход" ends the program at once (GameEnded).
bool MainMenu();
// Asked when a new hero takes a name that has a saved game: true when the player goes on
// and gives the saved game up. Other keys than Enter, Esc, "y" and "n" are not answers.
bool ConfirmLosingSaves();
// A new hero takes the name: what was saved under it goes.
void NameNewHero(std::string_view name);
// The credits' lines, in code page 1251.
std::span<const std::string_view> CreditLines();
