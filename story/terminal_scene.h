// The scene before the main menu: an intruder on a corporate terminal breaks in and starts
// the game. It types itself; any key prints the rest at once.
#pragma once

#include <string_view>

// True at program start; the first key noticed during a pause turns it off for good.
extern bool TerminalAnimation;

// Plays the scene inside the menu's frame.
void TerminalIntro();

// The scene's own console steps.
void TermPause(int milliseconds);
void TermShow(std::string_view text);
void TermShowLine(std::string_view text);
void TermType(std::string_view text);
